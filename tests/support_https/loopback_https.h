#pragma once
// A real HTTPS server on 127.0.0.1 for tests of the game's downloads, with a
// self-signed certificate made when it starts (never stored in the repository):
//
//   LoopbackHttps server;                       // listens on a free port, own thread
//   server.Serve("/catalogue.json", "application/json", text);
//   server.Raw().Get("/slow", [](auto&, auto& res) { ... });   // any fault
//   client.SetCaFile(server.caFile());           // trust its certificate
//   http.Get(server.Url("/catalogue.json"), ...);
//
// The certificate names 127.0.0.1 (and "localhost"), so libcurl verifies it
// like any other once the CA file is given. The server stops in its destructor.

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace ob::test {

class LoopbackHttps {
  public:
    LoopbackHttps();
    ~LoopbackHttps();
    LoopbackHttps(const LoopbackHttps&) = delete;
    LoopbackHttps& operator=(const LoopbackHttps&) = delete;

    // Answers GET `path` with `body` as `contentType`.
    void Serve(const std::string& path, const std::string& contentType, std::string body);
    httplib::SSLServer& Raw() { return *server_; }

    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    const std::string& caFile() const { return caFile_; }

  private:
    std::filesystem::path folder_;
    std::string caFile_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
int ClosedLoopbackPort();

// A minimal valid PNG of width × height, every pixel `rgba`. Dimensions beyond
// what is sensible are written into the header only (`headerOnly`), for tests of
// the size limits: the pixel data is then a stub that a decoder never reaches.
std::string MakePng(int width, int height, uint32_t rgba = 0xff8000ff, bool headerOnly = false);

}  // namespace ob::test
