/*
 * Passes a keyboard request unchanged to the opener the platform installed, and returns null when
 * none is set.
 */
#include "app/TouchKeyboard.h"

std::shared_ptr<TouchKeyboard> TouchKeyboard::open(const std::string& text, KeyboardKind kind,
                                                   bool autocorrection, bool multiline, bool secure,
                                                   bool alert, const std::string& placeholder) {
    if (!opener) return nullptr;
    return opener(text, kind, autocorrection, multiline, secure, alert, placeholder);
}
