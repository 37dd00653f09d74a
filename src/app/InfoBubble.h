#pragma once
#include <cstdint>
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
