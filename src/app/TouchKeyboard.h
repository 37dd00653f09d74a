#pragma once
#include <functional>
#include <memory>
#include <string>

// The phone's on-screen keyboard. The desktop has none: open gives none there.
class TouchKeyboard {
  public:
    enum class KeyboardKind { Default = 0, ASCIICapable = 1, NumberPad = 2 };
    using Opener = std::function<std::shared_ptr<TouchKeyboard>(
        const std::string& text, KeyboardKind kind, bool autocorrection, bool multiline, bool secure,
        bool alert, const std::string& placeholder)>;

    // Whether a keyboard is up.
    static inline bool isVisible = false;
    // The platform's keyboard, when it has one; empty on the desktop.
    static inline Opener opener;

    // The handle through which the caller reads the typed text and the state.
    std::string text;
    bool done = false;

    static std::shared_ptr<TouchKeyboard> open(const std::string& text, KeyboardKind kind,
                                               bool autocorrection, bool multiline, bool secure, bool alert,
                                               const std::string& placeholder);
};
