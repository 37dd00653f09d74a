#pragma once
#include <memory>

#include "net/NetMessage.h"

// A received message as the handlers get it; shared, so a handler may keep it for later.
using MessagePtr = std::shared_ptr<NetMessage>;
// A message handler: reads its fields from the message's reader and applies them.
using MessageHandler = void (*)(const MessagePtr& message);
