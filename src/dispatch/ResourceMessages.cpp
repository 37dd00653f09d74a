#include "dispatch/ResourceMessages.h"

void ResourceMessages::onCommandMinus93(const MessagePtr& /*message*/) {}
void ResourceMessages::onCommandMinus87(const MessagePtr& /*message*/) {}
void ResourceMessages::onCommandMinus82(const MessagePtr& /*message*/) {}
void ResourceMessages::onCommandMinus77(const MessagePtr& /*message*/) {}
void ResourceMessages::onCommandMinus74(const MessagePtr& /*message*/) {}
void ResourceMessages::onCommandMinus67(const MessagePtr& /*message*/) {}
void ResourceMessages::onCommandMinus66(const MessagePtr& /*message*/) {}
void ResourceMessages::onCommandMinus63(const MessagePtr& /*message*/) {}
void ResourceMessages::onCommandMinus62(const MessagePtr& /*message*/) {}
