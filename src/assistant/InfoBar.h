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

// A speech bubble beside my character that shows short lines one after another, with a two-frame face,
// and slides out of view when the last line has run out. The play screen holds two: information lines
// (GameScreen::infoBar) and lines other characters send me (GameScreen::chatBar).
class InfoBar {
  public:
    InfoBar();

    // Per planet: face frame 0, face frame 1 and an avatar id (small pictures).
    std::array<std::array<int, 3>, 3> faceIcons{};
    // The lines' queue and painter.
    std::shared_ptr<ChatBubble> bubble;
    int32_t iconFrame = 0;
    int32_t frameCounter = 0;
    int32_t x = 0, y = 0;
    int32_t targetX = 0, targetY = 0;
    // Sixteenths of a pixel carried between easing steps.
    int32_t xRemainder = 0, yRemainder = 0;
    // Four times the distance left at the last easing step.
    int32_t xStep = 0, yStep = 0;
    // Which side of the bubble faces my character: 1 or -1.
    int32_t direction = 0;
    // The last line has run out: the bubble slides away.
    bool isDone = false;
    // While false the bar neither updates nor paints: off from the end of a map load until the play
    // screen is current again, and the information bar while an npc talks.
    bool isEnabled = true;
    // Above 0 it counts down once per update; at 0 the message log opens (a tap on the chat bar's line
    // sets it).
    int32_t openMessagesCountdown = 0;
    // Who sent the last line to the chat bar.
    int32_t speakerId = 0;
    // Offered with a line from another character on touch screens.
    CommandPtr replyCommand;

    // The texts the bar took, newest last, trimmed as its queue is: what the senders of lines read back.
    std::vector<std::string> lines;
    struct ChatLine {
        std::string text;
        std::shared_ptr<Char> speaker;
        bool plain = false;
    };
    std::vector<ChatLine> chatLines;

    static std::shared_ptr<InfoBar> getInstance();
    // Clears the face icons of the start-up instance.
    static void resetArrays();

    // A line of kind 0 shows for its character count, at least 70 updates; a repeat of the newest line
    // is not shown. Some texts start the return to the saved zone.
    void addInfo(const std::string& text, int32_t kind);
    void addChatLine(const std::string& text, std::shared_ptr<Char> speaker, bool plain);
    void update();
    void paint(DrawContext& g);
    // Empties the bubble.
    void hide();

  private:
    bool isChatBar() const;
    void easeTowardsTarget();
    void placeTarget();
    void timeCurrentLine();
    // Drops every line; the bubble starts again empty.
    void resetBubble();
    bool isHidden() const;
    void paintFace(DrawContext& g);

    static inline std::shared_ptr<InfoBar> instance;
};
