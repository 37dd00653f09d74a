#pragma once
#include <cstdint>
#include <vector>

#include "dispatch/MessagePtr.h"

namespace testsupport {

// Puts a recorder in one command's slot of the second dispatcher (ext) or of the dispatcher's own
// selection for the spy's lifetime, then puts the handler back. For tests of the routing itself; one spy
// per command at a time.
class HandlerSpy {
  public:
    HandlerSpy(int8_t command, bool ext);
    ~HandlerSpy();
    HandlerSpy(const HandlerSpy&) = delete;
    HandlerSpy& operator=(const HandlerSpy&) = delete;

    int32_t calls() const { return static_cast<int32_t>(unreadOnEntry_.size()); }
    // The unread payload bytes each call saw on entry.
    const std::vector<int32_t>& unreadOnEntry() const { return unreadOnEntry_; }

  private:
    static void record(const MessagePtr& message);
    MessageHandler& slot();

    int8_t command_;
    bool ext_;
    MessageHandler saved_;
    std::vector<int32_t> unreadOnEntry_;
};

}  // namespace testsupport
