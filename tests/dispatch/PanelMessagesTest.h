#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorState.h"
#include "dispatch/PanelMessagesState.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"
#include "support/PanelRecorder.h"

namespace dispatchtest {

using Names = std::vector<std::string>;

// A started client whose panel messages are delivered directly, with the panel's stub calls recorded.
class PanelMessagesTest : public ::testing::Test {
  protected:
    testsupport::DispatchClient client;
    actortest::ActorState state;
    PanelMessagesState panelState;
    testsupport::PanelRecorder recorder;
    const std::shared_ptr<TabPanel>& panel = MainCanvas::panel;
};

}  // namespace dispatchtest
