#pragma once
#include <functional>
#include <string>

namespace platform {

// The platform log (stderr by default). Tests capture lines through a sink.
class Log {
public:
    static void info(const std::string& line);
    static void warning(const std::string& line);
    static void error(const std::string& line);
    // A warning that is written the first time only, however often the same line comes (a missing file
    // asked for on every frame).
    static void warningOnce(const std::string& line);
    // nullptr restores stderr.
    static void setSink(std::function<void(const std::string& level, const std::string& line)> sink);
};

}  // namespace platform
