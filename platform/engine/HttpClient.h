#pragma once
// Tagged HTTP GET (http and https only) over a worker thread. Each request is answered exactly once, failure
// included, on the main thread (through the stage's queue) and never inside the sending call.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpResponse {
    std::string tag;
    std::string url;
    // The HTTP status; 0 when no answer came.
    int32_t status = 0;
    std::vector<uint8_t> body;
    // Empty on success; why it failed otherwise.
    std::string error;
    bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
public:
    static constexpr long ConnectTimeoutSeconds = 30;

    static HttpClient& shared();
    ~HttpClient();

    void get(const std::string& url, const std::string& tag, std::function<void(const HttpResponse&)> done);
    // Requests sent and not yet answered on the main thread.
    size_t pendingCount() const { return pending_.load(); }
    // Stops the worker; requests still queued are answered as failed. A later request starts
    // it again.
    void shutdown();

private:
    struct Request {
        std::string url;
        std::string tag;
        std::function<void(const HttpResponse&)> done;
    };
    void work();
    static HttpResponse fetch(const Request& request);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::thread worker_;
    bool stopping_ = false;
    std::atomic<size_t> pending_{0};
};

} // namespace engine
