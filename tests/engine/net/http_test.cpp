/*
 * Runs the HTTP client against an HTTPS server on the loopback address and checks what its
 * completions carry. A request starts with Get and its callback runs from a later Poll, so a test
 * has to keep polling until the answer is in. Success, network faults and cancelling all arrive
 * through that same callback, told apart by the response's fields. The fixture gives its client
 * the server's certificate file; the test of an untrusted certificate uses a client without it.
 */
#include "engine/net/http.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/trace.h"
#include "support_https/loopback_https.h"

namespace ob {
namespace {

using test::LoopbackHttps;

// Polls until the request completed (or 10 s of real time passed).
std::optional<HttpResponse> Fetch(HttpClient& http, const std::string& url, HttpLimits limits = {}) {
    // Stays empty if time runs out, so callers assert on the result before they read it.
    std::optional<HttpResponse> got;
    http.Get(url, limits, [&](const HttpResponse& r) { got = r; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < until)
        http.Poll();
    return got;
}

// GoogleTest builds a new fixture for each test, so routes and pending requests do not carry over.
// The server is declared before the client and so is destroyed after it.
class HttpTest : public ::testing::Test {
  protected:
    HttpTest() {
        http.SetCaFile(server.caFile());
        http.SetPollWait(5);
    }
    LoopbackHttps server;
    HttpClient http;
};

TEST_F(HttpTest, AGoodAnswerArrivesWithItsStatusTypeAndBodyOnThePollThatSawItEnd) {
    server.Serve("/c.json", "application/json; charset=utf-8", R"({"showCP":true})");
    std::vector<std::string> trace;
    Trace::OpenSink([&](std::string_view line) { trace.emplace_back(line); });
    auto r = Fetch(http, server.Url("/c.json"));
    // Closed before the first ASSERT, which would return early and leave the sink holding a
    // reference to the local vector.
    Trace::Close();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->reason;
    EXPECT_EQ(r->status, 200);
    // The server sent "application/json; charset=utf-8"; the parameters after the semicolon are
    // dropped.
    EXPECT_EQ(r->contentType, "application/json");
    EXPECT_EQ(r->body, R"({"showCP":true})");
    EXPECT_EQ(http.Pending(), 0u);
    ASSERT_EQ(trace.size(), 1u);
    // The 15 bytes are the length of {"showCP":true}.
    EXPECT_NE(
        trace[0].find(R"("ev":"http","url":")" + server.Url("/c.json") + R"(","status":200,"bytes":15)"),
        std::string::npos)
        << trace[0];
}

// Every way a hostile or broken network can answer ends in one completion with
// `error` set, never a body that passed a limit.
TEST_F(HttpTest, EveryFaultEndsInOneErrorCompletion) {
    const int closed = test::ClosedLoopbackPort();
    auto& raw = server.Raw();
    // Sleeps for 1200 ms, well past the 400 ms total limit its case sets.
    raw.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        res.set_content("late", "text/plain");
    });
    raw.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
        // Announces 1000 bytes but writes only 10, so the client has to notice that the body is
        // short.
        res.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("{\"showCP\":", 10);
            return false;  // the connection drops mid-body
        });
    });
    raw.Get("/chunked-big", [](const httplib::Request&, httplib::Response& res) {
        // Sends up to 64 blocks of 4096 bytes, 262144 in all, against a cap of 65536. Chunked
        // answers announce no total length, so the client has to count while receiving. A failed
        // write ends the handler early once the client hangs up.
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
            const std::string block(4096, ' ');
            for (int i = 0; i < 64; ++i)
                if (!sink.write(block.data(), block.size())) return false;
            sink.done();
            return true;
        });
    });
    // 70 KiB is 71680 bytes, just over the 65536 the case allows.
    server.Serve("/big", "application/json", std::string(70 * 1024, ' '));
    raw.Get("/to-http", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://127.0.0.1:" + std::to_string(server.port()) + "/c.json");
    });
    // Each hop redirects to the next number without end. With a limit of 3, starting at /hop/0,
    // the client may reach /hop/3 but not follow the redirect from there.
    raw.Get(R"(/hop/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(server.Url("/hop/" + std::to_string(std::stoi(req.matches[1]) + 1)));
    });
    server.Serve("/c.json", "application/json", "{}");
    raw.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });

    struct Case {
        const char* what;
        std::string url;
        HttpLimits limits;
    };
    const HttpLimits quick{.connectTimeoutMs = 500, .totalTimeoutMs = 400};
    const std::vector<Case> cases = {
        {"refused connection", "https://127.0.0.1:" + std::to_string(closed) + "/c.json", {}},
        {"time limit", server.Url("/slow"), quick},
        {"truncated body", server.Url("/truncated"), {}},
        {"over the size cap by its length", server.Url("/big"), {.maxBytes = 64 * 1024}},
        {"over the size cap while streaming", server.Url("/chunked-big"), {.maxBytes = 64 * 1024}},
        {"redirect to http", server.Url("/to-http"), {}},
        {"too many redirects", server.Url("/hop/0"), {.maxRedirects = 3}},
        {"a status that is not 2xx", server.Url("/missing"), {}},
        {"not https", "http://127.0.0.1:" + std::to_string(server.port()) + "/c.json", {}},
        {"a file address", "file:///etc/passwd", {}},
    };
    // All cases share one client, so a fault must not spoil the requests after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Fetch(http, c.url, c.limits);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->error);
        // A fault is not reported as a cancel, so callers can tell the two apart.
        EXPECT_FALSE(r->cancelled);
        EXPECT_FALSE(r->reason.empty());
        // Holds for failed answers too: whatever part of a body is kept stays within the cap,
        // which is the default one where a case sets no limits.
        EXPECT_LE(r->body.size(), c.limits.maxBytes);
    }
    EXPECT_EQ(http.Pending(), 0u);
}

