#include "assistant/AutoAssistant.h"

// The assistant's features come with their own work; until then a tick does nothing.
void AutoAssistant::tick() {}
