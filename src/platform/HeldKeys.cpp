/*
 * Keeps one atomic flag for each key code from 1 to 127; other codes are ignored when set and read
 * as not held.
 */
#include "platform/HeldKeys.h"

namespace platform {

namespace {
bool inTable(Key key) {
    return static_cast<int32_t>(key) > 0 && static_cast<int32_t>(key) < 128;
}
}  // namespace

bool HeldKeys::isHeld(Key key) {
    return inTable(key) && held_[static_cast<size_t>(key)].load(std::memory_order_relaxed);
}

void HeldKeys::releaseAll() {
    // Flags are cleared one by one, so another thread may briefly see some still held.
    for (auto& held : held_) held.store(false, std::memory_order_relaxed);
}

void HeldKeys::set(Key key, bool held) {
    if (inTable(key)) held_[static_cast<size_t>(key)].store(held, std::memory_order_relaxed);
}

}  // namespace platform