TEST_F(HttpTest, ACertificateNobodyTrustsIsRefused) {
    server.Serve("/c.json", "application/json", "{}");
    HttpClient stranger;  // the system's store only: the test certificate is not in it
    auto r = Fetch(stranger, server.Url("/c.json"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->error);
    // Nothing the unverified server sent may reach the caller.
    EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpTest, RedirectsOverHttpsAreFollowedUpToTheLimit) {
    server.Serve("/c.json", "application/json", "{}");
    server.Raw().Get("/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(server.Url("/c.json"));
    });
    // The single redirect uses up the limit exactly, so this also checks that the limit itself is
    // still allowed.
    auto r = Fetch(http, server.Url("/moved"), {.maxRedirects = 1});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->reason;
    EXPECT_EQ(r->body, "{}");
}

TEST_F(HttpTest, ACancelledRequestCompletesOnceAsCancelledAndAFinishedOneIsNotCalledAgain) {
    // The delay keeps the request unfinished while the test polls once and cancels it.
    server.Raw().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    int calls = 0;
    bool cancelled = false;
    const uint64_t id = http.Get(server.Url("/slow"), {}, [&](const HttpResponse& r) {
        ++calls;
        cancelled = r.cancelled;
    });
    http.Poll();
    http.Cancel(id);
    EXPECT_EQ(calls, 0);  // completions come with a poll, never inside Cancel
    http.Poll();
    // The id has already completed by now; cancelling it again must not bring a second call, so
    // the count stays at 1.
    http.Cancel(id);
    http.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cancelled);
}

TEST_F(HttpTest, ACompletionMayStartTheNextRequest) {
    server.Serve("/a", "text/plain", "a");
    server.Serve("/b", "text/plain", "b");
    std::string seen;
    // The second Get is made while Poll is still running the first callback, so the client must
    // accept new requests at that point.
    http.Get(server.Url("/a"), {}, [&](const HttpResponse& r) {
        seen += r.body;
        http.Get(server.Url("/b"), {}, [&](const HttpResponse& r2) { seen += r2.body; });
    });
    // Fetch would stop at the first completion, so this loop polls until both one-letter bodies
    // are in.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen.size() < 2 && std::chrono::steady_clock::now() < until)
        http.Poll();
    EXPECT_EQ(seen, "ab");
}

}  // namespace
}  // namespace ob
