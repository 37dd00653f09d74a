#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class ChatBubble;
class DrawContext;

// The small animated companion that floats beside a character (Char::follower).
class ChatPopup {
  public:
    explicit ChatPopup(int16_t imageId);

    int16_t imageId;
    std::vector<int32_t> frames{0, 1, 2, 1};
    int32_t frameIndex = 0;
    int32_t frame = 0;
    int32_t frameSetCount = -1;
    int32_t frameW = 0, frameH = 0;
    int32_t x = 0, y = 0;
    int32_t targetX = 0, targetY = 0;
    int32_t direction = 1;
    int32_t fractionX = 0, fractionY = 0;
    std::shared_ptr<ChatBubble> bubble;

    // A count of at least 1 with no frames is ignored like a count of 0.
    void setItems(int32_t count, std::vector<int32_t> newFrames, int32_t w, int32_t h);
    void update();
    void ease();
    void paint(DrawContext& g);
    // Effect 60 once where the sprite is drawn; shown just before the companion is dropped.
    void paintArrow();

  private:
    // The 1-pixel bob of the default frames, on half of every ten canvas ticks.
    int32_t bob() const;
    static void easeAxis(int32_t& position, int32_t target, int32_t& fraction);
};
