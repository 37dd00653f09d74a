#pragma once
#include <cstdint>

#include "app/ScreenBase.h"

// The identity form that the server asks for. Stub: what the server's request needs; the login work
// builds the fields and commands.
class RegistrationScreen : public ScreenBase {
  public:
    // haveName 1 fills the fields with the example texts.
    explicit RegistrationScreen(int8_t haveName) : haveName(haveName) {}
    int8_t haveName;
};
