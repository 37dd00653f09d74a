#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "app/ScreenBase.h"
#include "foundation/Picture.h"
#include "foundation/ScreenMetrics.h"
#include "foundation/SoundPlayer.h"
#include "foundation/SysUtil.h"
#include "net/ClientInfo.h"

class CommandMenu;
class ServerSelectScreen;
class RegistrationScreen;
class Dialog;
class MessageDialog;
class NpcTextBubble;
class TextPopup;
class DrawContext;
class TabPanel;

// The hub of the user interface: current screen, dialog, menu and panels, the input state and the
// shared timers. Its update routes input to the topmost receiver; its paint draws in a fixed order.
class MainCanvas : public ActionListener {
  public:
    MainCanvas();

    static inline std::weak_ptr<MainCanvas> instance;
    static inline int32_t& w = ScreenMetrics::canvasW;
    static inline int32_t& h = ScreenMetrics::canvasH;
    static inline int32_t hw = 0, hh = 0;
    static inline ScreenPtr currentScreen;
    static inline std::shared_ptr<Dialog> currentDialog;
    static inline std::shared_ptr<CommandMenu> menu;
    static inline std::shared_ptr<TabPanel> panel, panel2;
    static inline std::shared_ptr<MessageDialog> messageDialog;
    static inline std::shared_ptr<TextPopup> inputPopup;
    static inline ScreenPtr loginScreen;
    static inline std::shared_ptr<ServerSelectScreen> serverSelectScreen;
    // The identity form the server asks for; made once and reused.
    static inline std::shared_ptr<RegistrationScreen> registrationScreen;
    // The NPC's open talk box: the storage behind NpcTextBubble::talk, so that the shell's widgets test or
    // drop it without reaching up.
    static inline std::shared_ptr<NpcTextBubble> npcTalk;
    static inline bool& isTouch = ClientInfo::isTouch;
    static inline bool isMediumScreen = false, isSmallScreen = false;
    static inline bool isLowGraphic = false, isLoadingMap = false;
    // The age mark is drawn over the start screens.
    static inline bool isAgeMarkShown = false;
    // Sound on; stored as the record "isPlaySound". Read by the sound player from any thread.
    static inline std::atomic<bool>& isPlaySound = SoundPlayer::isSoundOn;
    static inline bool isPanel2Focused = false;
    // Canvas updates counted from 0, wrapping to 0 after 10000.
    static inline int32_t& gameTick = SysUtil::canvasTick;
    static inline int64_t& timeNow = SysUtil::canvasTime;
    static inline bool isShortPulse = false, isLongPulse = false;
    static inline int64_t lastShortPulse = 0, lastLongPulse = 0;
    static inline int32_t countdown = 0;

    static inline std::array<bool, 30> isKeyPressed{};
    static inline std::array<bool, 30> isKeyHold{};
    static inline int32_t px = 0, py = 0, pxPress = 0, pyPress = 0, pxMouse = 0, pyMouse = 0;
    static inline bool isPointerDown = false, isPointerClick = false, isPointerJustRelease = false,
                       isPointerMove = false, isPointerDownEvent = false;
    static inline int64_t lastInputTime = 0;
    static inline int32_t lastChar = 0;
    // From each new connection of the main session until the server answers its login: the
    // assistant sends no play requests on a session that is not logged in.
    static inline bool isAwaitingLogin = false;
    struct Point {
        int32_t x, y;
    };
    static inline std::array<Point, 4> pointerTrail{};
    static inline int32_t pointerTrailIndex = 0;

    // A reset to the server selection screen is due at the next update.
    bool isResetPending = false;

    // Test hook: sees each connection reaction as (event, isMain), event being "connectOK",
    // "disconnected" or "connectFail".
    static inline std::function<void(const std::string&, bool)> onConnectionEvent;

    // Test hook: sees every picture path the canvas's loader is asked for.
    static inline std::function<void(const std::string&)> onLoadImage;

    void init();
    void start() {}
    void update();
    void paint(DrawContext& g);
    void perform(int32_t action, std::shared_ptr<void> p) override;

