#include "dispatch/MapEntryMessages.h"

void MapEntryMessages::onCommandMinus32(const MessagePtr& /*message*/) {}
void MapEntryMessages::onCommandMinus31(const MessagePtr& /*message*/) {}
void MapEntryMessages::onCommandMinus24(const MessagePtr& /*message*/) {}
void MapEntryMessages::onCommandMinus22(const MessagePtr& /*message*/) {}
