#include "dispatch/TaskMessages.h"

void TaskMessages::onCommand40(const MessagePtr& /*message*/) {}
void TaskMessages::onCommand41(const MessagePtr& /*message*/) {}
void TaskMessages::onCommand43(const MessagePtr& /*message*/) {}
void TaskMessages::onCommand96(const MessagePtr& /*message*/) {}
void TaskMessages::onCommand97(const MessagePtr& /*message*/) {}
