#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DrawContext;

// The information bar. Stub: what Main's set-up uses; its own work completes it.
class InfoBar {
  public:
    std::array<std::array<int, 3>, 3> faceIcons{};
    static std::shared_ptr<InfoBar> getInstance();
    // Clears the face icons of the start-up instance.
    static void resetArrays();
    // Paints the bar; the bar's own work draws it.
    void paint(DrawContext&) {}
    // Stub: keeps the lines, newest last, until the bar's own work shows them.
    void addInfo(const std::string& text, int32_t kind) { (void)kind, lines.push_back(text); }
    std::vector<std::string> lines;
    bool isShown = false;

  private:
    static inline std::shared_ptr<InfoBar> instance;
};
