/*
 * Runs a web client against a loopback server in the same process and checks how transfers end:
 * with a status and body, or with an error text. Fetch returns a handle at once, and network
 * results reach it while the test pumps the client, mostly through PumpUntil or FetchAndWait. Held
 * answers fix which requests are still open at a given step, so most tests need no sleeping. The
 * remaining tests cover addresses refused inside Fetch, local files, logging, cancelling and
 * shutdown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/services/web/WebAddress.h"
#include "platform/services/web/WebClient.h"
#include "tests/platform/services/web/LoopbackServer.h"
#include "tests/platform/services/web/PumpUntil.h"
#include "tests/support/TempFolder.h"

namespace engine::services::test {
namespace {

constexpr std::size_t kTextLimit = 1024;
constexpr std::size_t kImageLimit = 4096;

// Limits so low that bodies of a few thousand bytes cross them; the other limits keep their
// defaults.
WebLimits SmallLimits() {
    WebLimits limits;
    limits.maxTextBytes = kTextLimit;
    limits.maxImageBytes = kImageLimit;
    return limits;
}

class WebClientTest : public testing::Test {
protected:
    // The path starts with a slash, and kind decides which of the two size limits applies.
    WebResponse Get(std::string_view path, WebBodyKind kind = WebBodyKind::Text) {
        return FetchAndWait(client_, {server_.Url(path), kind});
    }

    // Declared before the client so that it is destroyed after it: the client ends its transfers
    // while the server is still there.
    LoopbackServer server_;
    WebClient client_{SmallLimits()};
};

struct Outcome {
    const char* path;
    WebBodyKind kind;
    int status;  // Checked only when the transfer completes.
    std::string body;
    const char* error;  // A part of the error text; empty when the transfer completes.
};

TEST_F(WebClientTest, EachAnswerEndsAsTheCallerNeedsToKnow) {
    // Both texts must outlive the table, which keeps only pointers into them.
    const std::string tooLargeText = "larger than the 1024 bytes allowed for a text";
    const std::string tooLargePicture = "larger than the 4096 bytes allowed for a picture";
    // A body of exactly 1024 bytes passes and 1025 fails. The chunked ones declare no length, so
    // they can be stopped only while they arrive. A cut answer has 100 - 10 = 90 bytes missing.
    // /redirect/5 needs five hops to reach 0, and /redirect/6 needs one too many. Statuses 404 and
    // 500 are completed transfers, not errors.
    const Outcome cases[] = {
        {"/text", WebBodyKind::Text, 200, R"({"greeting":"hello"})", ""},
        {"/status/404", WebBodyKind::Text, 404, "status 404", ""},
        {"/status/500", WebBodyKind::Text, 500, "status 500", ""},
        {"/bytes/1024", WebBodyKind::Text, 200, std::string(kTextLimit, 'x'), ""},
        {"/bytes/1025", WebBodyKind::Text, 0, "", tooLargeText.c_str()},
        {"/chunked/100000", WebBodyKind::Text, 0, "", tooLargeText.c_str()},
        {"/bytes/3000", WebBodyKind::Image, 200, std::string(3000, 'x'), ""},
        {"/chunked/5000", WebBodyKind::Image, 0, "", tooLargePicture.c_str()},
        {"/truncated", WebBodyKind::Text, 0, "", "transfer closed with 90 bytes remaining"},
        {"/redirect/5", WebBodyKind::Text, 200, "arrived", ""},
        {"/redirect/6", WebBodyKind::Text, 0, "", "Maximum (5) redirects followed"},
        {"/loop", WebBodyKind::Text, 0, "", "Maximum (5) redirects followed"},
        {"/to-ftp", WebBodyKind::Text, 0, "", "Protocol \"ftp\" not supported"},
        {"/to-file", WebBodyKind::Text, 0, "", "Protocol \"file\" not supported"},
    };
    for (const Outcome& expected : cases) {
        const WebResponse response = Get(expected.path, expected.kind);
        // An empty expected text needs a branch of its own: searching for it would succeed in
        // whatever error came back.
        if (std::string_view(expected.error).empty()) {
            EXPECT_EQ(response.error, "") << expected.path;
            EXPECT_EQ(response.status, expected.status) << expected.path;
        } else {
            EXPECT_NE(response.error.find(expected.error), std::string::npos)
                << expected.path << ": " << response.error;
        }
        // This holds for failures too: the 10 bytes that /truncated did send must not show up as a
        // body.
        EXPECT_EQ(response.body, expected.body) << expected.path;
    }
    EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(WebClientTest, OnlyWebAndFileAddressesAreFetchedAndOthersFailBeforeAnyConnection) {
    const std::string port = std::to_string(server_.Port());
    // Schemes are named in lower case even when the address has "FTP". The last address gives its
    // path's length, 6, so that the NUL inside it is kept; otherwise it would end at "/te".
    const std::pair<std::string, std::string> refused[] = {
        {"ftp://127.0.0.1:" + port + "/file", "refused a \"ftp\" address"},
        {"gopher://127.0.0.1:" + port + "/", "refused a \"gopher\" address"},
        {"FTP://127.0.0.1:" + port + "/", "refused a \"ftp\" address"},
        {"javascript:alert(1)", "bad web address"},
        {"ldap://127.0.0.1/", "refused a \"ldap\" address"},
        {"127.0.0.1:" + port + "/text", "bad web address"},
        {"http://", "bad web address"},
        {"", "bad web address"},
        {std::string("http://127.0.0.1:") + port + std::string("/te\0xt", 6), "NUL"},
    };
    for (const auto& [url, reason] : refused) {
        WebTransfer transfer = client_.Fetch({url, WebBodyKind::Text});
        // Nothing is pumped between Fetch and this check, so the refusal has to be complete when
        // Fetch returns.
        EXPECT_TRUE(transfer.IsDone()) << url;
        EXPECT_NE(transfer.Get().error.find(reason), std::string::npos)
            << url << ": " << transfer.Get().error;
        EXPECT_EQ(client_.InFlight(), 0u) << url;
    }
    // The counterpart to the refusals: an allowed scheme in upper case is still fetched.
    EXPECT_EQ(FetchAndWait(client_, {"HTTP://127.0.0.1:" + port + "/text"}).status, 200);
}

TEST_F(WebClientTest, AClosedPortAndAStallEndWithTheTransportsText) {
    // Has to live until the fetch is over, since it keeps other programs from taking the port and
    // answering.
    const ClosedPort closed;
    const WebResponse refused =
        FetchAndWait(client_, {"http://127.0.0.1:" + std::to_string(closed.Port()) + "/text"});
    EXPECT_NE(refused.error.find("Couldn't connect to server"), std::string::npos) << refused.error;

    WebLimits impatient = SmallLimits();
    // The test never releases the "stall" answer, so just this timeout can end the transfer, long
    // before PumpUntil's 20 seconds.
    impatient.totalTimeout = std::chrono::milliseconds(200);
    WebClient client(impatient);
    const WebResponse stalled = FetchAndWait(client, {server_.Url("/held/stall")});
    EXPECT_NE(stalled.error.find("timed out"), std::string::npos) << stalled.error;
    EXPECT_EQ(stalled.body, "");
}

TEST_F(WebClientTest, LocalFilesAreReadWithinTheSameLimit) {
    testing_support::TempFolder folder;
    const auto small = folder.Write("settings.txt", R"({"creativeGroup":"a b"})");
    // One byte over the limit for texts, 1025 in all.
    const auto large = folder.Write("large.txt", std::string(kTextLimit + 1, 'y'));

    const WebResponse read = FetchAndWait(client_, {"file://" + small.string()});
    EXPECT_EQ(read.error, "");
    // A file has no HTTP status, so success shows in the empty error and not in a status of 200.
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.body, R"({"creativeGroup":"a b"})");
    EXPECT_NE(FetchAndWait(client_, {"file://" + large.string()}).error.find("larger than"),
              std::string::npos);
    // A file that does not exist has to give an error, not an empty body that looks like success.
    EXPECT_NE(FetchAndWait(client_, {"file://" + (folder.path() / "none.txt").string()}).error, "");
}

// A checkout's folder may be named anything: its file address escapes the name and the file is
// read from the folder as named.
TEST_F(WebClientTest, LocalFilesAreReadFromFoldersWhoseNamesNeedEscaping) {
    testing_support::TempFolder folder;
    for (const char* name : {"my game #1", "100% done", "tab\there?yes", "caf\u00e9 & co"}) {
        SCOPED_TRACE(name);
        // The folder's name is also the file's content, so the body proves that the file came from
        // the folder meant and not from one with a shortened or altered name.
        const auto file = folder.Write(std::filesystem::path(name) / "AppsList.txt", name);
        const std::string address = FileAddress(file);
        EXPECT_EQ(address.find(' '), std::string::npos) << address;
        EXPECT_EQ(address.find('#'), std::string::npos) << address;
        const WebResponse read = FetchAndWait(client_, {address});
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.body, name);
    }
}

TEST_F(WebClientTest, FailuresAreLoggedByHostWithoutTheRestOfTheAddress) {
    const ClosedPort closed;
    // Created before the requests, so that it is there when their failures are logged.
    LogCapture log;
    const std::string secret = "key=s3cr3t";
    const WebResponse refused = FetchAndWait(
        client_, {"http://127.0.0.1:" + std::to_string(closed.Port()) + "/apps?" + secret});
    // The first request fails while connecting and this one is refused before any connection, so
    // both ways of reporting a failure are covered.
    const WebResponse odd = FetchAndWait(client_, {"ftp://127.0.0.1/apps?" + secret});
    EXPECT_NE(refused.error, "");
    EXPECT_NE(odd.error, "");
    EXPECT_TRUE(log.ContainsPart("Web request to 127.0.0.1 failed: "));
    EXPECT_TRUE(log.ContainsPart("Web request not made: refused a \"ftp\" address"));
    // The query must be kept out of the error texts as well as the log, since callers may show or
    // log those themselves.
    for (const std::string& text : {refused.error, odd.error}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

TEST_F(WebClientTest, TransfersRunTogetherAndEachFinishesWhenItsAnswerComes) {
    const std::array<std::string, 4> tags{"a", "b", "c", "d"};
    std::array<WebTransfer, 4> transfers;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // Each request has a tag of its own, so its answer can be released separately.
        transfers[i] = client_.Fetch({server_.Url("/held/" + tags[i])});
    }
    // A client that ran its transfers one after another would get stuck at one arrival, because no
    // answer has been released.
    ASSERT_TRUE(PumpUntil(client_, [&] { return server_.HeldArrivals() == 4; }))
        << "all four requests reach the server before any answer";

    // This order is neither that of the requests nor its reverse, so a transfer that waited for an
    // earlier one would hit the deadline.
    for (const std::size_t next : {3u, 1u, 0u, 2u}) {
        server_.Release(tags[next]);
        ASSERT_TRUE(PumpUntil(client_, [&] { return transfers[next].IsDone(); }));
        EXPECT_EQ(transfers[next].Get().body, "held " + tags[next]);
    }
    EXPECT_EQ(client_.InFlight(), 0u);
}

// Pictures that finish all at once are handed over one frame's share at a time, whole.
TEST(WebClientPumpBudget, LargeBodiesFinishedTogetherAreHandedOverOneAFrame) {
    LoopbackServer server;
    WebLimits limits;
    // A sixteenth of each body: one that exceeds the budget must still be handed over, whole and
    // alone in its pump.
    limits.maxBytesPerPump = 64 * 1024;
    WebClient client(limits);
    // The same 1048576 bytes that the paths below ask for.
    constexpr std::size_t kBytes = 1 << 20;
    std::vector<WebTransfer> transfers;
    for (const char* path : {"/bytes/1048576", "/chunked/1048576", "/bytes/1048576"}) {
        transfers.push_back(client.Fetch({server.Url(path), WebBodyKind::Image}));
    }
    // No frames for a while, so the client's thread most likely finishes all three first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::size_t doneBefore = 0;
    // PumpUntil calls this condition before every pump, so exactly one pump lies between two
    // counts, and the number done may grow by one at most.
    ASSERT_TRUE(PumpUntil(client, [&] {
        const auto done = static_cast<std::size_t>(std::count_if(
            transfers.begin(), transfers.end(), [](const WebTransfer& t) { return t.IsDone(); }));
        EXPECT_LE(done, doneBefore + 1) << "one pump handed over more than one large body";
        doneBefore = done;
        return done == transfers.size();
    }));
    for (const WebTransfer& transfer : transfers) {
        EXPECT_EQ(transfer.Get().error, "");
        EXPECT_EQ(transfer.Get().body, std::string(kBytes, 'x'));
    }
}

TEST(PendingResult, TakingTheResultMovesItOutOnceItIsIn) {
    // The shared state is filled by hand here, so the handle is tested without a client or a
    // server.
    auto state = std::make_shared<WebTransfer::State>();
    WebTransfer transfer(state);
    // Taking too early returns an error but uses nothing up: the same handle still gives the real
    // result below.
    EXPECT_EQ(transfer.Take().error, "no result yet");
    state->result.body = std::string(100, 'x');
    state->done = true;
    EXPECT_EQ(transfer.Take().body.size(), 100U);
    // Take moved the body out of the shared state, so a later Get finds it empty.
    EXPECT_TRUE(transfer.Get().body.empty());
}

TEST_F(WebClientTest, UnfinishedTransfersNotWaitedForAnyMoreStopAtTheNextPump) {
    std::optional<WebTransfer> dropped = client_.Fetch({server_.Url("/held/dropped")});
    WebTransfer cancelled = client_.Fetch({server_.Url("/held/cancelled")});
    // Both requests must have reached the server, so that transfers under way are stopped and not
    // merely queued ones.
    ASSERT_TRUE(PumpUntil(client_, [&] { return server_.HeldArrivals() == 2; }));

    dropped.reset();
    cancelled.Cancel();
    // Cancel ends the handle at once, before the client has been pumped.
    EXPECT_TRUE(cancelled.IsDone());
    EXPECT_NE(cancelled.Get().error, "");
    // One pump is enough to let go of both transfers, although the server is still holding their
    // answers.
    client_.Pump();
    EXPECT_EQ(client_.InFlight(), 0u);

    // Ends the two handlers still waiting in the server before the client is used again.
    server_.ReleaseAll();
    EXPECT_EQ(Get("/text").status, 200) << "the client keeps working";
}

// The client's thread stops and is joined whatever its transfers are doing: waiting for an
// answer, just handed over, or still streaming a large body.
TEST_F(WebClientTest, TransfersStillRunningWhenTheClientGoesEndWithAnError) {
    // The handles are declared outside the client's scope, so their results can be read after it
    // is gone.
    WebTransfer held;
    WebTransfer late;
    std::vector<WebTransfer> streaming;
    {
        WebClient client(SmallLimits());
        held = client.Fetch({server_.Url("/held/orphan")});
        // From here on this transfer is known to be waiting for an answer that is not released
        // while the client lives.
        ASSERT_TRUE(PumpUntil(client, [&] { return server_.HeldArrivals() == 1; }));
        for (int i = 0; i < 4; ++i) {
            streaming.push_back(client.Fetch({server_.Url("/chunked/4000"), WebBodyKind::Image}));
        }
        // Fetched right before the client is destroyed, with no pump in between, so its thread may
        // hardly have seen it.
        late = client.Fetch({server_.Url("/held/late")});
    }
    for (const WebTransfer* transfer : {&held, &late}) {
        ASSERT_TRUE(transfer->IsDone());
        EXPECT_EQ(transfer->Get().error, "the web client was shut down");
    }
    for (const WebTransfer& transfer : streaming) {
        ASSERT_TRUE(transfer.IsDone());
        const WebResponse& response = transfer.Get();
        // 4000 bytes fit the picture limit of 4096, so a stream may finish before the shutdown.
        // Either ending is fine, but part of a body without an error is not.
        EXPECT_TRUE(response.error == "the web client was shut down" ||
                    (response.error.empty() && response.body == std::string(4000, 'x')))
            << response.error;
    }
}

}  // namespace
}  // namespace engine::services::test
