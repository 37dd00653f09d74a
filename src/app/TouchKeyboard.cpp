#include "app/TouchKeyboard.h"

// Only phones have a native keyboard; this build has no phone back end, so none opens.
std::shared_ptr<TouchKeyboard> TouchKeyboard::open(const std::string&, KeyboardKind, bool, bool, bool, bool,
                                                   const std::string&) {
    return nullptr;
}
