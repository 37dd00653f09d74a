#pragma once

namespace testsupport {

// Puts every static of the assistant back to its value at the client's start.
void resetAssistantState();

}  // namespace testsupport
