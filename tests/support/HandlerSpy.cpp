/*
 * Swaps a static recorder into a command's table slot; as that function carries no object, it
 * finds its spy by command number in a shared list.
 */
#include "support/HandlerSpy.h"

#include <algorithm>

#include "dispatch/CommandTable.h"

namespace testsupport {
namespace {
std::vector<HandlerSpy*>& activeSpies() {
    static std::vector<HandlerSpy*> spies;
    return spies;
}
}  // namespace

HandlerSpy::HandlerSpy(int8_t command, bool ext) : command_(command), ext_(ext) {
    saved_ = slot();
    slot() = &HandlerSpy::record;
    activeSpies().push_back(this);
}

// The list entry must go too, or record could reach a destroyed spy.
HandlerSpy::~HandlerSpy() {
    slot() = saved_;
    auto& spies = activeSpies();
    spies.erase(std::remove(spies.begin(), spies.end(), this), spies.end());
}

MessageHandler& HandlerSpy::slot() {
    return ext_ ? CommandTable::extEntry(command_) : CommandTable::ownEntry(command_);
}

void HandlerSpy::record(const MessagePtr& message) {
    for (HandlerSpy* spy : activeSpies()) {
        if (spy->command_ == message->command) {
            // Counted before anything is read.
            spy->unreadOnEntry_.push_back(message->reader->available());
            return;
        }
    }
}

}  // namespace testsupport
