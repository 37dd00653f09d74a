/*
 * Sends each line to the sink if one is set, otherwise to stderr, with one mutex guarding the
 * sink, the output and the set of lines already warned about.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace platform {
namespace {
std::mutex logMutex;
std::function<void(const std::string&, const std::string&)> logSink;
std::unordered_set<std::string> linesWritten;  // of warningOnce

void write(const char* level, const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    if (logSink) {
        // The sink runs with the mutex held, so it must not log or call setSink() itself: the lock
        // is not recursive.
        logSink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", level, line.c_str());
}
}  // namespace

void Log::info(const std::string& line) { write("info", line); }
void Log::warning(const std::string& line) { write("warning", line); }
void Log::error(const std::string& line) { write("error", line); }

void Log::warningOnce(const std::string& line) {
    {
        // The inner block releases the mutex before write() takes it again; holding it across that
        // call would deadlock.
        std::lock_guard<std::mutex> lock(logMutex);
        if (!linesWritten.insert(line).second) return;
    }
    write("warning", line);
}

void Log::setSink(std::function<void(const std::string&, const std::string&)> sink) {
    // Waits for a line being written, so the old sink is not called again once this returns.
    std::lock_guard<std::mutex> lock(logMutex);
    logSink = std::move(sink);
}

}  // namespace platform
