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
    // nullptr restores stderr.
    static void setSink(std::function<void(const std::string& level, const std::string& line)> sink);
};

}  // namespace platform
