#pragma once
#include <cstdint>

// Named indices into the canvas's key arrays. Only UP and DOWN have users that name them;
// the others keep their position in the set.
class KeyCodes {
  public:
    static inline int32_t KEY_1 = 1;
    static inline int32_t UP = 2;
    static inline int32_t KEY_3 = 3;
    static inline int32_t KEY_4 = 4;
    static inline int32_t KEY_5 = 5;
    static inline int32_t KEY_6 = 6;
    static inline int32_t KEY_7 = 7;
    static inline int32_t DOWN = 8;
    static inline int32_t KEY_9 = 9;
    static inline int32_t KEY_10 = 10;
    static inline int32_t KEY_11 = 11;
    static inline int32_t KEY_12 = 12;
    static inline int32_t KEY_13 = 13;
    static inline int32_t KEY_14 = 14;
    static inline int32_t KEY_15 = 15;
    static inline int32_t KEY_16 = 16;
    static inline int32_t KEY_17 = 17;
    static inline int32_t KEY_18 = 18;
    static inline int32_t KEY_19 = 19;
    static inline int32_t KEY_20 = 20;

    // Desktop only: the twelfth to fifteenth become 15 to 18.
    static void initPcKeys();
};
