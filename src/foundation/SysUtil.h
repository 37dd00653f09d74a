#pragma once
#include <cstdint>

class SysUtil {
  public:
    static inline int32_t clientType = 0;
};
