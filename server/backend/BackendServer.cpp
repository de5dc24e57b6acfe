#include "server/backend/BackendServer.h"

#include "server/backend/BackendError.h"
#include "server/backend/BoundedHttp.h"

#include <httplib.h>

#include <charconv>

namespace backend {

namespace {

constexpr int pictureMinimum = 16;
constexpr int pictureMaximum = 512;
constexpr int pictureDefault = 128;

void send(httplib::Response& response, const Answer& answer) {
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType.c_str());
}

int pictureSize(const httplib::Request& request) {
    int size = pictureDefault;
    if (request.has_param("size")) {
        const std::string text = request.get_param_value("size");
        std::from_chars(text.data(), text.data() + text.size(), size);
    }
    return std::clamp(size, pictureMinimum, pictureMaximum);
}

ExtraRequest extraRequest(const httplib::Request& request) {
    ExtraRequest extra;
    for (const auto& match : request.matches) {
        extra.matches.push_back(match.str());
    }
    for (const auto& [name, value] : request.params) {
        extra.query.emplace(name, value);
    }
    extra.authorization = request.get_header_value("Authorization");
    extra.idempotencyKey = request.get_header_value("Idempotency-Key");
    extra.peer = request.remote_addr;
    extra.body = request.body;
    return extra;
}

} // namespace

void BackendServer::addRoute(const std::string& method, const std::string& pattern, ExtraHandler handler) {
    auto serve = [handler = std::move(handler)](const httplib::Request& request,
                                                httplib::Response& response) {
        send(response, handler(extraRequest(request)));
    };
    if (method == "GET") {
        http_->Get(pattern, std::move(serve));
    } else {
        http_->Post(pattern, std::move(serve));
    }
}

BackendServer::BackendServer(BackendOptions options)
    : options_(std::move(options))
    , service_(options_.dataDir, options_.settings, options_.systemSeconds)
    , http_(makeBoundedServer(options_.settings)) {
    httplib::Server& http = *http_;
    http.set_payload_max_length(options_.settings.bodyLimit);
    http.Post(R"(/backend/(\w{1,64}))", [this](const httplib::Request& request, httplib::Response& response) {
        send(response,
             service_.handle(request.matches[1].str(), request.get_header_value("Authorization"),
                             request.body, request.remote_addr, request.get_header_value("Idempotency-Key")));
    });
    http.Get("/social/users", [this](const httplib::Request&, httplib::Response& response) {
        send(response, service_.socialUsers());
    });
    http.Post("/social/login", [this](const httplib::Request& request, httplib::Response& response) {
        send(response, service_.socialLogin(request.body));
    });
    http.Get(R"(/social/picture/(\w{1,32}))",
             [this](const httplib::Request& request, httplib::Response& response) {
                 send(response, service_.socialPicture(request.matches[1].str(), pictureSize(request)));
             });
    if (options_.testClock) {
        http.Post("/test/clock", [this](const httplib::Request& request, httplib::Response& response) {
            try {
                const rapidjson::Document body = parseObject(request.body);
                service_.clock().setOffset(
                    requireInteger(body, "Offset", -(int64_t{1} << 40), int64_t{1} << 40));
                send(response, {200, "{\"Time\":" + std::to_string(service_.clock().now()) + "}"});
            } catch (const BackendError& failure) {
                send(response, BackendService::error(failure.status(), failure.code(), failure.what()));
            }
        });
    }
    // Whatever the library refuses by itself (an oversized body, an unknown path) still gets an
    // answer in the backend's form.
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) {
            return;
        }
        switch (response.status) {
        case 413:
            send(response, BackendService::error(413, ErrorCode::BodyTooLarge, "the body is too large"));
            break;
        case 404:
            send(response, BackendService::error(404, ErrorCode::UnknownOperation, "not found"));
            break;
        default:
            send(response, BackendService::error(response.status, ErrorCode::InvalidParams, "bad request"));
        }
    });
}

BackendServer::~BackendServer() {
    stop();
}

bool BackendServer::start(const std::string& address, int port) {
    if (thread_.joinable()) {
        return false;
    }
    port_ = port == 0 ? http_->bind_to_any_port(address.c_str())
                      : (http_->bind_to_port(address.c_str(), port) ? port : -1);
    if (port_ <= 0) {
        port_ = 0;
        return false;
    }
    widenBacklog(*http_);
    listenReturned_ = false;
    thread_ = std::thread([this] {
        http_->listen_after_bind();
        listenReturned_ = true;
    });
    return true;
}

void BackendServer::stop() {
    if (thread_.joinable()) {
        // A stop that comes before the thread has begun to listen would be lost, and the listen
        // would then never return: it waits for the listen to run, or to have ended already.
        while (!http_->is_running() && !listenReturned_) {
            std::this_thread::yield();
        }
        http_->stop();
        thread_.join();
    }
}

} // namespace backend
