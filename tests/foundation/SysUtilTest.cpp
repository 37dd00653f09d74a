/*
 * Checks number and time formatting, byte conversion, the connection flags and opening the web
 * site. Time is read through platform::Clock, which FixedClock replaces so that remaining times
 * can be stated exactly. The connection flags, the web address and the platform request hook are
 * static, so the tests that change them set them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/SysUtil.h"
#include "platform/App.h"
#include "platform/Clock.h"

namespace {
// A fixed clock for one test.
class FixedClock {
  public:
    explicit FixedClock(int64_t now) {
        platform::Clock::setSource([now] { return now; });
    }
    ~FixedClock() { platform::Clock::setSource(nullptr); }
};
}  // namespace

// The amount is cut, not rounded, to two decimals in k, m or b, and zeros at the end are dropped:
// 1009 gives 1k, 1010 gives 1,01k and 999'999 gives 999,99k. INT64_MIN is included because its
// magnitude does not fit in int64_t.
TEST(SysUtil, FormatShortNumber) {
    struct Case {
        int64_t amount;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {-7, "-7"},
        {999, "999"},
        {1000, "1k"},
        {1009, "1k"},
        {1010, "1,01k"},
        {1050, "1,05k"},
        {1100, "1,1k"},
        {1500, "1,5k"},
        {1230, "1,23k"},
        {-1500, "-1,5k"},
        {-2500, "-2,5k"},
        {12'000, "12k"},
        {999'999, "999,99k"},
        {1'000'000, "1m"},
        {2'340'000, "2,34m"},
        {12'300'000'000, "12,3b"},
        {INT64_MIN, "-9223372036,85b"},
    };
    for (const auto& c : cases) EXPECT_EQ(SysUtil::formatShortNumber(c.amount), c.expected) << c.amount;
}

// The full form shows the two largest units with the second padded to two digits: 3725 s is 1 h 2
// min 5 s, shown as 1h02m. A zero second unit is dropped after hours and days but kept after
// minutes, as in 1m00. Under one second the text is empty.
TEST(SysUtil, FormatTimeLeft) {
    const int64_t now = 1'700'000'000'000;
    FixedClock clock(now);
    EXPECT_EQ(SysUtil::nowMillis(), now);
    struct Case {
        int64_t left;
        const char* full;
        const char* compact;
    } cases[] = {
        {999, "", ""},
        {1000, "01", "1s"},
        {45'500, "45", "45s"},
        {60'000, "1m00", "1m"},
        {125'000, "2m05", "2m"},
        {3'725'000, "1h02m", "1h"},
        {7'200'000, "2h", "2h"},
        {86'400'000, "1d", "1d"},
        {90'061'000, "1d01h", "1d"},
        {2 * 86'400'000 + 14 * 3'600'000, "2d14h", "2d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SysUtil::formatTimeLeft(now + c.left, 0, false, false), c.full) << c.left;
        EXPECT_EQ(SysUtil::formatTimeLeft(now + c.left, 0, false, true), c.compact) << c.left;
    }
    EXPECT_EQ(SysUtil::formatTimeLeft(now + 125'000, 0, true, false), "125");
    // The extra seconds count before the comparison.
    EXPECT_EQ(SysUtil::formatTimeLeft(now - 500, 2, false, false), "01");
    // With the latest possible deadline the result must still be a day count, so the calculation
    // may not overflow.
    EXPECT_EQ(SysUtil::formatTimeLeft(INT64_MAX, 0, false, true),
              std::to_string((INT64_MAX - now) / 86'400'000) + "d");
}

TEST(SysUtil, ConnectionCallbacksRaiseTheDispatcherFlags) {
    MessageDispatcher::isConnectFailPending = false;
    MessageDispatcher::isConnectOKPending = false;
    MessageDispatcher::isDisconnectedPending = false;
    SysUtil::setMessageFlagA();
    EXPECT_TRUE(MessageDispatcher::isConnectFailPending);
    EXPECT_FALSE(MessageDispatcher::isConnectOKPending);
    SysUtil::setMessageFlagB();
    EXPECT_TRUE(MessageDispatcher::isConnectOKPending);
    EXPECT_FALSE(MessageDispatcher::isDisconnectedPending);
    SysUtil::setMessageFlagC();
    EXPECT_TRUE(MessageDispatcher::isDisconnectedPending);
    MessageDispatcher::isConnectFailPending = false;
    MessageDispatcher::isConnectOKPending = false;
    MessageDispatcher::isDisconnectedPending = false;
}

TEST(SysUtil, ToSBytes) {
    EXPECT_TRUE(SysUtil::toSBytes({}).empty());
    // Values above 127 wrap by 256: 200 - 256 = -56 and 255 - 256 = -1.
    EXPECT_EQ(SysUtil::toSBytes({200, 0, 255}), (std::vector<int8_t>{-56, 0, -1}));
}

TEST(SysUtil, OpenWebSiteOpensOnlyAPlainWebAddress) {
    std::vector<std::string> opened;
    // The hook captures the local list by reference, so it must be cleared before this function
    // returns.
    GameApp::onPlatformRequest = [&](const std::string& url) { opened.push_back(url); };
    const std::string saved = SysUtil::webSite;
    SysUtil::openWebSite();
    ASSERT_EQ(opened, std::vector<std::string>{saved});
    EXPECT_TRUE(platform::App::isWebAddress(saved));
    SysUtil::webSite = "file:///etc/passwd";
    SysUtil::openWebSite();
    // The count stays at 1 because the file address is refused without a call to the hook.
    EXPECT_EQ(opened.size(), 1u);
    SysUtil::webSite = saved;
    GameApp::onPlatformRequest = nullptr;
}
