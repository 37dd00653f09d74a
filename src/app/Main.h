#pragma once
#include <string>

// The client's driver: start, tick, GUI event, pause and quit calls of the host.
class Main {
public:
    // Name of the main thread; the record store, sound player, sessions and text field compare with it.
    static inline std::string mainThreadName = "Main";
};
