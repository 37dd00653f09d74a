#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/EffectBase.h"
#include "app/ActionListener.h"
#include "app/Command.h"
#include "app/MainCanvas.h"

class BitmapFont;
class DrawContext;
class Npc;
class Picture;
class Scroller;

// The client's text box: NPC talk in pages, the scrolled notice, plain bubbles, and a box that the side
// panel and the radar fill and paint themselves.
class NpcTextBubble : public EffectBase,
                      public ActionListener,
                      public std::enable_shared_from_this<NpcTextBubble> {
  public:
    using Ptr = std::shared_ptr<NpcTextBubble>;

    // Box width without its 2-pixel rim.
    int32_t width = 100;
    int32_t timeout = 0;
    int32_t slide = 0;
    std::vector<std::string> lines;
    int32_t x = 0, y = 0, height = 0;
    int32_t maxScroll = 0;
    std::shared_ptr<Npc> npc;
    int32_t page = 0;
    std::shared_ptr<const std::vector<std::string>> pages;
    CommandPtr centreCommand, leftCommand, rightCommand;
    int8_t starCount = 0, filledStars = 0;
    int32_t rowOneStars = 0, rowTwoStars = 0, rowTwoFilled = 0;
    std::shared_ptr<Picture> starPicture;
    int32_t countdown = 0;
    int32_t lift = 0;
    int32_t iconId = 0;
    bool scrollable = false;
    int32_t dragLastY = 0;
    // The panel's item box is shown; the command menu tests a held pointer against it.
    bool isShown = false;

    static inline Ptr& talk = MainCanvas::npcTalk;
    static inline Ptr notice;
    static inline std::shared_ptr<Scroller> noticeScroller;
    static inline std::string pendingText;
    static inline std::shared_ptr<Npc> pendingNpc;
    static inline bool guideTalk = false;
    static inline int32_t inputLock = 0;
    static inline int32_t starSplit = 7;
    static inline int32_t scrollOffset = 0;
    static inline int64_t nowMillis = 0, lastSecondMillis = 0;
    // Empty, filled and eighth-star pictures, loaded on the first star paint.
    static inline std::array<std::shared_ptr<Picture>, 3> starPictures{};

    static Ptr show(const std::string& text, int32_t timeout, std::shared_ptr<Npc> npc);
    static Ptr showWithIcon(const std::string& text, int32_t timeout, std::shared_ptr<Npc> npc,
                            int32_t iconId);
    static void showTalk(const std::string& text, int32_t timeout, std::shared_ptr<Npc> npc);
    static void showNotice(const std::string& text, int32_t timeout, std::shared_ptr<Npc> npc);
    static void queueTalk(const std::string& text, std::shared_ptr<Npc> npc);
    // The bubbles made by show, wherever they are in the two effect lists.
    static bool isTextBubble(const EffectBasePtr& effect);
    // Takes the text bubbles out of both effect lists, as a menu opens; the other effects stay.
    static void dropTextBubbles();
    // Hands a pointer held on the side panel's shown item box to it; true when the box took it.
    static bool takeHeldPointer(const Ptr& bubble);
    // Forgets the open boxes and their shared state.
    static void reset();

    void update() override;
    void paint(DrawContext& g) override;
    void perform(int32_t action, std::shared_ptr<void> p) override;
    virtual void updateKey();
    void paintLines(DrawContext& g, int32_t yOffset);
    void scrollBy(int32_t n);
    // The scrollable form's keys: down and up scroll a line; with passAtEnds a key that cannot scroll
    // any further in its direction is left for others.
    void scrollByKeys(bool passAtEnds);
    // The scrollable form's drag while the pointer is held in its column; true while it is.
    bool dragScroll();

    // Font of a colour code on the white box and on a dark ground.
    static std::shared_ptr<BitmapFont> boxFont(int32_t code);
    static std::shared_ptr<BitmapFont> darkFont(int32_t code);

  private:
    // How each line is drawn: font column, first line's y, separator colour and width cut.
    struct LineStyle {
        bool dark;
        int32_t top;
        int32_t ruleColour, ruleCut;
    };
    void drawLines(DrawContext& g, const LineStyle& style);
    void drawLine(DrawContext& g, const std::string& line, int32_t textY, int32_t& colour,
                  const LineStyle& style);
    void drawCountdown(DrawContext& g, int32_t seconds, const std::string& text, int32_t textY,
                       int32_t colour, const LineStyle& style);
    void paintStars(DrawContext& g);
    void paintStarRow(DrawContext& g, int32_t count, int32_t filled, int32_t firstIndex, int32_t rowY);
    void paintSoftKeys(DrawContext& g);
    void place();
    void removeFromLists();
    void nextPage();
    void closeNotice();
    static bool isRedirected(const std::string& text);
    static void restartGuideSpeech(bool everyForever);
};
using NpcTextBubblePtr = NpcTextBubble::Ptr;
