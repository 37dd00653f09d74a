#pragma once
#include <string>

// The auto-play assistant: master switch, per-tick step and the records it keeps.
class AutoAssistant {
public:
    static inline bool isEnabled = false;
    // Records that clearAll keeps: the assistant's own settings.
    static bool isKeptRecord(const std::string& name) { return name == "ServerAdd" || name == "DoCanVut"; }
    static void tick();
};
