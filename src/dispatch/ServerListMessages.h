#pragma once
#include <cstdint>

#include "dispatch/MessagePtr.h"

// The server's replacement server list and the monster frame lists.
class ServerListMessages {
  public:
    // Command -29: only sub-command 2, a new server list text, reads on.
    static void messageNotLogin(const MessagePtr& message);
    // The frame lists that end a monster template picture message, kept under the template id.
    static void readMobTemplateImage(const MessagePtr& message, int32_t templateId);

  private:
    static void applyServerList(const MessagePtr& message);
};
