#include "dispatch/CharSubCommands.h"

void CharSubCommands::messageSubCommand(const MessagePtr& /*message*/) {}
