#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/BeanTreeNpc.h"
#include "actors/Char.h"
#include "actors/ItemTime.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Skill.h"
#include "app/ActionListener.h"
#include "app/ChatListener.h"
#include "app/CommandMenu.h"
#include "app/ScreenBase.h"
#include "app/Scroller.h"
#include "app/UiSkin.h"
#include "assistant/InfoBar.h"
#include "foundation/ObjectList.h"
#include "foundation/Picture.h"

class CharClass;
class NetMessage;
struct CharFlagRecord;
class Char;
class ConfirmDialog;
class ItemOptionTemplate;
class InfoBar;
class MapItem;
class Mob;
class Npc;

// The single screen of play: the actors of the current map, the camera and the screen metrics, and the
// counters and switches the other subsystems share. Its state belongs to the main thread; other threads
// reach it through MainThreadQueue.
class BattlefieldInfo;

class GameScreen : public ScreenBase, public ActionListener, public ChatListener {
  public:
    GameScreen();

    static std::shared_ptr<GameScreen> getInstance();
    // Forgets the screen; the static state stays.
    static void clearInstance() { instance.reset(); }
    // The single play screen, or null before first use.
    static inline std::shared_ptr<GameScreen> instance;

    // The world of the current map. Emptied in place at map changes, never replaced.
    static inline ObjectList<Char> chars;
    static inline ObjectList<Mob> mobs;
    static inline ObjectList<Npc> npcs;
    static inline ObjectList<MapItem> items;
    static inline ObjectList<ItemTime> smallTimers;
    static inline std::vector<std::string> serverNotices;
    // A character the dispatcher keeps outside chars; updated every tick unless it is mine.
    static inline CharPtr secondChar;
    static void clearMapLists();
    // The map's bean tree; none on maps without one.
    static inline std::shared_ptr<class BeanTreeNpc> beanTree;
    static std::shared_ptr<Mob> findMob(int32_t mobId);
    // Per-map state that a map load clears (with the repeated fire and the hold's countdown): zone change
    // asked and the summoned dragon's darkening.
    static inline bool zoneChangeAsked = false;
    static inline bool isDarkened = false;
    static inline int32_t dragonMapId = -1, dragonZoneId = -1;

    // Set by my character's messages, which also call the skill sort and layouts, the fly countdown
    // and the arena test below.
    static inline CharPtr myCharRef;
    static inline int8_t nameMarkFlag = 0;
    // Added to the local clock, gives the server's (ms).
    static inline int64_t serverTimeOffset = 0;
    static inline bool isSkillListMode = false;
    static inline int32_t skillListIndex = -1;
    // Fly-text kinds of the HP and KI changes, beside the colour indexes 0 to 7.
    static constexpr int32_t FLY_STYLE_HP = 8, FLY_STYLE_MP = 9;
    // Sorts my skills by template id, in place.
    static void sortSkills();
    // The ten key slots, the ten on-screen slots and my current skill, by skill template id; -1 is
    // empty. Without data the default layout (my first skills) is loaded and sent.
    static void setKeySkills(const std::vector<int8_t>* data);
    static void setOnScreenSkills(const std::vector<int8_t>* data);
    static void setCurrentSkill(const std::vector<int8_t>* data);
    static void loadSlots(std::array<SkillPtr, 10>& slots, const std::vector<int8_t>* data);
    // The last key layout was the default one.
    static inline bool keyLayoutDefaulted = false;
    // Starts the 180-second countdown; the argument is not read.
    static void startCountdown(int32_t seconds = 180);

    // Set by the trade and clan messages. A clan message waits.
    static inline bool clanNews = false;
    // Asks whether to accept the trade of a character on the map; remembers the asker.
    static inline int32_t tradeRequestCharId = -1;
    static void showTradeRequest(int32_t charId);

    // Screen metrics, set by loadCamera.
    static inline int32_t screenWidth = 0, screenHeight = 0, halfWidth = 0, halfHeight = 0;
    static inline int32_t twoThirdsHeight = 0, sixthWidth = 0, heightLess120 = 0, bottomBarHeight = 39;
    static inline int32_t tilesAcross = 0, tilesDown = 0;

