#pragma once

// An httplib server serving on 127.0.0.1 from a thread of its own while this lives: how the
// tests and benchmarks stand in for the services' hosts. Start it once the routes are set.

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace testing_support {

class ServerThread {
public:
    // Binds to `port` (a free one when 0) and serves; throws when the port cannot be bound.
    explicit ServerThread(httplib::Server& server, int port = 0) : server_(server) {
        if (port == 0) {
            port_ = server_.bind_to_any_port("127.0.0.1");
        } else if (server_.bind_to_port("127.0.0.1", port)) {
            port_ = port;
        }
        if (port_ <= 0) {
            throw std::runtime_error("cannot bind the test server to 127.0.0.1");
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ServerThread() {
        server_.stop();
        thread_.join();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    int port() const { return port_; }

private:
    httplib::Server& server_;
    int port_ = -1;
    std::thread thread_;
};

}  // namespace testing_support