    static void pointerPressed(int32_t x, int32_t y);
    static void pointerDragged(int32_t x, int32_t y);
    static void pointerReleased(int32_t x, int32_t y);
    static void pointerMove(int32_t x, int32_t y);
    static void scrollWheel(int32_t delta);
    static void keyPressed(int32_t keyCode);
    static void keyReleased(int32_t keyCode);

    static bool isPointerHoldIn(int32_t x, int32_t y, int32_t w, int32_t h);
    static bool isPointerHoldInRect(int32_t x, int32_t y, int32_t w, int32_t h) {
        return isPointerHoldIn(x, y, w, h);
    }
    static bool isMouseOver(int32_t x, int32_t y, int32_t w, int32_t h);
    static void clearKeyPressed();
    static void clearKeyHold();
    static void clearPointerEvents();
    static bool isBlockingWait();
    static void resetTranslate(DrawContext& g);

    // Dialog helpers, connection reactions and the reset back to the start screens.
    // On the play screen or in the assistant's automatic mode, texts of waits and shortages go to the
    // information bar instead of a dialog.
    static void startOKDialog(const std::string& text);
    static void startOKDialogAction(const std::string& text, int32_t action, std::shared_ptr<void> p);
    static void startCancelDialog(const std::string& text);
    static void startCancelDialogWithId(const std::string& text, int32_t flag) {
        (void)flag, startCancelDialog(text);
    }
    static void startYesNoDialogAction(const std::string& text, int32_t yesAction, std::shared_ptr<void> yesP,
                                       int32_t noAction, std::shared_ptr<void> noP);
    // The message dialog with the given commands as left and right.
    static void startYesNoDialog(const std::string& text, CommandPtr yes, CommandPtr no);
    static void endDialog();
    // Closes the on-screen keyboard.
    static void hideKeyboard();
    // Forgets the pointer's press, click, release and move, and the play screen's pressed slot and drag.
    static void resetInputState();
    // Closes the on-screen keyboard and shows the wait overlay.
    static void beginLoading();
    // Frame Main.f of the spinner strip, centred on (x, y).
    static void paintLoadingIcon(int32_t x, int32_t y, DrawContext& g);
    void onConnectOK(bool isMain);
    void onDisconnected(bool isMain);
    void onConnectFail(bool isMain);
    // Clears the play state, closes both sessions and shows `screen`. Each step is guarded on its own, so
    // that one failing step cannot leave the sessions open.
    void doResetToLoginScr(const ScreenPtr& screen);
    // Starts the assistant's reconnect task unless one is running.
    static void startRelogin();
    // The prompts whose supplied command takes a private password: their text is masked.
    static bool isPrivatePasswordAction(int32_t action) { return action == 888361 || action == 88839; }

    // The canvas's own drawing context, with which paint draws.
    std::shared_ptr<DrawContext> g;
    // Packaged picture of the zoom level's folder; null when it is missing.
    static PicturePtr loadImage(const std::string& path);
    static inline std::array<PicturePtr, 3> borderImages{};
    static inline PicturePtr eraseImage;  // the text field's erase mark; the canvas's set-up loads it
    static inline std::array<PicturePtr, 7> blueImages{}, violetImages{};
    // A vertical strip of 16 x 16 frames, frame Main::f drawn.
    static inline PicturePtr spinnerImage;
    // Dust puffs: by slot (0, 1) and frame (0..4).
    static inline std::array<std::array<PicturePtr, 5>, 2> dustImages{};
    // Per slot; frame -1 is free. Empty in low graphics, where dust does nothing.
    std::vector<int32_t> dustX, dustY, dustFrame;
    static inline ScreenPtr commandListScreen;

    // The black screen with the logo, the spinner and the wait text.
    static void paintWaitOverlay(DrawContext& g);
    // The text bubbles of the world effects other than the talk and the notice.
    static void paintOtherTextBubbles(DrawContext& g);
    // The age mark, loaded on its first paint.
    static inline PicturePtr ageMarkImage;
    // While the age mark is shown: at (5, 5) over the start screens, at (5, 20) over the world map.
    static void paintAgeMark(DrawContext& g);
    // Starts a puff in slot 0 for dir 1, else slot 1; false while that slot is busy.
    bool startDust(int32_t dir, int32_t x, int32_t y);
    void updateDust();
    // The point lies in the play screen's camera, with 30 extra units below it.
    static bool isInCamera(int32_t x, int32_t y);
    // Connects the second session to GameApp.host2:port2 unless it is connected.
    static void connectSecondSession();