    // The camera: the world point at the screen's top-left corner, moving a quarter of the way to its
    // target per tick in sixteenths of a pixel.
    static inline int32_t cmx = 0, cmy = 0, camTargetX = 0, camTargetY = 0;
    static inline int32_t camVelX = 0, camVelY = 0, camFracX = 0, camFracY = 0;
    static inline int32_t camMaxX = 0, camMaxY = 0;
    static inline int32_t firstTileCol = 0, firstTileRow = 0, lastTileCol = 0, lastTileRow = 0;
    static void updateCamera();
    // Map entry: the metrics and the camera on (x, y), or on my character for (-1, -1).
    static void loadCamera(bool flag, int32_t x, int32_t y);
    static void initScreenParts();

    // While set (the radar or prize screen is current) the camera stands still and the HUD is hidden.
    static inline bool hideHud = false;
    static inline bool wasShown = false;
    // The information bars are painted while it is set.
    static inline bool isInfoBarShown = false;
    // The HUD is painted while it is 1.
    static inline int32_t hudMode = 1;
    // Counted down each tick; reaching 0 lets the dispatcher's queued messages flow again.
    static inline int32_t holdReleaseTicks = 0;
    // Move requests sent since the timing started; the move request adds to it from any thread.
    static inline std::atomic<int32_t> timingState{0};
    static inline int64_t timingStart = 0, timingEnd = 0;
    static inline int32_t shakeCount = 0;
    static inline std::array<int32_t, 4> shakeDx{3, -3, 3, -3}, shakeDy{3, -3, -3, 3};
    static inline std::array<SkillPtr, 10> keySkills{}, onScreenSkills{};
    // A negative value asks for a new skill bar layout.
    static inline int32_t skillBarX = 0;
    static inline bool padMode = false;
    // The account list offers "Auto function"; no message sets it yet.
    static inline bool isAutoFunctionShown = false;
    static inline bool autoAttackOn = false;
    static inline int32_t popupX = 0, popupY = 0, popupW = 140, popupH = 160;
    // Sizes and places the popup box in the middle of the canvas.
    static void setPopupSize(int32_t w, int32_t h);
    static inline std::vector<int32_t> taskNpcTable, taskMapTable;
    static inline int32_t letterWidth = 40;
    // The selected chat line; -1 for none.
    static inline int32_t chatLineIndex = -1;
    static inline int32_t targetMarkerCooldown = 0;
    static inline bool walkMarkerPending = false;
    static inline int32_t walkTargetX = 0, walkTargetY = 0;

    // Two rising markers; age -1 is a free slot.
    static inline std::array<int32_t, 2> markerX{}, markerY{}, markerAge{-1, -1}, markerFrame{},
        markerStepX{};
    static inline std::array<PicturePtr, 3> markerPictures{};
    static inline bool markerPicturesLoaded = false;
    // False while both slots are busy.
    static bool addSpecialMarker(int32_t x, int32_t y, int32_t stepX);

    // The lucky-number draw's clock.
    static inline int64_t letterNow = 0, letterSecondMark = 0;
    static inline int32_t letterSeconds = 0;
    void startLetterEffect(const std::string& targets, const std::string& doneText);

    static inline PicturePtr& softKeyPicture = UiSkin::softKeyPicture;
    static inline PicturePtr& softKeyFocusPicture = UiSkin::softKeyFocusPicture;
    static inline PicturePtr roundButtonPicture, roundButtonFocusPicture;
    static inline PicturePtr& menuButtonImage = Command::menuButtonImage;
    // The information lines and the chat lines; they exist from the start.
    static inline std::shared_ptr<InfoBar> infoBar = std::make_shared<InfoBar>();
    static inline std::shared_ptr<InfoBar> chatBar = std::make_shared<InfoBar>();
    // Fly-text slots; state -1 is free.
    static inline std::array<int32_t, 5> flyTextState{-1, -1, -1, -1, -1};
    static inline std::array<std::string, 5> flyTextText{};
    static inline std::array<int32_t, 5> flyTextX{}, flyTextY{}, flyTextKind{};
    static void loadHudPictures();
    // Pieces of 7 x 7 in rows 0, 7 and 14: the start screen's connection dot.
    static inline PicturePtr statusPicture;
    // The on-screen pad is used instead of keys; stored as the record "analog".

