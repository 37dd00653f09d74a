/*
 * Raises connection events for two sessions and checks that taking one session's events leaves the
 * other's pending. The static flags are shared by all tests in the process, so both sessions are
 * drained before anything is raised.
 */
#include <gtest/gtest.h>

#include "dispatch/MessageDispatcher.h"

TEST(MessageDispatcher, KeepsConnectionEventsPerSession) {
    // Events an earlier test's session left pending are not this test's.
    MessageDispatcher::takeConnectionEvents(true);
    MessageDispatcher::takeConnectionEvents(false);
    auto dispatcher = MessageDispatcher::getInstance();
    dispatcher->onConnectOK(true);
    dispatcher->onConnectionFail(false);
    // The flag follows the session of the latest event, here the second one, while the pending
    // flags cover both sessions.
    EXPECT_FALSE(MessageDispatcher::isMainSession);
    EXPECT_TRUE(MessageDispatcher::isConnectOKPending);
    EXPECT_TRUE(MessageDispatcher::isConnectFailPending);

    const auto main = MessageDispatcher::takeConnectionEvents(true);
    EXPECT_TRUE(main.connectOK);
    EXPECT_FALSE(main.connectFail);
    EXPECT_FALSE(main.disconnected);
    EXPECT_FALSE(MessageDispatcher::isConnectOKPending);
    // Only the main session was taken, so a failure raised with false has to survive.
    EXPECT_TRUE(MessageDispatcher::isConnectFailPending) << "the second session's failure is still pending";

    const auto second = MessageDispatcher::takeConnectionEvents(false);
    EXPECT_FALSE(second.connectOK);
    EXPECT_TRUE(second.connectFail);
    EXPECT_FALSE(MessageDispatcher::isConnectFailPending);

    dispatcher->onDisconnected(true);
    EXPECT_TRUE(MessageDispatcher::takeConnectionEvents(true).disconnected);
    EXPECT_FALSE(MessageDispatcher::takeConnectionEvents(true).disconnected) << "taking clears the event";
    EXPECT_FALSE(MessageDispatcher::isDisconnectedPending);
}
