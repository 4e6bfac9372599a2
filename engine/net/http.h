#pragma once
// HTTP GET over libcurl for the game's few downloads, hardened for a network
// nobody controls:
//
//   HttpClient http;                       // a world system, added by the runtime
//   world.AddSystem(&http);
//   http.Get("https://maker.example/catalogue.json", HttpLimits{.maxBytes = 64 * 1024},
//            [](const HttpResponse& r) { if (r.ok()) Use(r.body); });
//
// Only https is spoken, for the first address and for every redirect; at most
// `maxRedirects` hops are followed; the peer's certificate and host name are
// always verified (the system's store, plus the file given by SetCaFile for a
// private test server); connecting and the whole transfer have time limits; a
// body larger than `maxBytes` is cut off and fails. No compression is asked
// for, so what arrives is what is counted.
//
// Threads: none of ours. Transfers advance in Poll(), which the world calls
// once a frame in phase 1 (PollInput); every completion callback runs there, on
// the main thread, exactly once per request: with the body, with `error` set,
// or with `cancelled` set (Cancel, CancelAll). A request started from inside a
// completion is first driven by the same Poll's next pass or the next frame's.
// Destroying the client drops pending requests without calling them.
//
// Every completion is traced as {"ev":"http","url":...,"status":...,"bytes":...}
// (status 0 when no answer came, bytes the body's size as received).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/world.h"

namespace ob {

struct HttpLimits {
    size_t maxBytes = 64 * 1024;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    long maxRedirects = 3;
};

struct HttpResponse {
    std::string url;  // the address asked for
    bool cancelled = false;
    bool error = false;       // no answer, a refused address, TLS, a time or size limit, a status not 2xx
    long status = 0;          // the last HTTP status, 0 when none came
    std::string contentType;  // as the server sent it, lower case, parameters removed
    std::string body;
    std::string reason;  // why it failed, for the log; empty on success

    bool ok() const { return !cancelled && !error; }
};

class HttpClient : public WorldSystem {
  public:
    using Done = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient() override;  // clears Current() if it points here
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Certificates trusted beside the system's (a PEM file); empty for none.
    void SetCaFile(std::string path) { caFile_ = std::move(path); }
    const std::string& caFile() const { return caFile_; }
    // How long Poll may wait for the network while transfers are running, in ms
    // (0, the default, never waits). A headless run, whose frames take no real
    // time, gives the network a little of it this way.
    void SetPollWait(int ms) { pollWaitMs_ = ms; }

    // Starts a GET and returns its id. An address that is not https is refused:
    // its completion (error) comes with the next Poll, like any other.
    uint64_t Get(const std::string& url, const HttpLimits& limits, Done done);
    // The request's completion comes with the next Poll, `cancelled` set.
    void Cancel(uint64_t id);
    void CancelAll();
    size_t Pending() const { return requests_.size(); }

    // Advances the transfers and runs the completions of those that ended.
    void Poll();
    void PollInput(World&) override { Poll(); }

    static HttpClient* Current() { return current_; }
    static void SetCurrent(HttpClient* client) { current_ = client; }

  private:
    struct Request;
    void Finish(Request& r);

    void* multi_ = nullptr;  // CURLM
    std::map<uint64_t, Request*> requests_;
    uint64_t nextId_ = 1;
    std::string caFile_;
    int pollWaitMs_ = 0;
    static inline HttpClient* current_ = nullptr;
};

}  // namespace ob
