#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/Command.h"
#include "foundation/ObjectList.h"

class DrawContext;
class Picture;
class TabPanel;

// The pop-up menu bar: a row of 60-px buttons that slides up from the bottom edge, scrolls sideways with
// inertia, and runs the chosen command once it has slid out again.
class CommandMenu {
  public:
    CommandMenu();
    virtual ~CommandMenu() = default;

    bool isShown = false;
    ObjectList<Command> commands;
    int32_t selected = -1;
    int32_t menuX = 0;
    int32_t menuY = 0;
    int32_t buttonWidth = 60, buttonHeight = 60;
    static inline std::vector<int32_t> buttonY;
    static inline int32_t scrollTarget = 0;
    static inline int32_t scrollX = 0;
    static inline int32_t maxScroll = 0;
    CommandPtr left, right, center;
    static inline std::shared_ptr<Picture> buttonImage, buttonImageSelected;
    bool isFromServer = false;  // a server-sent menu cannot be cancelled
    int32_t frameCount = 0;
    int32_t width = 0;
    int32_t holdTicks = 0;
    int32_t pressX = 0;  // -1000 once a hold or a tap has selected
    std::array<int32_t, 3> pointerHistory{};
    bool isDragging = false;
    bool wasFlinging = false;
    int32_t runCountdown = 0;
    int32_t velocity = 0;
    int32_t scrollRemainder = 0;
    bool isClosing = false;
    bool runAfterClose = false;
    bool isCancelled = false;

    // While set, the menu ignores its soft keys and taps outside it (GameScreen::isInputLocked names it).
    static inline bool isInputLocked = false;

    // Hooks the game's start-up sets (see Main::installHooks); a null hook does nothing.
    // The play screen's transition flash is on: the menu then takes no input and is not painted.
    static inline std::function<bool()> isScreenFlashing;
    // Drops the NPC text bubbles from the map as a menu opens; the other effects stay.
    static inline std::function<void()> onOpen;
    // Closes a side panel's item box.
    static inline std::function<void(const std::shared_ptr<TabPanel>&)> dropPanelBubble;
    // Hands a held pointer to the side panel's item box when it is shown there; true when it took it.
    static inline std::function<bool()> takePanelBubbleTouch;
    // Closes the NPC's bubble when the menu is cancelled.
    static inline std::function<void()> onCancel;

    static void loadImages();
    void open(const ObjectList<Command>& list);
    void openAt(const ObjectList<Command>& list, int32_t x, int32_t y);
    void openFromServer(const ObjectList<Command>& list);
    virtual void update();
    virtual void updateKeys();
    virtual void paint(DrawContext& g);
    void close();
    bool isAnimating() const;
    void runSelected();
    void scrollStep();

  private:
    void slideIn();
    void slideOut();
    bool moveSelection();
    bool takeSoftKeys();
    bool dismissOnTapOutside();
    void handlePointer();
    void release(int32_t px);
    void dropPanelBubbles();
    bool hasEntry(int32_t index) const { return index >= 0 && index < commands.size(); }
};