    // The transition flash: while both flash flags are set the command menu takes no input and is not
    // painted; while the lock is set it ignores its soft keys and taps outside it.
    static inline bool flashToDragon = false, flashOn = false;
    static inline bool& isInputLocked = CommandMenu::isInputLocked;
    // Server notices are shown: the record "serverchat" is not 1.
    static inline bool showNotices = true;
    static inline int32_t viewSize = 0;
    static inline int32_t tapMoveCount = 0;
    static inline bool isOverlay = false;
    // The MP bar holds still for 20 ticks after flying costs mana; the move request sets it.
    static inline std::atomic<bool> mpBarHold{false};
    static inline std::atomic<int32_t> mpBarHoldTicks{0};

    CommandPtr menuCommand, focusCommand;
    std::shared_ptr<ConfirmDialog> confirmDialog;
    int32_t flashCount = 0;
    bool flashLiftCamera = false;
    int32_t dragonX = 0, dragonY = 0;
    // What the bars show; they follow my HP and MP.
    int32_t shownHp = 0, shownMp = 0;
    bool hpBarHold = false;
    int32_t hpBarHoldTicks = 0;
    int32_t phase4 = 0;
    int32_t attackCooldown = 0;
    std::string infoText;
    // The lucky-number draw, one entry per letter.
    std::vector<int32_t> letterTargets, letterValues, letterDelays, letterWaits, letterPauses;
    int32_t letterIndex = 0, letterTicks = 0;
    std::string letterDoneText;
    int32_t pressedSlot = -1, hoverSlot = -1, actionMenuIndex = -1;
    int64_t pendingTapMillis = 0;
    bool dragActive = false;

    void update() override;
    void keyPress(int32_t key) override { ScreenBase::keyPress(key); }
    void switchToMe() override;
    void perform(int32_t action, std::shared_ptr<void> p) override;
    // What is typed in the chat box: the assistant's commands, else private or map chat (GameScreenChat.cpp).
    void onChatText(const std::string& text, const std::string& caption) override;
    // Closing the chat box leaves the play screen as it is.
    void onChatCancel() override {}

    // ---- The chat box's typed commands (GameScreenChat.cpp).
    // Set at start-up to the assistant's commands: acts on the working text and empties it when it was
    // a command; false when the command's value does not read (the line ends, the box stays open).
    static inline std::function<bool(std::string&)> onTypedCommand;

    // One tick of the notice line: 2 px left, then the next notice.
    void updateNotices();
    void openMainPanel();
    void clearCreationFlag();

    // My character's items, stats and task.
    // The bag's total of bean items.
    static inline int32_t beanCount = 0;
    // Option templates by option id.
    static inline std::vector<std::shared_ptr<ItemOptionTemplate>> optionTemplates;
    // Ascending powers at which each level starts.
    static inline std::vector<int64_t> powerLevelThresholds;
    static inline std::vector<std::shared_ptr<CharClass>> charClasses;
    static inline std::vector<std::shared_ptr<CharFlagRecord>> flagTable;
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

    // Template animations drawn in this frame at zoom 1; the play screen's paint sets it to 0.
    static inline int32_t targetEffectCount = 0;
    // The dark overlay switches the paint reads: the darkened screen and the notice line's.
    static inline bool darkOverlay = false, noticeDark = false;
    static inline int32_t darkColour = 0;

    // ---- What the server's dialogs, menus, notices and shows set and call.
    // The first NPC of the map with that template; none creates nothing.
    static std::shared_ptr<Npc> findNpcByTemplateId(int32_t templateId);
    void showConfirmDialog(const std::string& text, CommandPtr yes, CommandPtr no);
    // Yes and no carry the character; only types 3 and 4 for a character on the map.
    void showInviteDialog(int32_t charId, int32_t kind, const std::string& text, int32_t type);
    // Yes and no carry the pair (a, b).
    void showYesNoRequest(const std::string& text, int32_t a, int32_t b);
    // One command per option, each with action 11057 and the NPC.
    void openNpcMenu(const std::vector<std::string>& options, const std::shared_ptr<Npc>& npc);
    void setInfoText(const std::string& text);
    std::vector<std::string> infoLines;
    void addServerNotice(const std::string& text);
    static inline bool noticeRunning = false;
    static inline int32_t noticeX = 0, noticeWidth = 0;
    void setCharFlag(int32_t charId, int8_t flag);
    // Map 120's progress percent and its celebration.
    static inline int32_t mapProgress = 0;
    static inline bool treeFall = false;
    static inline int32_t treeFallCount = 0;
    // The dragon summoning show.
    static inline int32_t dragonValue = 0;
    static inline bool dragonKindFlag = false;
    void startDragonTransition(bool withEffect);
    void startFlashTransition();
    // The captcha check: the server's picture, its letters and which of them are typed.
    static inline PicturePtr captchaPicture;
    static inline std::string captchaText, captchaLetters;
    static inline std::vector<int32_t> captchaLetterMarks;
    static inline std::shared_ptr<Mob> captchaMob;


