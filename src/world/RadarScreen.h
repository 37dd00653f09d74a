/*
 * Declares the card screen's state, split between static data, such as the lists, page ids and
 * pictures, and the instance's own slot, page and selected card. update prepares selectedCard and
 * the bar sizes, updateKey changes the selection, and the paint methods read the result.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "app/ScreenBase.h"
#include "foundation/ObjectList.h"
#include "foundation/Picture.h"
#include "world/RadarCard.h"

class FrameStrip;

// The collection of cards over the running game: five slots a page, the selected card's preview,
// level, progress, rarity and options, and the buttons to switch lists, use a card and go back.
class RadarScreen : public ScreenBase {
  public:
    static constexpr int32_t slotsPerPage = 5;
    // x and y from the panel's corner, read by both painting and touch, so a slot moved here stays
    // touchable where it is drawn.
    static constexpr std::array<std::array<int32_t, 2>, 5> slotOffsets{
        {{25, 137}, {57, 157}, {86, 117}, {115, 157}, {147, 137}}};

    static inline std::shared_ptr<RadarScreen> instance;
    static inline bool showAll = true;
    static inline ObjectList<RadarCard> allCards;
    static inline ObjectList<RadarCard> usedCards;
    static inline int32_t ownedCount = 0, totalCount = 0;
    // Ids of the cards on the current page, -1 for an empty slot.
    static inline std::array<int32_t, 5> pageCardIds{-1, -1, -1, -1, -1};
    static inline int32_t infoScroll = 0;
    // Visible height of the info text, growing from 0 to 80.
    static inline int32_t infoHeight = 0;
    static inline std::array<int32_t, 3> buttonPress{};
    static inline std::shared_ptr<FrameStrip> sparkleStrip;
    // "/radar/<n>.png", each looked for once.
    static inline std::array<PicturePtr, 24> pictures{};
    // Marks failed loads too, so a missing picture is not looked for at each paint.
    static inline std::array<bool, 24> picturesTried{};

    int32_t selectedSlot = 0;
    // Counts from 1: page 2 starts at list place 5.
    int32_t page = 1;
    int32_t pageCount = 0;
    RadarCardPtr selectedCard;
    // Zero or negative, as it lifts the chosen slot.
    int32_t bounce = 0;
    int32_t progressHeight = 0;
    int32_t collectionWidth = 0;
    std::array<int32_t, 2> arrowPress{};
    int32_t lastDragY = 0;

    static int32_t panelX();
    static int32_t panelY();
    static int32_t infoX() { return panelX() + 119; }
    static int32_t infoY() { return panelY() + 29; }

    static std::shared_ptr<RadarScreen> getInstance();
    void switchToMe() override;
    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;

    void setCards(const ObjectList<RadarCard>& list, int32_t owned, int32_t total);
    static void setCounts(int32_t owned, int32_t total);
    static void refreshUsed();
    // Refers to the static list itself, so its address can be handed to RadarCard::findById.
    const ObjectList<RadarCard>& shownList() const { return showAll ? allCards : usedCards; }
    void fillPage();
    void act(int32_t action);
    void stepSelection(bool left);
    void stepPage(bool next);

  private:
    void countPages();
    void scrollInfo(int32_t delta);
    void handleTouch();
    void touchSlots();
    void touchArrows();
    void touchButtons();
    static PicturePtr picture(int32_t number);
    void paintPanel(DrawContext& g);
    void paintSelectedCard(DrawContext& g);
    void paintInfo(DrawContext& g);
    void paintArrows(DrawContext& g);
    void paintSlots(DrawContext& g);
    void paintSlot(DrawContext& g, int32_t slot);
};
