#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Command.h"

class ChatBubble;
class Char;
class DrawContext;

// The information bar. Stub: what Main's set-up and the shell use; its own work completes it.
class InfoBar {
  public:
    InfoBar();

    std::array<std::array<int, 3>, 3> faceIcons{};
    // The lines' queue and painter.
    std::shared_ptr<ChatBubble> bubble;
    // While false the bar neither updates nor paints.
    bool isEnabled = true;
    // Offered with a line from another character on touch screens.
    CommandPtr replyCommand;

    static std::shared_ptr<InfoBar> getInstance();
    // Clears the face icons of the start-up instance.
    static void resetArrays();
    // One tick of the bar. Stub: the bar's own work advances its lines.
    void update() {}
    // Paints the bar; the bar's own work draws it.
    void paint(DrawContext&) {}
    // Stub: keeps the lines, newest last, until the bar's own work shows them; a line equal to the last
    // one is skipped.
    void addInfo(const std::string& text, int32_t kind) {
        (void)kind;
        if (lines.empty() || lines.back() != text) lines.push_back(text);
    }
    std::vector<std::string> lines;
    // Stub: keeps the chat lines with their speaker, newest last, until the bar's own work shows them.
    struct ChatLine {
        std::string text;
        std::shared_ptr<Char> speaker;
        bool plain = false;
    };
    std::vector<ChatLine> chatLines;
    void addChatLine(const std::string& text, std::shared_ptr<Char> speaker, bool plain) {
        chatLines.push_back({text, std::move(speaker), plain});
    }
    // Shown now; while shown a map load leaves its anchor (x, y) alone.
    bool isShown = false;
    int32_t x = 0, y = 0;
    // Ticks left of the pressed look after a tap on the bar's bubble.
    int32_t pressTimer = 0;
    // Empties the bubble.
    void hide();

  private:
    static inline std::shared_ptr<InfoBar> instance;
};
