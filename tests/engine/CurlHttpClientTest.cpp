// The HTTP client opens libcurl on its own thread, at Prepare or at the first request: a prepared client
// delivers, one prepared and dropped while still opening the library ends without a leak or a hang, and
// a refused address fails at once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/CurlHttpClient.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using hexfuse::testing::LocalHttpServer;

bool PollFor(engine::HttpTransfer& transfer, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!transfer.Poll()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(CurlHttpClient, PreparedOrNotItDeliversAndEndsCleanly) {
    for (int i = 0; i < 3; ++i) {
        engine::CurlHttpClient dropped;
        dropped.Prepare();
    }
    LocalHttpServer server;
    for (const bool prepared : {true, false}) {
        SCOPED_TRACE(prepared ? "prepared" : "first request");
        engine::CurlHttpClient client;
        if (prepared)
            client.Prepare();
        const auto transfer = client.Send({"POST", server.Url() + "/a.json", {{"X-Test", "1"}}, "{}"});
        ASSERT_TRUE(PollFor(*transfer, std::chrono::seconds(10)));
        EXPECT_TRUE(transfer->Result().ok) << transfer->Result().error;
        EXPECT_EQ(transfer->Result().status, 200);

        const auto refused = client.Send({"GET", "http://scores.example.com/a.json", {}, ""});
        EXPECT_TRUE(refused->Poll());
        EXPECT_NE(refused->Result().error.find("refused"), std::string::npos) << refused->Result().error;
    }
    EXPECT_EQ(server.Requests().size(), 2u);
}

}  // namespace
