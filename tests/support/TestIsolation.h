#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "support/TempFolder.h"

namespace testsupport {

// Gives every test fresh data and resource folders and the client's static state as a new run has it, so no
// test reads the player's data or what an earlier test left behind.
class TestIsolation : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

  private:
    static void resetStatics();
    std::unique_ptr<TempAppFolders> folders_;
};

}  // namespace testsupport
