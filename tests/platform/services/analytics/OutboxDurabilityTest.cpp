/*
 * Kills a process that is logging and delivering events, then checks that nothing it had reported
 * as flushed is lost. The child writes event names to a pipe after each flush; the parent collects
 * them, kills the child and looks for each name at the collector or in the outbox file. A second
 * launch on the same folder and port then has to deliver what is left. The order of the start
 * matters: the port is chosen first, then the child is forked, and only then does the collector
 * start in the parent.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/services/analytics/GameAnalyticsClient.h"
#include "platform/services/analytics/Outbox.h"
#include "tests/platform/services/TestFiles.h"
#include "tests/platform/services/analytics/AnalyticsTestSupport.h"
#include "tests/platform/services/analytics/GameAnalyticsCollector.h"

namespace engine::services {
namespace {

using test::WaitUntil;

constexpr int kAcknowledgedBeforeKill = 300;

// A free port, found before any thread exists: the child must be forked from a single thread.
int FreePort() {
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which lets the system pick a free one. getsockname
    // reads it back, and closing the socket frees it for the collector.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    close(socketFd);
    return ntohs(address.sin_port);
}

GameAnalyticsConfig Config(int port) {
    GameAnalyticsConfig config;
    config.gameKey = "test-game-key";
    config.secretKey = "test-secret-key";
    config.baseUrl = "http://127.0.0.1:" + std::to_string(port);
    config.device.userId = "player-1";
    config.delivery = test::QuickDelivery();
    return config;
}

// Logs design events frame after frame while its worker delivers them, and after each flush
// writes the names of the events acknowledged so far, one a line, until it is killed.
[[noreturn]] void RunChild(const std::filesystem::path& folder, int port, int pipeEnd) {
    const std::unique_ptr<Outbox> outbox = Outbox::Open(folder);
    GameAnalyticsClient client(*outbox, Config(port));
    std::string acknowledged;
    for (int frame = 0;; ++frame) {
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Frame" + std::to_string(frame) + ":" + std::to_string(i);
            client.AddDesignEvent(name);
            // The name is noted here but reported only after the Flush below, so the parent never
            // counts an event that was merely added.
            acknowledged += name + "\n";
        }
        // Frames 4, 9, 14 and so on are flushed and the others just committed, so each write to
        // the pipe reports 5 frames of 4 events, 20 names.
        if (frame % 5 != 4) {
            outbox->Commit();
            continue;
        }
        outbox->Flush();
        if (::write(pipeEnd, acknowledged.data(), acknowledged.size()) !=
            static_cast<ssize_t>(acknowledged.size())) {
            // Leaves without running the exit handlers copied from the parent. The parent sees the
            // pipe close early and fails the test.
            _exit(1);
        }
        acknowledged.clear();
    }
}

std::set<std::string> StoredDesignIds(const std::filesystem::path& file) {
    std::set<std::string> names;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT payload FROM events", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // The text belongs to SQLite and is valid only until the next step, so it is parsed at
        // once.
        const nlohmann::json event = nlohmann::json::parse(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), nullptr, false);
        if (event.is_object() && event.value("category", "") == "design") {
            names.insert(event.value("event_id", ""));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return names;
}

TEST(OutboxDurabilityTest, EveryAcknowledgedEventIsDeliveredOrStillStoredAfterAKill) {
    const test::TempFolder folder;
    const int port = FreePort();
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(pipeEnds[0]);
        // Never returns, so the child does not run the parent's part of the test.
        RunChild(folder.Path(), port, pipeEnds[1]);
    }
    // While the parent held its own copy of the write end, read would not report the end of the
    // pipe if the child died, and the loop below would hang.
    close(pipeEnds[1]);

    test::GameAnalyticsCollector collector("test-game-key", "test-secret-key", port);
    std::set<std::string> acknowledged;
    std::string pending;
    std::array<char, 4096> buffer{};
    while (acknowledged.size() < kAcknowledgedBeforeKill) {
        const ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        // A read can stop in the middle of a name. From "Frame7:1\nFra" the loop takes "Frame7:1"
        // and leaves "Fra" for the next read to complete.
        pending.append(buffer.data(), static_cast<std::size_t>(got));
        for (std::size_t end = pending.find('\n'); end != std::string::npos;
             end = pending.find('\n')) {
            acknowledged.insert(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    // SIGKILL cannot be caught, so the child gets no chance to flush or close its outbox.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it no longer writes to the outbox when the
    // file is read.
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_GE(acknowledged.size(), static_cast<std::size_t>(kAcknowledgedBeforeKill))
        << "the child stopped before it was killed";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const std::filesystem::path file = folder.Path() / Outbox::kFileName;
    std::set<std::string> delivered;
    for (const nlohmann::json& event : collector.Collected()) {
        delivered.insert(event.value("event_id", ""));
    }
    const std::set<std::string> stored = StoredDesignIds(file);
    for (const std::string& name : acknowledged) {
        // An event may be in both places: the collector can have kept it before the child removed
        // it from the file.
        EXPECT_TRUE(delivered.contains(name) || stored.contains(name)) << name << " was lost";
    }
    EXPECT_FALSE(stored.empty() && delivered.empty());

    // The next launch delivers the rest, and no event arrives as two different events.
    {
        const std::unique_ptr<Outbox> outbox = Outbox::Open(folder.Path());
        ASSERT_NE(outbox, nullptr);
        GameAnalyticsClient client(*outbox, Config(port));
        ASSERT_TRUE(WaitUntil([&] { return test::StoredEventIds(file).empty(); }));
    }
    std::map<std::string, std::set<std::string>> idsByName;
    for (const nlohmann::json& event : collector.Collected()) {
        if (event.value("category", "") == "design") {
            idsByName[event.value("event_id", "")].insert(event.value("event_uuid", ""));
        }
    }
    for (const std::string& name : acknowledged) {
        ASSERT_TRUE(idsByName.contains(name)) << name << " never arrived";
        // An event kept by the collector just before the kill may be sent again by the second
        // launch. It must then carry the same uuid, which the file preserved, so the set still
        // holds one id.
        EXPECT_EQ(idsByName[name].size(), 1u) << name;
    }
    EXPECT_EQ(collector.Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine::services
