#pragma once
#include <cstdint>
#include <string>

// One entry of a named-picture version list. Stub: the entry fields the request sender reads; the list's
// own work completes it.
class ImageSourceList {
  public:
    ImageSourceList(std::string id, int8_t version) : id(std::move(id)), version(version) {}

    std::string id;
    int8_t version = 0;
};
