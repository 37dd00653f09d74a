#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Command.h"
#include "foundation/ObjectList.h"

class DrawContext;
class Picture;

// A small translucent box of centred lines standing over a map exit or an NPC; also the shared
// popup-frame painter of the shell's boxes.
class InfoBubble {
  public:
    InfoBubble(const std::string& info, int32_t x, int32_t y);

    int32_t textWidth = 100;
    std::vector<std::string> lines;
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool autoShow = false;
    int32_t showCount = 0;
    int32_t pressTimer = 0;
    CommandPtr command;
    bool isShown = true;
    bool isHidden = false;

    static inline ObjectList<InfoBubble> bubbles;
    static inline std::shared_ptr<Picture> cornerPicture, popupPicture, popupPicture2;

    // Hooks the game's start-up sets (see Main::installHooks).
    // The current map's width in pixels, inside which a box is kept; none gives 0.
    static inline std::function<int32_t()> mapWidth;
    // The box lies out of the player's sight; none keeps every box in sight.
    static inline std::function<bool(const InfoBubble&)> isOutOfSight;
    // Shows an auto-shown box when the guide wants it; none leaves it as it is.
    static inline std::function<void(InfoBubble&)> onAutoShow;

    void setLines(const std::vector<std::string>& newLines, int32_t anchorX, int32_t anchorY);
    void update();
    void paint(DrawContext& g);

    static void add(std::shared_ptr<InfoBubble> bubble);
    static void updateAll();
    static void paintAll(DrawContext& g);
    static void loadImages();
    static void paintPopupFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour,
                                bool framed);

  private:
    void placeBox(int32_t anchorX, int32_t anchorY, int32_t boxW);
    void updateVisibility();
    void updateAutoShow();
};
using InfoBubblePtr = std::shared_ptr<InfoBubble>;
