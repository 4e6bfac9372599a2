/*
 * Runs HTTPS downloads on one libcurl multi handle, without threads. Get stores a Request in
 * requests_ and attaches its easy handle; Poll advances the transfers, settles the ended ones,
 * takes every finished request out of the map and then calls back. Refusals and cancellations only
 * mark a request as finished, so they leave by that same path and no callback runs inside Get or
 * Cancel. The map owns its requests through raw pointers until Poll or the destructor takes them
 * over.
 */
#include "engine/net/http.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include <curl/curl.h>

#include "engine/core/trace.h"

namespace ob {

// libcurl keeps pointers to this object and to its errorText while the transfer exists, so it
// lives on the heap and must outlast its easy handle.
struct HttpClient::Request {
    uint64_t id = 0;
    CURL* easy = nullptr;
    Done done;
    HttpLimits limits;
    HttpResponse response;
    // The outcome is settled and the next collection in Poll will take the request; nothing may
    // change the outcome after that.
    bool finished = false;
    bool oversize = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* m) {
    return static_cast<CURLM*>(m);
}

bool IsHttps(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

// Cuts the parameters, then the spaces before them: "Text/HTML ; charset=utf-8" becomes
// "text/html". Gives an empty string when the server sent no type.
std::string MediaType(const char* contentType) {
    if (!contentType) return {};
    std::string t(contentType);
    t = t.substr(0, t.find(';'));
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t;
}

}  // namespace

HttpClient::HttpClient() {
    // Once per process; libcurl's global state is not ours to tear down while
    // another client may still exist.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // If either step fails multi_ stays null, and every Get then ends in an error.
    if (initialised) multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, r] : requests_) {
        if (r->easy) {
            // An easy handle has to leave the multi handle before it is cleaned up, and the multi
            // handle goes last.
            curl_multi_remove_handle(Multi(multi_), r->easy);
            curl_easy_cleanup(r->easy);
        }
        delete r;
    }
    if (multi_) curl_multi_cleanup(Multi(multi_));
    if (current_ == this) current_ = nullptr;
}

uint64_t HttpClient::Get(const std::string& url, const HttpLimits& limits, Done done) {
    auto r = std::make_unique<Request>();
    r->id = nextId_++;
    r->done = std::move(done);
    r->limits = limits;
    r->response.url = url;
    // Refused requests are stored like the others, with no easy handle, so the caller has the id
    // before the callback runs.
    if (!IsHttps(url) || !multi_) {
        r->finished = true;
        r->response.error = true;
        r->response.reason = multi_ ? "only https addresses are fetched" : "the HTTP library did not start";
    } else if (CURL* easy = curl_easy_init()) {
        r->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // Lets Poll find the request from the bare handle in a libcurl message. The address stays
        // valid when the unique_ptr is released into the map below.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        // Stops early when the server announces too large a size. The length may be missing, so
        // the write function below counts the bytes that really arrive.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        // Keeps libcurl from using signals, which would affect the whole process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "orangebrawl/0.1");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
        // The plus turns the lambda into a plain function pointer, which the variadic
        // curl_easy_setopt needs.
        curl_easy_setopt(
            easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
                auto* req = static_cast<Request*>(user);
                const size_t n = size * count;
                // A chunk that would pass the limit is dropped whole: with a limit of 65536 and
                // 60000 bytes held, 8000 more are refused, while 5536 more just fit.
                if (req->response.body.size() + n > req->limits.maxBytes) {
                    // libcurl will report only a write error for this, so the real cause is noted
                    // for Poll.
                    req->oversize = true;
                    return 0;  // aborts the transfer
                }
                req->response.body.append(data, n);
                return n;
            });
        if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            // Tells Poll and the destructor that there is no handle left to detach or clean up.
            r->easy = nullptr;
            r->finished = true;
            r->response.error = true;
            r->response.reason = "the transfer could not be started";
        }
    } else {
        r->finished = true;
        r->response.error = true;
        r->response.reason = "the transfer could not be made";
    }
    const uint64_t id = r->id;
    requests_[id] = r.release();
    return id;
}

void HttpClient::Cancel(uint64_t id) {
    auto it = requests_.find(id);
    // Unknown ids and settled requests are left alone, so cancelling late cannot change a result.
    // The handle stays attached until the next Poll.
    if (it == requests_.end() || it->second->finished) return;
    Request& r = *it->second;
    r.finished = true;
    r.response.cancelled = true;
    r.response.reason = "cancelled";
}

void HttpClient::CancelAll() {
    // Cancel marks requests but does not erase them, so the loop's iterator stays valid.
    for (auto& [id, r] : requests_)
        Cancel(id);
}

void HttpClient::Finish(Request& r) {
    if (r.finished) return;
    r.finished = true;
    CURL* easy = r.easy;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.response.status);
    // The text belongs to the easy handle, so MediaType copies it before Poll cleans the handle
    // up.
    char* type = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
    r.response.contentType = MediaType(type);
}

void HttpClient::Poll() {
    if (requests_.empty()) return;
    if (multi_) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        if (running > 0 && pollWaitMs_ > 0) {
            curl_multi_poll(Multi(multi_), nullptr, 0, pollWaitMs_, nullptr);
            // Handles what arrived during the wait now instead of a frame later.
            curl_multi_perform(Multi(multi_), &running);
        }
        int left = 0;
        // Handles are not removed inside this loop, because removing one would invalidate the
        // message being read.
        while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Request* r = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
            // A request cancelled before its transfer ended stays cancelled, whatever libcurl
            // reports.
            if (!r || r->finished) continue;
            const CURLcode code = msg->data.result;
            Finish(*r);
            // The size test comes first because an oversize body also yields a failure code, whose
            // text would hide the reason. A 404 is a successful transfer to libcurl, so it passes
            // the first two tests and fails on its status.
            if (r->oversize || code == CURLE_FILESIZE_EXCEEDED) {
                r->response.error = true;
                r->response.reason =
                    "the answer is larger than " + std::to_string(r->limits.maxBytes) + " bytes";
            } else if (code != CURLE_OK) {
                r->response.error = true;
                // The buffer holds the more detailed text but may be empty; then the code's
                // general description is used.
                r->response.reason = r->errorText[0] ? r->errorText : curl_easy_strerror(code);
            } else if (r->response.status < 200 || r->response.status > 299) {
                r->response.error = true;
                r->response.reason = "HTTP status " + std::to_string(r->response.status);
            }
        }
    }
    // Completions run after the bookkeeping, so a callback may start or cancel
    // requests freely.
    std::vector<std::unique_ptr<Request>> done;
    // The map is ordered by id, so completions found in one Poll run in the order of their Get
    // calls.
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (!it->second->finished) {
            ++it;
            continue;
        }
        Request* r = it->second;
        if (r->easy) {
            curl_multi_remove_handle(Multi(multi_), r->easy);
            curl_easy_cleanup(r->easy);
            r->easy = nullptr;
        }
        done.emplace_back(r);
        it = requests_.erase(it);
    }
    // These requests have left the map, so a callback cannot cancel another one in this list, and
    // a request it starts waits for a later Poll. The response is destroyed when Poll returns; a
    // callback must copy what it wants to keep.
    for (auto& r : done) {
        const HttpResponse& resp = r->response;
        if (Trace::Enabled())
            Trace::Event("http")
                .Str("url", resp.url)
                .Int("status", resp.status)
                .Int("bytes", static_cast<int64_t>(resp.body.size()));
        if (r->done) r->done(resp);
    }
}

}  // namespace ob
