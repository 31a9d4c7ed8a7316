#pragma once

// A real HTTP server on 127.0.0.1 for the analytics tests: it keeps every request's exact bytes
// (gzip bodies are not inflated on the way in) and answers as the test's responder says, late,
// cut short or with any status.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "tests/support/ServerThread.h"

namespace engine::services::test {

struct ReceivedRequest {
    std::string method;
    std::string path;
    httplib::Headers headers;
    std::string body;  // Exactly as it arrived.
    std::string contentEncoding;
    httplib::Params params;  // The query of the address.

    std::string Header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

struct Reply {
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};  // Before answering.
    bool truncate = false;               // Promise a longer body, then close the connection.
    std::string location;
};

inline Reply Answer(int status, std::string body = "{}") {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

inline Reply Late(std::chrono::milliseconds delay) {
    Reply reply = Answer(200);
    reply.delay = delay;
    return reply;
}

inline Reply CutShort(std::string body) {
    Reply reply = Answer(200, std::move(body));
    reply.truncate = true;
    return reply;
}

inline Reply Redirect(std::string location) {
    Reply reply = Answer(302, "");
    reply.location = std::move(location);
    return reply;
}

class ScriptedServer {
public:
    using Responder = std::function<Reply(const ReceivedRequest&)>;

    // port 0 picks a free one.
    explicit ScriptedServer(Responder responder, int port = 0) : responder_(std::move(responder)) {
        // The server would inflate a gzip body before any handler sees it; hiding the header
        // here keeps the bytes the client signed.
        server_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
            auto& headers = const_cast<httplib::Request&>(request).headers;
            const auto encoding = headers.find("Content-Encoding");
            if (encoding != headers.end()) {
                headers.emplace("X-Sent-Content-Encoding", encoding->second);
                headers.erase(encoding);
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        };
        server_.Post(".*", handle);
        server_.Get(".*", handle);
        serving_.emplace(server_, port);
    }

    ~ScriptedServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        serving_.reset();
    }

    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    int Port() const { return serving_->port(); }
    // Requests whose answer has not gone out yet.
    int InProgress() const { return inProgress_.load(); }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(serving_->port()); }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        const struct Busy {
            std::atomic<int>& count;
            explicit Busy(std::atomic<int>& c) : count(c) { ++count; }
            ~Busy() { --count; }
        } busy(inProgress_);
        ReceivedRequest received{request.method,
                                 request.path,
                                 request.headers,
                                 request.body,
                                 request.get_header_value("X-Sent-Content-Encoding"),
                                 request.params};
        const Reply reply = responder_(received);
        if (reply.delay.count() > 0) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, reply.delay, [this] { return stopping_; });
        }
        response.status = reply.status;
        if (!reply.location.empty()) {
            response.set_header("Location", reply.location);
        }
        if (reply.truncate) {
            response.set_content_provider(
                reply.body.size() + 100, "application/json",
                [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                    sink.write(body.data(), body.size());
                    return false;
                });
            return;
        }
        response.set_content(reply.body, "application/json");
    }

    Responder responder_;
    httplib::Server server_;
    std::optional<testing_support::ServerThread> serving_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::atomic<int> inProgress_{0};
};

}  // namespace engine::services::test
