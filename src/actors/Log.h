#pragma once
#include <string>

// The game's own log calls. They write nothing, so no text the game builds is shown or stored.
class Log {
  public:
    static void print(const std::string&) {}
    static void logError(const std::string&) {}
    static void printAlt(const std::string&) {}
};
