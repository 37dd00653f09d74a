#pragma once
#include <cstdint>

// The clan of a character. Stub: only its presence is read (the clan icon dialog); the clan work
// completes it.
class Clan {
  public:
    int32_t id = 0;
};
