#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/ActionListener.h"
#include "app/Command.h"
#include "app/Scroller.h"

class ClanImage;
class DrawContext;

// The side panel's chooser of a clan icon: a sliding framed list of the offered icons with their
// prices and a preview on my character; Select creates the clan or changes its icon.
class ClanIconDialog : public ActionListener {
  public:
    static constexpr int32_t ACTION_SELECT = 1, ACTION_CLOSE = 2;

    ClanIconDialog();
    // Its commands point at it, so it stays in one place.
    ClanIconDialog(const ClanIconDialog&) = delete;
    ClanIconDialog& operator=(const ClanIconDialog&) = delete;

    int32_t x = 0, y = 0, w = 170, h = 170;
    CommandPtr left, center, right;
    static inline int32_t rowHeight = 24;
    static inline int32_t listTop = 50;
    int32_t count = 0;
    static inline Scroller scroller;
    static inline int32_t slideX = 0, targetX = 0;
    int32_t fraction = 0;
    static inline bool isShown = false;
    static inline std::string clanName;
    static inline int32_t selectedIndex = 0;
    static inline int32_t shownIndex = 0;

    void show();
    void layout();
    void update();
    void updateKey();
    void perform(int32_t action, std::shared_ptr<void> p) override;
    void close();
    void paint(DrawContext& g);

  private:
    void paintList(DrawContext& g);
    void moveSelection(int32_t step);
    // The offered icon at index, or none outside the list.
    static std::shared_ptr<ClanImage> entryAt(int32_t index);
    static std::string priceText(const ClanImage& entry);
};