    // Finders over the map's lists and my task's tables.
    // The first character of chars with that id; my own character is not searched.
    static CharPtr findCharInMap(int32_t charId);
    // -1 without a task; else the table's entry for my step (0 beyond the table), as a signed byte.
    static int32_t getTaskNpcId();
    // -1 without a task or for a step outside the table.
    static int32_t getTaskMapId();
    // The first NPC of the map whose template is my task step's NPC.
    static std::shared_ptr<Npc> findTaskNpc();
    // Starts the blast flash unless one runs.
    void startWhiteFlash(int32_t x, int32_t y);
    // Top-left of the bean button's box, placed by the skill button layout.
    static inline int32_t beanX = 0, beanY = 0;

    // ---- Game data: the group versions.
    // The versions the server announced after the login.
    static inline int8_t serverDataVersion = 0, serverMapVersion = 0, serverSkillVersion = 0,
                         serverItemVersion = 0;
    // Every group in use is the one the server announced.
    static bool allGroupsCurrent() {
        return serverDataVersion == dataVersion && serverMapVersion == mapVersion &&
               serverSkillVersion == skillVersion && serverItemVersion == itemVersion;
    }
    // The skill names of the skill group, by position; kept only.
    static inline std::vector<std::string> skillNames;
    // The byte of the server's screen value message; nothing reads it.
    static inline int8_t serverValue = 0;
    static inline bool isAttacking = false;
    // Reads the zone list; a cut list keeps what was read.
    void readZoneList(const std::shared_ptr<NetMessage>& message);

    // Read and written by the characters' update.
    // While set, the other characters are not advanced.
    static inline bool freezeChars = false;
    // Set while the server holds my character.
    static inline bool isSuspended = false;
    // The centre soft key that offers the revive while my character lies dead.
    static inline CommandPtr reviveCommand;
    // Drops the pending marker of the walk target and takes its shown effect off the map.
    static void removeTargetMarker();
    // The walk marker's effect while it shows.
    static inline std::weak_ptr<class AttachedEffect> walkMarkerEffect;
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
    static void loadWaterPictures();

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
    static inline std::shared_ptr<class TouchPad> touchPad;

    // The running team battle, or null.
    static inline std::shared_ptr<class BattlefieldInfo> battle;
    std::vector<std::shared_ptr<class SkillOptionTemplate>> skillOptionTemplates;
    // ---- Darts, fly texts, picture effects and the dragon summoning
    // Fly-text motion: steps per tick, the distance at which a text stops, and ticks it has stood.
    static inline std::array<int32_t, 5> flyTextDx{}, flyTextDy{}, flyTextLimit{}, flyTextHold{};
    // A text at world point (x, y) in the first free slot; dySign below 0 rises. Dropped when all are busy.
    static void startFlyText(const std::string& text, int32_t x, int32_t y, int32_t dx, int32_t dySign,
                             int32_t kind);
    static void updateFlyTexts();
    // The fly texts that lie in the camera, each in its colour code's font (the body of SysUtil's
    // paintMapEffects).
    static void paintFlyTexts(DrawContext& g);
    // A picture effect in the list of its paint level: 0, 1 or any other.
    static void addMapEffect(int32_t type, int32_t subtype, int32_t x, int32_t y, int32_t levelPaint,
                             int32_t dir);
    // The alternative dragon: effect 25 instead of 17.
    bool dragonAlt = false;
    void summonDragonAt(int32_t x, int32_t y);
    void darkenScreen();
    // Clears the darkening and removes the dragon's effects.
    void endDarkOverlay();

