#include "dispatch/ScreenNoticeMessages.h"

void ScreenNoticeMessages::onCommandMinus127(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommandMinus126(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommandMinus125(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommandMinus122(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommandMinus117(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommandMinus116(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommandMinus113(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommandMinus105(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommandMinus103(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommandMinus100(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommandMinus89(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommand93(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommand100(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommand124(const MessagePtr& /*message*/) {}
void ScreenNoticeMessages::onCommand127(const MessagePtr& /*message*/) {}
