/*
 * Lets a test choose, path by path, how a web fetch turns out: good data, an error status, a long
 * wait or a body cut off midway. The single GET route hands its requests to Respond, which runs on
 * the server's side while the test calls Set, Requests and ReleaseHeld from its own thread. One
 * mutex guards the overrides, the counts and the stop flag they share, and the condition variable
 * wakes held requests once that flag is set.
 */
#pragma once

// The studio's web server for the tests, on 127.0.0.1: it serves the bundled copy of the server
// data (assets/promo) unless a test gives a path another answer, and it counts the requests per
// path. Held answers wait until the server goes, so a fetch of one never ends by itself.

#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/ServerThread.h"

namespace promo_test {

enum class Answer { Bundled, Status404, Status500, Hold, Truncated, Body };

struct Override {
    Answer answer = Answer::Bundled;
    std::string body;  // Answer::Body
};

class PromoServer {
public:
    explicit PromoServer(std::filesystem::path bundled) : bundled_(std::move(bundled)) {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Respond(req.path, res);
        });
        // Started last, when the route is in place and the members the handler uses are built.
        serving_.emplace(server_);
    }
    ~PromoServer() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        // Stopped by hand, after the held requests are woken: members go in reverse order, so the
        // mutex, the condition variable and the maps would otherwise be destroyed before serving_.
        serving_.reset();
    }
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(serving_->port()); }

    void Set(const std::string& path, Override answer) {
        const std::lock_guard lock(mutex_);
        overrides_[path] = std::move(answer);
    }
    int Requests(const std::string& path) {
        const std::lock_guard lock(mutex_);
        return requests_[path];
    }
    // Held answers from now on end with the bundled copy.
    void ReleaseHeld() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
    }

private:
    void Respond(const std::string& path, httplib::Response& res) {
        Override answer;
        {
            std::unique_lock lock(mutex_);
            // Counted before any wait, so a test can see that a held request has arrived.
            ++requests_[path];
            if (const auto found = overrides_.find(path); found != overrides_.end()) {
                answer = found->second;
            }
            if (answer.answer == Answer::Hold) {
                // Waiting gives up the mutex, so other requests and the test's own calls carry on
                // meanwhile.
                changed_.wait(lock, [this] { return stopping_; });
                answer.answer = Answer::Bundled;
            }
        }
        switch (answer.answer) {
            case Answer::Status404:
            case Answer::Status500:
                res.status = answer.answer == Answer::Status404 ? 404 : 500;
                res.set_content("no", "text/plain");
                return;
            case Answer::Truncated:
                // Announces 1000 bytes, sends 5 and then gives up, so the client sees the body end
                // early.
                res.set_content_provider(1000, "text/plain",
                                         [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                             sink.write("{\"gam", 5);
                                             return false;
                                         });
                return;
            case Answer::Body:
                res.set_content(answer.body, "text/plain");
                return;
            case Answer::Bundled:
            case Answer::Hold:
                break;
        }
        // The leading slash must go, because joining an absolute path would discard the folder:
        // "/a/b.json" becomes a/b.json under bundled_.
        std::ifstream file(bundled_ / path.substr(1), std::ios::binary);
        if (!file) {
            res.status = 404;
            return;
        }
        std::ostringstream bytes;
        bytes << file.rdbuf();
        res.set_content(bytes.str(), "application/octet-stream");
    }

    std::filesystem::path bundled_;
    httplib::Server server_;
    std::optional<testing_support::ServerThread> serving_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::string, Override> overrides_;
    std::map<std::string, int> requests_;
};

}  // namespace promo_test