    // ---- Painting the frame: the world in layers under the camera, then the screen-space overlays.
    void paint(DrawContext& g) override;
    // Leaves the camera's translation; the clip reaches 200 px above the canvas for the HUD's risers.
    static void resetTranslate(DrawContext& g);
    // The map's background items of one layer, in world coordinates.
    static void paintBackgroundLayer(DrawContext& g, int32_t layer);
    // Half-transparent black over the canvas, except in low graphics.
    static void paintDarkOverlay(DrawContext& g);
    // The blast flash: the radius grows while white, negative values count the fade-out frames.
    static inline bool whiteFlash = false;
    static inline int32_t whiteFlashRadius = 0, whiteFlashStep = 0, whiteFlashX = 0;
    // Percent of the boss bar of maps 127 and 128; 0 hides it.
    static inline int8_t bossBarPercent = 0;
    // Test hook: sees the name of each layer as the paint reaches it, with the context as it stands.
    static inline std::function<void(const std::string&, const DrawContext&)> onPaintStep;
    static bool isBattlefieldShown();

    // ---- Skill use: the bag test of the automatic search.
    // Every bag slot of my character holds an item.
    bool isBagFull() const;
    // A setting byte the server sends with the holds; nothing reads it yet.
    static inline int8_t holdSetting = 0;
    // ---- Character painting and the captcha companion
    // While set, other characters are not painted.
    static inline bool hideOtherChars = false;
    static inline int64_t lastBeanMillis = 0;
    // My character eats a healing bean from the bag, at most once in 10 s.
    static void useHealingBean();

    // ---- HUD painters
    static void paintTopHud(DrawContext& g);
    static void paintBottomHud(DrawContext& g);
    static void paintChatButton(DrawContext& g);
    static void paintNoticeLine(DrawContext& g);
    static void paintLuckyNumber(DrawContext& g);

    // ---- HUD of the play screen: its layout by canvas size, its panels and what they read.
    static inline int32_t chatX = 0, chatY = 0, fireX = 0, fireY = 0, focusX = 0, focusY = 0;
    static inline int32_t skillBarY = 0, skillSlotSize = 30;
    // Per skill slot: its x from skillBarX, and its y.
    static inline std::vector<int32_t> skillX, skillY;
    static constexpr int32_t hpBarW = 66, mpBarW = 59, titleBarW = 61;
    int32_t hudPanelWidth = 84;
    // The skill bar is painted while set: my character lives.
    static inline bool hudEnabled = false;
    // On-screen skill slots in use.
    static inline int32_t skillCount = 0;
    // The menu corner was tapped: its flare shows for menuCornerTicks paints.
    bool menuCornerTapped = false;
    int32_t menuCornerTicks = 0;
    // Map entry: the chat, fire and focus buttons.
    static void placeHudButtons();
    static void layoutSkillButtons();
    static void layoutAnalogButtons();
    static bool isArenaFight();
    static CharPtr findFirstFighter();
    static CharPtr findSecondFighter();
    static bool isNarrowScreen();
    static bool isMapIdAbove62();
    static void paintCharPanel(DrawContext& g, int32_t fromLeft, const CharPtr& c);
    static void paintOpponentPanel(DrawContext& g, const CharPtr& c);
    static void paintCompactPanel(DrawContext& g, int32_t x, int32_t y, const CharPtr& c);
    static void paintTouchControls(DrawContext& g);
    static void paintLetterButtons(DrawContext& g);

    // ---- Targeting and focus: what a tap picks, what my character may attack, the boss focus.
    // The object under a world point, or none.
    static std::shared_ptr<MapObject> findObjectAt(int32_t x, int32_t y);
    // A single tap on the world; true when it sent my character to a target.
    bool pickObjectAtTap();
    void handleDoubleTap();
    // Walks to and fires at a target.
    void goToTarget(const std::shared_ptr<MapObject>& target);
    void showTargetMarker(const std::shared_ptr<MapObject>& target);
    // A ceiling cell between my character and a target above it; stops the auto fire and the walk.
    bool isCeilingBetween(const std::shared_ptr<MapObject>& target);
    static bool canAttackMob(const std::shared_ptr<Mob>& mob);
    // Every 20 ticks while autoAttackOn: teleports onto the first live monster and fires at it.
    void updateBossFocus();
    int32_t bossFocusCooldown = 0;
    // The boss-focus switch and its block; the dispatcher sets both.
    static inline bool bossFocusOn = false, bossFocusBlocked = false;
    // The camera when the first of two taps came.
    int32_t tapCameraX = 0, tapCameraY = 0;
    static inline bool walkGroundFound = false, walkMarkerOnTarget = false;
    static inline int32_t walkMarkerY = 0, walkMarkerTicks = 0;