    // Connects the main session to GameApp.host:port unless it is connected or connecting.
    static void connect();
    static std::string getPlatformInfo() { return "Pc platform xxx"; }
    // The message dispatcher asks whether the canvas takes messages; it always does.
    static bool isAvailable() { return true; }

  private:
    void checkStoredVersions();
    void updateTimers();
    void routeInput();
    void routePanels();
    void pollConnectionEvents();
    // Whether it ran onDisconnected.
    bool onSecondSessionLost(bool isConnectFail);
    static void pressKey(int32_t keyCode);
    static void releaseKey(int32_t keyCode);
    void performPrivatePassword(int32_t action);
    void loadDust();
    void loadRecordSettings();
    void loadSharedPictures();
    static bool isWaitOverlayShown();
    void performNpcMenu(int32_t action, const std::shared_ptr<void>& p);
    void performStartUp();
    void performLogin();
    void onConnectFailAtSplash();

  public:
    // Vertical lift of layered drawing and of rain splashes, set by the background loader (12, 8 or 7).
    static inline int32_t& groundOffset = ScreenMetrics::groundOffset;

    // The sky: parallax layers (index 0 the nearest), their bands, sun, moon, clouds and lightning.
    static inline int32_t currentBgId = -1;
    static inline int32_t bgLayerCount = 0;
    // Empty while no full load has happened or after a low-graphics load.
    static inline std::vector<PicturePtr> bgLayerPictures;
    static inline std::array<int32_t, 5> bgLayerY{};
    static inline std::vector<int32_t> bgLayerWidth, bgLayerHeight, bgLayerTopColor, bgLayerBottomColor;
    // A layer scrolls by (camera x + drift) shifted right by its speed; 0 does not scroll.
    static inline std::array<int32_t, 5> bgLayerSpeed{1, 2, 3, 7, 8};
    static inline std::array<int32_t, 5> bgLayerDrift{}, bgLayerDriftStep{};
    static inline int32_t skyColor = 0;
    static inline PicturePtr sunPicture, moonPicture, treeColumnPicture, lowGraphicStrip;
    static inline int32_t sunX = 0, sunY = 0, moonX = 0, moonY = 0;
    static inline std::vector<PicturePtr> cloudPictures;
    static inline std::vector<int32_t> cloudX = std::vector<int32_t>(5), cloudY = std::vector<int32_t>(5);
    static inline bool lightningOn = false, lightningFlashOn = false;
    static inline int32_t lightningFlashCount = 0;
    static constexpr std::array<int32_t, 3> weatherBgIds{1, 4, 11};
    // False after a load that failed: every frame then starts black.
    static inline bool bgLoadOk = true;
    // A full (not low-graphics) load has completed; until then the simple background shows.
    static inline bool bgReady = false;

    static void loadBackground(int32_t bgId);
    static void layoutBackground(int32_t bgId);
    static void paintBackground(DrawContext& g);
    // Layer is 1-based; a colour of -1 paints no band.
    static void paintBgLayer(DrawContext& g, int32_t layer, int32_t shiftY, int32_t colorAbove,
                             int32_t colorBelow);
    static void fillSkyBand(DrawContext& g, int32_t color, int32_t x, int32_t y, int32_t w, int32_t h,
                            int32_t shiftY);
    static void paintSun(DrawContext& g);
    static void paintMoon(DrawContext& g);
    static bool isHighZoom();
    static void rollWeather(int32_t bgId);

    // The packaged picture, else the stored record of the same name.
    static PicturePtr loadImageOrRecord(const std::string& path);
    // The background's vertical offset that world overlays follow; the background work sets it.
    static inline int32_t backgroundOffsetY = 0;
};
