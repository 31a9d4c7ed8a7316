#pragma once

// A real HTTP server on 127.0.0.1, on a port the system picks, with the answers the web client's
// tests need. Held answers wait until the test releases them, so a test decides when a transfer
// may finish without sleeping. Also a port that refuses connections.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/support/ServerThread.h"

namespace engine::services::test {

class LoopbackServer {
public:
    LoopbackServer() {
        AddRoutes();
        serving_.emplace(server_);
    }
    ~LoopbackServer() {
        ReleaseAll();
        serving_.reset();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(serving_->port()) + std::string(path);
    }
    int Port() const { return serving_->port(); }

    // How many requests to /held/<tag> have arrived so far.
    int HeldArrivals() {
        const std::lock_guard lock(mutex_);
        return heldArrivals_;
    }
    void Release(const std::string& tag) {
        {
            const std::lock_guard lock(mutex_);
            released_.insert(tag);
        }
        changed_.notify_all();
    }
    void ReleaseAll() {
        {
            const std::lock_guard lock(mutex_);
            releasedAll_ = true;
        }
        changed_.notify_all();
    }

private:
    void AddRoutes() {
        server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"greeting":"hello"})", "application/json");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        // A body of n bytes with its length declared up front.
        server_.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        // A body of n bytes whose length is known only at its end.
        server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                    const std::string piece(std::min<std::size_t>(1024, total - offset), 'x');
                    sink.write(piece.data(), piece.size());
                    if (offset + piece.size() == total) {
                        sink.done();
                    }
                    return true;
                });
        });
        // Declares 100 bytes, sends 10, then closes the connection.
        server_.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("0123456789", 10);
                                         return false;
                                     });
        });
        server_.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect("/redirect/" + std::to_string(left - 1));
            }
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get(R"(/held/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string tag = req.matches[1];
            std::unique_lock lock(mutex_);
            ++heldArrivals_;
            changed_.wait(lock, [&] { return releasedAll_ || released_.contains(tag); });
            res.set_content("held " + tag, "text/plain");
        });
    }

    httplib::Server server_;
    std::optional<testing_support::ServerThread> serving_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int heldArrivals_ = 0;
    std::set<std::string> released_;
    bool releasedAll_ = false;
};

// A port on 127.0.0.1 that is bound but not listening: connecting to it is refused, and no
// other program can take it while this lives.
class ClosedPort {
public:
    ClosedPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (socket_ < 0 || ::bind(socket_, Generic(&address), length) != 0 ||
            ::getsockname(socket_, Generic(&address), &length) != 0) {
            throw std::runtime_error("cannot reserve a closed port");
        }
        port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { ::close(socket_); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int Port() const { return port_; }

private:
    static sockaddr* Generic(sockaddr_in* address) { return reinterpret_cast<sockaddr*>(address); }

    int socket_;
    int port_ = 0;
};

}  // namespace engine::services::test