    // ---- Skill slots, the choice of a skill and the fire action.
    static void openOnScreenSlotMenu(const std::shared_ptr<SkillTemplate>& skillTemplate);
    static void openKeySlotMenu(const std::shared_ptr<SkillTemplate>& skillTemplate);
    // Puts the skill into one slot of the row, taking it out of the others, and sends the row.
    static void placeSkillInSlot(std::array<SkillPtr, 10>& row, const SkillPtr& skill, int32_t slot);
    // Ten template ids, -1 for an empty slot.
    static void sendSkillLayout(const std::array<SkillPtr, 10>& row);
    void selectSkill(const SkillPtr& skill);
    void useSkillFromAssistant(const SkillPtr& skill);
    void useSkillNow(const SkillPtr& skill);
    void doFire(bool skipExit);
    // With messages; hasManaForSkill is the silent mana test.
    bool canUseCurrentSkill();
    bool hasManaForSkill() const;
    bool isBusy() const;
    // Every tick, before the soft keys.
    void updateAutoFire();
    SkillPtr lastSelectedSkill;
    int64_t lastFirePressMillis = 0;
    bool firedFromSlot = false;
    // The fire key's index on this platform.
    static int32_t fireKey();

    // ---- Server-driven operations of the play screen.
    // Turns to my focused item and picks it up, or walks to it first.
    void pickUpFocusedItem();
    // Asks whether to pick up a special item, through a temporary NPC's menu.
    void askPickSpecialItem();
    // Fills the side panel's player menu for my focused character; the target is not read.
    void openCharMenu(const CharPtr& target);
    void openDeathMenu();
    // The monster at that index of mobs (taken as a signed byte), or none.
    static std::shared_ptr<Mob> getMob(int32_t index);
    bool isInMapRange53to62() const;
    // Ten bytes: the template id of each key slot's skill, -1 for an empty slot.
    void sendKeySkills();
    // The zone list: per zone its id, state, players, capacity and the two best names with their values.
    static inline std::vector<int8_t> zoneIds, zoneStates, zonePlayers, zoneCapacity;
    static inline std::vector<std::string> zoneTop1Names, zoneTop2Names;
    static inline std::vector<int32_t> zoneTop1Values, zoneTop2Values;
    // A 180-second countdown that the HUD shows.
    static inline int64_t countdownStart = 0, countdownNow = 0;
    static inline int32_t countdownSeconds = 0;
    // The selection of the panel's list that a new popup box starts from.
    static inline int32_t panelListSelection = 0;
    // A bar of three pictures (left, repeated middle, right), clipped to the fill width.
    static void paintStretchedBar(const PicturePtr& left, const PicturePtr& middle, const PicturePtr& right,
                                  int32_t x, int32_t y, int32_t width, int32_t fill, DrawContext& g);
    // Drops the named pictures not used for 10 minutes.
    static void purgePictures();

    // ---- Approach before an attack.
    // True when the current skill may be used now; else it may have started a walk that fires again.
    bool approachTarget();

