#include "net/RequestSender.h"

void RequestSender::requestImageByName(const std::string&) {}
