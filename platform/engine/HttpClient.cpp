/*
 * Runs GET requests one at a time on a worker thread that starts with the first request. get()
 * puts a request in the queue, work() takes it out and fetches it, and the answer is posted to the
 * stage, where the callback runs. mutex_ guards the queue and the stopping flag. pending_ goes up
 * in get() and comes down in the posted answer, so it also covers answers that wait in the stage's
 * queue.
 */
#include "platform/engine/HttpClient.h"

#include "platform/engine/Stage.h"

#include <curl/curl.h>

namespace engine {
namespace {
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<uint8_t>*>(user);
    // libcurl may deliver a body in many pieces, so each is appended. Returning any other count
    // than the one received would make it abort the transfer.
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

void initialiseCurl() {
    // A static local is initialised once, even if several threads arrive together.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}
} // namespace

HttpClient& HttpClient::shared() {
    // The stage must outlive the client, whose last answers go to its queue.
    Stage::shared();
    static HttpClient client;
    return client;
}

HttpClient::~HttpClient() {
    shutdown();
}

void HttpClient::get(const std::string& url, const std::string& tag,
                     std::function<void(const HttpResponse&)> done) {
    // Counted before the request can reach the worker, so the matching decrement cannot come first
    // and wrap the unsigned count.
    ++pending_;
    std::lock_guard lock(mutex_);
    if (stopping_) {
        // Answered as failed, still later and on the main thread.
        HttpResponse failed{tag, url, 0, {}, "the client has stopped"};
        Stage::shared().post([this, failed, done = std::move(done)] {
            --pending_;
            if (done) {
                done(failed);
            }
        });
        return;
    }
    // True before the first request and again after shutdown() has joined the thread.
    if (!worker_.joinable()) {
        initialiseCurl();
        worker_ = std::thread([this] { work(); });
    }
    queue_.push_back(Request{url, tag, std::move(done)});
    wake_.notify_one();
}

void HttpClient::work() {
    for (;;) {
        Request request;
        bool stopping = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // An empty queue here means a stop. Requests still queued at a stop are first taken
            // out one by one and answered as failed.
            if (queue_.empty()) {
                return;
            }
            request = std::move(queue_.front());
            queue_.pop_front();
            stopping = stopping_;
        }
        // Runs without the lock, so get() does not wait for a transfer to finish.
        HttpResponse response = stopping
                                    ? HttpResponse{request.tag, request.url, 0, {}, "the client has stopped"}
                                    : fetch(request);
        Stage::shared().post([this, response = std::move(response), done = std::move(request.done)] {
            // Lowered before the callback, which therefore no longer finds its own request in
            // pendingCount().
            --pending_;
            if (done) {
                done(response);
            }
        });
    }
}

HttpResponse HttpClient::fetch(const Request& request) {
    HttpResponse response{request.tag, request.url, 0, {}, {}};
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "no HTTP client";
        return response;
    }
    // Starts empty, so that a failure for which libcurl writes no text falls back to the general
    // message below.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // Addresses come from servers: only the web is reached, never a local file, also on redirects.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    CURLcode result = curl_easy_perform(curl);
    // libcurl writes a long through this pointer, so a narrower type would not do.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int32_t>(status);
    // An HTTP error such as 404 is not a failure here: error stays empty and only the status shows
    // it.
    if (result != CURLE_OK) {
        response.error = message[0] ? message : curl_easy_strerror(result);
    }
    curl_easy_cleanup(curl);
    return response;
}

void HttpClient::shutdown() {
    {
        // Set under the lock, so the worker cannot miss the wake-up between testing the flag and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        // Waits for a transfer under way. The lock must be free here, as the worker needs it to
        // finish.
        worker_.join();
    }
    // Whatever is still queued is answered as failed; a later request starts a new worker.
    std::lock_guard lock(mutex_);
    // Reset only after the join; any earlier, the worker could miss the stop and go on waiting.
    stopping_ = false;
    while (!queue_.empty()) {
        Request request = std::move(queue_.front());
        queue_.pop_front();
        HttpResponse failed{request.tag, request.url, 0, {}, "the client has stopped"};
        Stage::shared().post([this, failed, done = std::move(request.done)] {
            --pending_;
            if (done) {
                done(failed);
            }
        });
    }
}

} // namespace engine
