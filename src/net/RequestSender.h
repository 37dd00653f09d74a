#pragma once
#include <string>

// Outgoing requests. Stub: the one request the named picture cache sends; the request work
// completes it.
class RequestSender {
  public:
    static void requestImageByName(const std::string& name);
};
