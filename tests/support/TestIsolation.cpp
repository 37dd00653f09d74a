/*
 * Surrounds every test with the same static reset. At the start the fresh folders come first, so
 * the reset already runs against them; at the end the reset still runs inside them, and only then
 * do the earlier paths return.
 */
#include "support/TestIsolation.h"

#include "app/Main.h"
#include "platform/Log.h"
#include "platform/SecretKeyStore.h"
#include "platform/TcpSocket.h"
#include "platform/Thread.h"
#include "support/HeadlessHost.h"

namespace testsupport {

void TestIsolation::resetStatics() {
    platform::Thread::setCurrentName(Main::mainThreadName);
    platform::Log::setSink(nullptr);
    // The user's keyring is never touched by a test.
    platform::SecretKeyStore::setFileOnly(true);
    platform::TcpSocket::setLookup(nullptr);
    HeadlessHost::resetClientState();
}

void TestIsolation::OnTestStart(const ::testing::TestInfo&) {
    folders_ = std::make_unique<TempAppFolders>();
    resetStatics();
}

void TestIsolation::OnTestEnd(const ::testing::TestInfo&) {
    resetStatics();
    folders_.reset();
}

}  // namespace testsupport
