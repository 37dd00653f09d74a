#pragma once

// A text input line. Stub: the keyboard flag the client-information request reads; the text field's own
// work completes it.
class TextField {
  public:
    // The device has a full keyboard; never changed.
    static inline bool isQwerty = true;
};
