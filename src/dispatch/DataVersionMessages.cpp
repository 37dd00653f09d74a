#include "dispatch/DataVersionMessages.h"

void DataVersionMessages::messageNotMap(const MessagePtr& /*message*/) {}
