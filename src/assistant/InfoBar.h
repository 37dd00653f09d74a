#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

// The information bar. Stub: what Main's set-up uses; its own work completes it.
class InfoBar {
  public:
    std::array<std::array<int, 3>, 3> faceIcons{};
    // Lines added, newest last (the bar's own work shows them).
    std::vector<std::string> infoLines;
    void addInfo(const std::string& text, int32_t /*kind*/) { infoLines.push_back(text); }
    static std::shared_ptr<InfoBar> getInstance();
    // Clears the face icons of the start-up instance.
    static void resetArrays();

  private:
    static inline std::shared_ptr<InfoBar> instance;
};
