/*
 * Declares a screen whose round lives in static members, so open and setResults work without an
 * instance, while the shared instance serves the ScreenBase overrides. open has to start a round,
 * since it resets the state and builds the orbit. update then drives the private step methods, and
 * setResults moves the round on to the reveal.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/ScreenBase.h"
#include "foundation/FrameStrip.h"
#include "foundation/Picture.h"
#include "world/CharMark.h"

// The prize-pick mini-game laid over the play screen: icons circle, the player drops some and
// draws them, and the server's prizes are revealed on the picked icons.
class TouchPadScreen : public ScreenBase {
  public:
    // 175 points at 2 degrees end at 348 degrees. The orbit tables have this size, so a pathIndex
    // must stay between 0 and 174.
    static constexpr int32_t kOrbitPoints = 175;
    static constexpr int32_t kOrbitStep = 2;  // degrees per orbit point
    // The order matters because states are compared with < and >=: the draw can start below
    // STATE_BEAM, and the result frame is painted from STATE_REVEAL on.
    static constexpr int32_t STATE_CIRCLING = 0, STATE_PICKING = 1, STATE_BEAM = 2, STATE_RESULT = 3,
                             STATE_REVEAL = 4, STATE_SHOWN = 5;

    static std::shared_ptr<TouchPadScreen> getInstance();

    static inline std::vector<CharMark> items;
    static inline int8_t state = 0;
    // 1 charges gems; other values charge gold.
    static inline int8_t priceKind = 0;
    static inline int32_t unitPrice = 0, totalPrice = 0, tickets = 0;
    static inline int16_t ticketItemId = 0;
    // -1 in lastPick and selectedButton means none yet.
    static inline int32_t dropY = 0, lastPick = -1, selectedButton = -1;
    static inline int64_t startTime = 0, sendTime = 0;
    static inline bool isBeamOn = false, isResultSent = false;
    static inline std::vector<int16_t> resultIcons;
    static inline int32_t radius = 0, centreX = 360, centreY = 0;
    // cosTable and sinTable hold unsigned distances from the centre; pointX and pointY are the
    // world positions circle reads.
    static inline std::array<int32_t, kOrbitPoints> cosTable{}, sinTable{}, pointX{}, pointY{};
    static inline int32_t charFrameIndex = 0, effectFrameIndex = 0, effectFrame = 0, slideSpeed = 0;
    // The result frame is 40 high, so -40 puts it just above the screen.
    static inline int32_t resultY = -40;
    static inline int32_t buttonY = 0;
    static inline std::array<int32_t, 2> buttonX{};
    static constexpr std::array<int8_t, 21> charFrames{19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19,
                                                       19, 19, 19, 19, 19, 19, 19, 19, 19, 20};
    // Entries 0 to 5 loop while the beam waits, and 6 to 11 play once during the reveal.
    static constexpr std::array<int8_t, 12> effectFrames{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};

    TouchPadScreen();

    static void open(const std::vector<int16_t>& icons, int8_t priceKind, int32_t unitPrice,
                     int16_t ticketItemId);
    static void setResults(const std::vector<int16_t>& icons);
    static void setupOrbit();
    static void buildOrbitTables();
    static void countTickets();
    static int32_t landedIcons();
    static int32_t landedCount();
    static int32_t paidCount();
    static void handleTouch();
    static void pickItem(int32_t i);
    static void pressButton(int32_t b);

    void switchToMe() override;
    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;

    // Frame strips of the beam and the pictures the screen draws; none while missing.
    static inline std::shared_ptr<FrameStrip> beamStrip, sourceStrip, spareStrip;
    static inline PicturePtr leftFace, rightFace, shadowPicture, goldPicture, gemPicture, rubyPicture,
        ticketPicture, slotPicture, slotFocusPicture;

  private:
    static void paintWorld(DrawContext& g);
    static void paintPurse(DrawContext& g);
    static void paintButtons(DrawContext& g);
    static void paintResult(DrawContext& g);
    static void circle();
    static void dropPicked();
    static void flyAway();
    static void reveal();
    static void gatherToMe();
    // Where the result frame stops: a third of half the screen height.
    static int32_t resultTop();
};
