#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "app/ChatListener.h"
#include "app/ScreenBase.h"
#include "foundation/ObjectList.h"
#include "foundation/Picture.h"

class CharClass;
class ConfirmDialog;
class ItemOptionTemplate;
class MapItem;
class Npc;
struct CharFlagRecord;
class InfoBar;

// The play screen. Stub: what Main's set-up, the skin, the fly-text painter and the shell use; its own
// work completes it.
class GameScreen : public ScreenBase, public ActionListener, public ChatListener {
  public:
    static std::shared_ptr<GameScreen> getInstance();
    static void clearInstance() { instance.reset(); }
    static inline PicturePtr softKeyPicture, softKeyFocusPicture;
    // Camera rectangle in world pixels.
    static inline int32_t cmx = 0, cmy = 0, screenWidth = 0, screenHeight = 0;
    // Fly-text slots; state -1 is free.
    static inline std::array<int32_t, 5> flyTextState{-1, -1, -1, -1, -1};
    static inline std::array<std::string, 5> flyTextText{};
    static inline std::array<int32_t, 5> flyTextX{}, flyTextY{}, flyTextKind{};

    static void loadHudPictures();
    // Lays out the camera and centres it on my character or on (x, y). Stub: the play screen's work
    // completes it.
    static void loadCamera(bool fullScreen, int32_t x, int32_t y) { (void)fullScreen, (void)x, (void)y; }

    void perform(int32_t action, std::shared_ptr<void> p) override { (void)action, (void)p; }
    // What is typed in the chat box. Stub: the play screen's work handles the typed commands and chat.
    void onChatText(const std::string& text, const std::string& caption) override {
        (void)text, (void)caption;
    }
    // Closing the chat box leaves the play screen as it is.
    void onChatCancel() override {}

    static inline int32_t viewSize = 0;
    // The transition flash: while both flash flags are set the command menu takes no input and is not
    // painted; while the lock is set it ignores its soft keys and taps outside it.
    static inline bool flashToDragon = false, flashOn = false, isInputLocked = false;
    // Server notices are shown: the record "serverchat" is not 1.
    static inline bool showNotices = true;
    static inline PicturePtr roundButtonPicture, roundButtonFocusPicture;
    static inline PicturePtr menuButtonImage;
    static inline std::shared_ptr<InfoBar> infoBar, chatBar;

    std::shared_ptr<ConfirmDialog> confirmDialog;
    int64_t pendingTapMillis = 0;
    bool dragActive = false;

    // The single play screen, or null before first use.
    static inline std::shared_ptr<GameScreen> instance;

    // Move requests sent since the timing started; the move request adds to it from any thread.
    static inline std::atomic<int32_t> timingState{0};
    // The MP bar holds still for 20 ticks after flying costs mana.
    static inline std::atomic<bool> mpBarHold{false};
    static inline std::atomic<int32_t> mpBarHoldTicks{0};

    // Stubs for the canvas's reset and start-up action; the play screen's work completes them.
    static void clearMapLists() {}
    static void initScreenParts() {}
    // The HUD is painted while it is 1.
    static inline int32_t hudMode = 1;
    // Stub members of the shell's widgets (prize game, exits); the play screen's work completes them.
    static inline int32_t camMaxX = 0;
    static inline int32_t tapMoveCount = 0;
    static inline bool hideHud = false;
    static inline bool isOverlay = false;

    // Stub members of my character's items, stats and task; the play screen's work completes them.
    static inline ObjectList<MapItem> items;
    static inline ObjectList<Npc> npcs;
    // The bag's total of bean items.
    static inline int32_t beanCount = 0;
    // Option templates by option id.
    static inline std::vector<std::shared_ptr<ItemOptionTemplate>> optionTemplates;
    // Ascending powers at which each level starts.
    static inline std::vector<int64_t> powerLevelThresholds;
    static inline std::vector<std::shared_ptr<CharClass>> charClasses;
    static inline std::vector<std::shared_ptr<CharFlagRecord>> flagTable;
    // Per step of my task: the map and the NPC template of its goal.
    static inline std::vector<int32_t> taskMapTable, taskNpcTable;
    // 0 stops repeated fire.
    static inline int32_t autoFireTicks = 0;
    // The hit shake's four fields.
    static inline std::array<int32_t, 4> hitShake{};
    // The task marks are shown.
    static inline bool isTaskMarkShown = false;
    // The tutorial arrow: -1 or 1.
    static inline int32_t tutorialArrow = -1;
    // The right soft key kept while the tutorial hides it.
    static inline CommandPtr savedRightCommand;
    // The screen's "menu" command.
    CommandPtr menuCommand;

    // Drawing templates read back from the record store; an empty slot is an absent template.
    static inline std::vector<std::shared_ptr<class ArrowPaint>> arrowPaints;
    static inline std::vector<std::shared_ptr<class PartTemplate>> partTemplates;
    static inline std::vector<std::shared_ptr<class DartTemplate>> dartTemplates;
    static inline std::vector<std::shared_ptr<class SkillPaint>> skillPaints;
    // Referred to by number: template i is number i + 1.
    static inline std::vector<std::shared_ptr<class EffectTemplate>> effectTemplates;
    // Versions of the stored drawing, map, skill and item data; 0 until a version record is read.
    static inline int8_t dataVersion = 0, mapVersion = 0, skillVersion = 0, itemVersion = 0;
    static void readArrowTemplates();
    static void readPartTemplates();
    static void readDartTemplates();
    static void readSkillPaints();
    static void readEffectTemplates();
    // The part templates, then the small-image store's set-up.
    static void loadPartData();
    // Each version record that exists sets its version.
    static void loadStoredVersions();

    // HUD pictures; a missing picture stays null and its painter skips it.
    static inline std::shared_ptr<class FrameStrip> pveBarStrip, pveBarWideStrip;
    static inline PicturePtr vsPicture, charLifePicture, hpStripPicture, compactFramePicture;
    static inline PicturePtr smallButtonImage, smallButtonPressedImage;
    static inline PicturePtr statusPanelPicture, titlePanelPicture;
    static inline PicturePtr hpBarPicture, spBarPicture, hpLostPicture, mpLostPicture, mpBarPicture;
    static inline PicturePtr skillSlotPicture, skillSlotSelectedPicture, focusPicture;
    static inline PicturePtr pcChatPicture, pcChatPressedPicture;
    // Touch input only.
    static inline PicturePtr arrowPicture, arrowPressedPicture, chatPicture, chatPressedPicture;
    static inline PicturePtr focusPressedPicture, beanPicture, beanPressedPicture, bean2Picture,
        bean2PressedPicture;
    static inline PicturePtr analogBasePicture, analogKnobPicture, fireButtonPicture,
        fireButtonPressedPicture;
    static inline PicturePtr targetArrowPicture, transPicture, statPicture;
    static inline std::array<PicturePtr, 3> lineColour2Pictures{}, lineColour0Pictures{};
    // Whether the direction pad is used (record "analog").
    static inline bool padMode = false;
    static inline std::shared_ptr<class TouchPad> touchPad;

    // The running team battle, or null.
    static inline std::shared_ptr<class BattlefieldInfo> battle;
    // The text timers.
    static inline ObjectList<class ItemTime> smallTimers;
    std::vector<std::shared_ptr<class SkillOptionTemplate>> skillOptionTemplates;
};
