#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Thread.h"
#include "support/TestIsolation.h"

int main(int argc, char** argv) {
    // Tests never need a display or a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The test thread plays the client's main thread, as Main's start names it.
    platform::Thread::setCurrentName("Main");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::TestIsolation);
    return RUN_ALL_TESTS();
}
