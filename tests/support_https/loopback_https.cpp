/*
 * Starts an HTTPS server for a test with a key and certificate generated in memory, and builds PNG
 * bytes for it to hand out. The constructor writes the certificate to a temporary folder, gives
 * key and certificate to the server, binds a port and waits until the listening thread runs; the
 * destructor undoes this in reverse. The PNG builder either encodes real pixels through libspng or
 * assembles the chunks by hand when just the header matters.
 */
#include "support_https/loopback_https.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <spng.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/prefs/prefs_file.h"

namespace ob::test {

namespace {

// Plain owning pointers with no destructor: whoever receives the pair must free both, as the
// LoopbackHttps constructor does.
struct KeyAndCert {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

KeyAndCert MakeSelfSigned() {
    KeyAndCert out;
    out.key = EVP_EC_gen("P-256");
    if (!out.key) throw std::runtime_error("no test key");
    X509* x = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extensions added below.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from a minute ago, so a small clock difference does not reject it, until a day from
    // now.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 60L * 60 * 24);
    X509_set_pubkey(x, out.key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    for (const char* ext : {"IP:127.0.0.1,DNS:localhost"}) {
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, ext);
        X509_add_ext(x, e, -1);
        X509_EXTENSION_free(e);
    }
    // Marked as a CA so that the same certificate can serve as the trust root in the client's CA
    // file.
    X509_EXTENSION* bc = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    X509_add_ext(x, bc, -1);
    X509_EXTENSION_free(bc);
    // Signing comes last: the signature covers the names, dates and extensions, so a later change
    // would invalidate it.
    X509_sign(x, out.key, EVP_sha256());
    out.cert = x;
    return out;
}

}  // namespace

LoopbackHttps::LoopbackHttps() {
    // With the process id, the counter keeps folders apart both between test processes and between
    // servers in one process.
    static int serial = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("ob-https-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(folder_);
    KeyAndCert kc = MakeSelfSigned();
    caFile_ = (folder_ / "ca.pem").string();
    if (FILE* f = std::fopen(caFile_.c_str(), "w")) {
        PEM_write_X509(f, kc.cert);
        std::fclose(f);
    }
    server_ = std::make_unique<httplib::SSLServer>(kc.cert, kc.key);
    // OpenSSL's context holds its own references by now, so these two can be released.
    X509_free(kc.cert);
    EVP_PKEY_free(kc.key);
    if (!server_->is_valid()) throw std::runtime_error("the test HTTPS server could not start");
    server_->set_read_timeout(2, 0);
    server_->set_write_timeout(2, 0);
    // One request a connection: a client's idle kept-alive connections would
    // otherwise hold the server's threads.
    server_->set_keep_alive_max_count(1);
    // Binding happens before the thread starts, so the port is known, and Url usable, once the
    // constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test HTTPS server could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The thread must be joined before the server member is destroyed, since it runs inside it. The
// error_code overload keeps a failed removal from throwing out of a destructor.
LoopbackHttps::~LoopbackHttps() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void LoopbackHttps::Serve(const std::string& path, const std::string& contentType, std::string body) {
    server_->Get(path,
                 [contentType, body = std::move(body)](const httplib::Request&, httplib::Response& res) {
                     res.set_content(body, contentType.c_str());
                 });
}

std::string LoopbackHttps::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname then reads back which.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

namespace {

// Appends one PNG chunk. The length counts the data alone while the checksum also covers the type:
// an IHDR has length 13 but a CRC over 17 bytes.
void Chunk(std::string& png, const char* type, const std::string& data) {
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            png.push_back(static_cast<char>((v >> s) & 0xff));
    };
    be32(static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    be32(Crc32(body));
}

}  // namespace

std::string MakePng(int width, int height, uint32_t rgba, bool headerOnly) {
    if (headerOnly) {
        std::string png("\x89PNG\r\n\x1a\n", 8);
        std::string ihdr;
        for (uint32_t v : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
            for (int s = 24; s >= 0; s -= 8)
                ihdr.push_back(static_cast<char>((v >> s) & 0xff));
        ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
        Chunk(png, "IHDR", ihdr);
        Chunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
        Chunk(png, "IEND", "");
        return png;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Red sits in the top byte: 0xff8000ff gives 255, 128, 0, 255.
    for (size_t i = 0; i < pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            pixels[i + c] = static_cast<uint8_t>(rgba >> (24 - 8 * c));
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    spng_encode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t length = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(ctx, &length, &error);
    std::string png(static_cast<const char*>(buffer), length);
    // The encoder hands its buffer over to the caller, so it is freed here, after the copy into
    // the string.
    std::free(buffer);
    spng_ctx_free(ctx);
    return png;
}

}  // namespace ob::test