    // ---- Key and touch input: soft keys, the bean, hotkeys, movement by state, the touch HUD, taps and drag.
    void updateKey() override;
    // Sends a moved position first; then a jump with that horizontal speed.
    void startJump(int32_t vx);
    // Drops the menus and selections; offers the revive to a dead character, else lets the HUD act.
    void resetScreenState();
    // My HP came after the map and I am alive: the revive offer and the dead state's HUD go.
    static void leaveDeathStateWhenAlive();
    void updateTouchHud();
    void updateCameraDrag();
    void updateTap();
    // The single tap's walk, 300 ms after a release that hit no object.
    void tapWalk();
    void walkToPoint(int32_t x, int32_t y);
    bool isTouchHudBlocked() const;
    static bool isLetterRowTouched();
    // The selections of the popup, the panel list and the chat line, and the dispatcher's two counters.
    static inline int32_t popupIndex = 0, listScrollIndex = 0;
    static inline Scroller chatLineScroller;
    int32_t messageCounterA = 0, messageCounterB = 0;
    // The pending tap hit an object: no walk follows it.
    bool lastTapHitObject = false;
    // A drag moved more than 15 px and now moves the camera.
    bool dragMoved = false;
    int32_t dragFrames = 0, dragStartX = 0, dragStartY = 0, dragLastX = 0, dragLastY = 0;

    // ---- The assistant's menu of toggles and the play screen's own command ids
    // (GameScreenAssistantMenu.cpp, GameScreenActions.cpp).
    // The main menu of the assistant's nine groups.
    static void openAssistantMenu();
    // Ids 3 to 95; false for any other id.
    bool performAssistantAction(int32_t action);
    void performScreenAction(int32_t action, const std::shared_ptr<void>& p);

  private:
    // The panels of left and right, and the heads of leftHead and rightHead at the two top corners.
    static void paintDuelPanels(DrawContext& g, const CharPtr& left, const CharPtr& right, const CharPtr& leftHead,
                                const CharPtr& rightHead);
    static void paintTargetLine(DrawContext& g, const CharPtr& me);
    static void paintCountdown(DrawContext& g);
    static void paintMenuCornerFlare(DrawContext& g);
    static void paintBeanButton(DrawContext& g);
    static void paintSkillBar(DrawContext& g);
    static void paintSkillSlot(DrawContext& g, int32_t i, const SkillPtr& skill, int32_t slotCount);
    static bool isBottomHudBlocked();
    static bool isChatButtonBlocked();
    bool approachMob(Char& me, const std::shared_ptr<Mob>& mob);
    bool approachMobInReach(Char& me, const Mob& mob, int32_t a, int32_t b);
    bool approachNpc(Char& me, const std::shared_ptr<Npc>& npc);
    bool approachChar(Char& me, const CharPtr& target);
    bool approachAttackableChar(Char& me, const CharPtr& target, int32_t a, int32_t b);
    // Walk started: the walk step goes to (x, y) and fires again when it ends.
    static bool walkThenFire(Char& me, int32_t x, int32_t y);
    bool isTeamRuleWalk(const std::shared_ptr<MapObject>& object) const;
    void fireCurrentSkill(Char& me);
    SkillPtr pickBossFocusSkill(const Char& me) const;
    // The skill's cool-down still runs.
    static bool isCoolingDown(const Skill& skill);
    bool focusFirstLiveMob(Char& me);
    // Key input steps.
    bool runSoftKeys();
    void performSoftKey(const CommandPtr& c, int32_t key, bool dropClick);
    bool runHashCommand();
    void typeCaptchaChar(int32_t c);
    void runTypedChar();
    void moveByState(Char& me);
    void moveStanding(Char& me);
    void moveRunning(Char& me);
    void moveJumping(Char& me);
    void moveFalling(Char& me);
    void moveFlying(Char& me);
    void moveSlowed(Char& me);
    // Touch input steps.
    bool updateMenuCorner();
    void updateHoverIds();
    bool updateChatButton();
    bool updateTalkButton();
    void updatePadButtons();
    void updateBeanButton();
    void updateLetterRow();
    void updatePlayerRows();
    bool updateBossRows();
    void updateSkillBarTouch();
    // Camera drag and tap steps.
    void moveCameraByDrag(int32_t dx, int32_t dy);
    static bool findGround(int32_t fromY, int32_t step, int32_t limit, int32_t& foundY);

    void updateFocusKeys();
    void updateGuarded();
    void updateMoveTiming();
    void updateHoldRelease();
    void updateWorldActors();
    void updateSkillBar();
    static void updateMarkers();
    void updateWalkMarker();
    static void updateEffectLayers();
    void updateBars();
    void updateTimers();
    void updateLetterEffect();
    void endLetterEffect();
    static void updateTileWindow();
    static void clampCamera(bool withTargets);
};
