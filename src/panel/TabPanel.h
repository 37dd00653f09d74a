#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ActionListener.h"
#include "app/ChatListener.h"
#include "actors/FlaggedEntry.h"
#include "app/Command.h"
#include "foundation/ObjectList.h"
#include "foundation/Picture.h"

class BitmapFont;
class Char;
class CharacterNote;
class ChatInput;
class ClanIconDialog;
class ClanInfo;
class ClanMember;
class InfoEntry;
class InfoPopup;
class Item;
class DrawContext;
class NpcTextBubble;
class QuestEntry;
class Skill;

// The tabbed side panel of the play screen: one class for every panel kind. Its model and life cycle are
// here and in TabPanel.cpp, the per-frame input in TabPanelInput.cpp, the single kinds' keys in
// TabPanelKeys.cpp, the frame paint in TabPanelPaint.cpp and the kinds' handlers in TabPanelKinds.cpp.
class TabPanel : public ActionListener, public ChatListener, public std::enable_shared_from_this<TabPanel> {
  public:
    TabPanel();
    ~TabPanel() override = default;
    // The setting rows and the game menu's rows, in the current language.
    static inline std::vector<std::string> optionTexts, functionTexts;
    // The bodies of SoundEffects' row builders and of its return to the login screen (closes the session,
    // hides the panel, shows the login screen in register mode).
    static void buildSettingTexts();
    static void buildMenuOptionTexts();
    static void backToLoginScreen();
    // Every menu entry, button and server question of the panel acts here, by action id
    // (TabPanelCommands.cpp); other ids do nothing.
    void perform(int32_t action, std::shared_ptr<void> p) override;
    // The input box's typed text, acted on by the box's title (TabPanelInputBox.cpp).
    void onChatText(const std::string& text, const std::string& caption) override;
    void onChatCancel() override;
    // First bytes of the item move request.
    static constexpr int8_t MOVE_CHEST_TO_BAG = 0, MOVE_BAG_TO_CHEST = 1, MOVE_BODY_TO_CHEST = 3,
                            MOVE_BAG_TO_BODY = 4, MOVE_BODY_TO_BAG = 5, MOVE_BAG_TO_DISCIPLE = 6,
                            MOVE_DISCIPLE_TO_BAG = 7;
    // Opens the panel's numeric input box with that title and hint.
    void openInputBox(const std::string& boxTitle, const std::string& hint);
    void openTradeQuantityInput();
    void openTradeMoneyInput();
    // The consignment box for infoItem: its price, or first its quantity for a stack.
    void openConsignInput(bool byGold);
    void confirmConsignByGem(bool withQuantity);
    void openPrivateChat(const std::shared_ptr<CharacterNote>& note);
    // The combine list's and the trade offer's actions.
    void placeForCombine(const std::shared_ptr<Item>& item);
    void takeOutOfCombine(const std::shared_ptr<Item>& item);
    void offerForTrade(const std::shared_ptr<Item>& item);
    void acceptTrade();
    void openRowMenu(const ObjectList<Command>& commands);
    // The "Close" menu of an item of either offer.
    void showTradeItemMenu(const std::shared_ptr<Item>& item);
    // Taps on my offer: the money, lock and accept rows and the items.
    void fireMyOffer();
    // Steps of onChatText by box title; true keeps the box open.
    bool onSecurityPassword(const std::optional<int32_t>& number);
    void sendPrivateChat(const std::string& text);
    void addTradeQuantity(const std::optional<int32_t>& number);
    void addTradeMoney(const std::optional<int32_t>& number);
    bool consignByGold(const std::optional<int32_t>& number, bool withQuantity);
    bool takeConsignQuantity(const std::optional<int32_t>& number, bool byGold);
    // My trade offer is locked; gold I put into it.
    bool isTradeLocked = false;
    int32_t tradeMoney = 0;
    // Row for which a row menu was opened.
    int32_t menuRow = 0;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    // The list area, in screen coordinates.
    int32_t listX = 0, listY = 0, listW = 0, listH = 0;
    // 0 left, 1 right.
    int32_t side = 0;
    int32_t currentTab = 0;
    // Painting is shifted left by slideX, which eases to slideTargetX.
    int32_t slideX = 0, slideTargetX = 0;
    int32_t tabWidth = 0, tabStartX = 0, hoverTab = -1;
    CommandPtr closeButton;
    // Centre command "Select"; its action 0 lets the fire key arm the kind's fire handler.
    CommandPtr selectCommand;
    std::shared_ptr<NpcTextBubble> infoPopup;
    std::shared_ptr<Item> infoItem;
    // Tab last chosen per panel kind, -1 for none.
    std::array<int32_t, 27> rememberedTab{};
    // Selection and scroll remembered per tab of the current kind.
    std::vector<int32_t> tabSelected, tabScrollY;
    // Selected row of the current list: -1 for none (touch screens), else a row.
    int32_t selected = 0;
    // Button within the selected clan row, -1 none.
    int32_t selectedColumn = -1;
    bool isClosing = false;
    // Frames during which closing is refused after show.
    int32_t showGuard = 0;
    // Frames until the kind's fire handler runs.
    int32_t tapDelay = 0;
    int32_t bagPage = 0, bagPageCount = 0;
    // -1 none; 2 a shop whose tabs have server-side pages.
    int32_t shopType = -1;
    // Left and right move between the buttons of the selected row (clan tab).
    bool hasRowButtons = false;
    // Keys and taps are ignored while false (the lucky draw runs).
    bool isInputEnabled = true;
    // A zone or destination row was chosen; acted on when the slide-out ends.
    bool isZoneChosen = false;
    bool isPlayerCommandChosen = false;
    // The player finished the trade; while false, leaving the trade kind cancels it.
    bool isTradeEnded = false;
    bool isConsignByGoldPending = false, isConsignByGemPending = false;
    int32_t consignDelay = 0;
    // The quest tab's scroll state; null after every layout.
    std::shared_ptr<class Scroller> scroller;
    // Items placed for combining.
    ObjectList<Item> combineItems;
    // The clan icon chooser while open.
    std::shared_ptr<ClanIconDialog> iconChooser;
    // Stores the world-map drag origin and forgets the remembered tabs.
    virtual void resetLayout();
    bool isShow = false;
    // The canvas closes the panel on a release beside it while set: follows isInputEnabled.
    bool isOutsideClose = true;
    std::shared_ptr<ChatInput> inputBox;
    // The NPC text bubble of the NPC whose menu is open.
    std::shared_ptr<NpcTextBubble> npcBubble;
    // Mouse-wheel scrolling, 12 px per notch; the selection stays.
    void scrollBy(int32_t notches);
    // Per-frame update, the keys and pointer of the focused panel, and the paint.
    virtual void update();
    virtual void updateKey();
    virtual void updateInputBoxKeys();
    virtual void paint(DrawContext& g);
    // The back key, the close button and a tap outside the panel.
    virtual void closeOrBack();
    // The character the player menu acts on.
    std::shared_ptr<Char> playerMenuTarget;
    static void loadImages();
    static inline PicturePtr mapPicture, handPicture, closePicture, goldImage, gemImage, lockedGemImage, upArrow,
        downArrow, starPicture, emptyStarPicture, star8Picture, newMarkImage, ticketPicture;
    // The stored record "lowGraphic".
    static inline int32_t lowGraphic = 0;
    // Width limit of the panel: 176, or the screen width when smaller.
    static inline int32_t panelWidth = 176;

    // The message log kind's lines, newest first, at most 20 (TabPanelSocial.cpp).
    // Relayed chat lines also show in bubbles; stored as the record "viewchat".
    static inline bool isWorldChatShown = true;
    static inline std::vector<std::shared_ptr<CharacterNote>> messageLog;
    static void addMessage(std::shared_ptr<CharacterNote> note);

    using TabCaptions = std::vector<std::vector<std::string>>;
    int32_t kind = 0;
    // Tab captions of the shown kind, per kind, and of the main kind.
    TabCaptions tabNames;
    std::array<TabCaptions, 27> kindTabNames{};
    TabCaptions mainTabNames;
    // The quest tab's map button and the world map are offered.
    static inline bool isMapAllowed = true;
    int32_t chestItemCount = 0;
    // Chest rows offer the take-out commands.
    bool isChestUsable = false;
    // The character the disciple tabs show.
    std::shared_ptr<Char> disciple;
    // The item's first option against the first worn item of its type; -1 without item or options, 0
    // for an item that is not worn. Sets isBetterThanEquipped.
    int32_t compareWithEquipped(const Item& item);
    int32_t compareWithEquipped(const Item* item);
    // The chest on the left; on a wide screen the inventory on a new right panel.
    void showChest();
    // Shows the panel after an opener set its kind.
    void show();
    // The player menu of my focused character.
    std::vector<std::shared_ptr<class Command>> playerMenuCommands;
    // The main kind on the left with its current tab sized; the caller then calls show.
    void showMain();
    // The message log kind; the caller then calls show.
    void showMessages();
    void initPlayerMenuList();

    // Test hook: the openers, show, setPosition and closeOrBack report their calls here
    // (tests/support/PanelRecorder.h).
    static inline std::function<void(const TabPanel&, const std::string&)> onCallNoted;
    void noteCall(const std::string& name) const {
        if (onCallNoted) onCallNoted(*this, name);
    }
    int32_t rowHeight = 24;
    int32_t rowCount = 0;
    std::string title;
    // Per-tab pages of the consignment shop.
    std::vector<int32_t> pageCount, currentPage;
    static inline std::string shopGreeting;
    ObjectList<Item> myTradeItems, partnerTradeItems;
    int32_t partnerTradeMoney = 0;
    bool isPartnerLocked = false;
    std::vector<std::string> combineInfoLines, combineHintLines;
    // -1 none, 0 success, 1 failure.
    int8_t spinState = -1;
    int16_t spinIconA = 0, spinResultIcon = 0, spinIconB = -1;
    int32_t spinMode = 0, spinRadius = 0, spinIconCount = 0, spinAngle = 0, spinBaseAngle = 0, spinStepAngle = 0,
            spinSpeed = 0, spinTurnsLeft = 0, spinPause = 0, spinDelay = 0, spinCountdown = 0;
    bool isSpinShrinking = false, isSpinDone = true, isSpinResultPending = false, hasSaidLuck = false;
    std::vector<int16_t> spinIcons;
    std::vector<int32_t> spinDx, spinDy, spinX, spinY;
    int32_t spinNpcId = 0, spinCenterX = 0, spinCenterY = 0;
    std::vector<std::shared_ptr<CharacterNote>> friends, enemies;
    std::vector<std::shared_ptr<InfoEntry>> topEntries;
    // Null while no list was sent.
    std::shared_ptr<std::vector<std::shared_ptr<ClanMember>>> clanMembers, otherClanMembers;
    std::vector<std::shared_ptr<ClanInfo>> clanSearchResults;
    std::string clanWaitText;
    bool isClanListView = false, isClanMemberView = false, isClanMessageView = false;
    // The panel shows a shop.
    bool isShop() const { return kind == PANEL_SHOP; }
    static constexpr int32_t PANEL_SHOP = 1;
    // The font of a server colour code; onDark picks the set for dark backgrounds.
    static std::shared_ptr<BitmapFont> fontForColor(int32_t colour, bool onDark);
    void showShop(int32_t shopKind);
    // My consigned items on the right panel.
    void showConsign();
    // The inventory on the right panel.
    void showEquipmentRight();
    void showTrade(const std::shared_ptr<Char>& partner);
    // The combine kind with its list sized; on a wide screen the inventory beside it.
    void showCombine();
    void showAchievements();
    // A non-zero flag sends the taps on rows to the server.
    void showTopList(int32_t flag);
    void showClanIconChooser();
    // Lays the panel out for the current kind on side 0 (left) or 1 (right).
    void setPosition(int32_t newSide);
    void initTradeItems(bool mine);
    // My offer gained or lost an item: re-sizes its list when it is the list on screen, so that the taps
    // find the rows the paint shows.
    void onMyOfferChanged();
    void initCombineItems();
    // The lucky draw (TabPanelSpin.cpp): placed icons circle the combining NPC, then merge or fly apart.
    void startSpin(int32_t mode);
    // Puts each icon on the circle from spinAngle on, spinStepAngle apart.
    void placeSpinIcons();
    // Bubbles the text over every NPC of that template (modes 0 to 2).
    void npcSay(int32_t npcId, const std::string& text);
    void initFriendList();
    void initEnemyList();
    void initClanTab();
    void refreshClanTab();
    // Puts the received and needed counts on the popup's last line; nothing without a popup line.
    void setReceivedCount(int32_t received, int32_t needed);
    // Asks a yes/no question; yes sends the use-item request with the three values.
    void confirmItemAction(int32_t itemKind, const std::string& text, int32_t second, int32_t third);

    // ---- The panel's kinds and lists that the server's dialogs and notices fill.
    static constexpr int32_t PANEL_DESTINATION = 14, PANEL_FLAG = 18, PANEL_INTRINSIC = 25;
    static inline ObjectList<FlaggedEntry> notifications;
    static inline int16_t intrinsicIcon = 0;
    static inline std::string intrinsicText;
    // Caption pairs of the intrinsic panel's tabs.
    TabCaptions intrinsicTabs;
    // Travel destinations and their infos, by index.
    std::vector<std::string> mapNames, mapInfos;
    // The flag list the server sent.
    ObjectList<Item> flagItems;
    // The list's scroll offset, the offset it eases to, and the largest one.
    int32_t scrollY = 0, scrollTargetY = 0, scrollMaxY = 0;
    // Closes at once, without the slide.
    void hide();
    void showIntrinsics();
    // Opens the destination list from its first row.
    void showDestinations();
    void initDestinationList();
    // The header of the zone list: my zone and map.
    void paintZoneHeader(DrawContext& g);
    // Load state 0, 1, 2 -> the colour of a zone row's box.
    std::array<int32_t, 3> zoneColors{0x00AA00, 0xE0F812, 0xD80000};
    void showFlags();
    void initMessageList();
    // Recomputes the rows of the shown list.
    void setListSize();
    // Yes carries action 3003 with kind and id; no carries 4005.
    void confirmSale(int8_t saleKind, const std::string& text, int16_t id);
    // The game menu's chosen row, by its text; the delete-account row is last while it is shown.
    void fireFunctions();

    // ---- Kinds that the frame, the navigation and the back rules name.
    static constexpr int32_t PANEL_MAIN = 0, PANEL_CHEST = 2, PANEL_ZONE = 3, PANEL_WORLD_MAP = 4,
                             PANEL_INVENTORY = 7, PANEL_MESSAGE = 8, PANEL_PLAYER_MENU = 10, PANEL_FRIEND = 11,
                             PANEL_COMBINE = 12, PANEL_TRADE = 13, PANEL_TOP_LIST = 15, PANEL_ENEMY = 16,
                             PANEL_CONSIGN = 17, PANEL_OPTION = 19, PANEL_ACCOUNT = 20, PANEL_DISCIPLE = 21,
                             PANEL_AUTO_FUNCTION = 22, PANEL_NOTIFICATION = 23, PANEL_NOTIFICATION_TEXT = 24;
    int32_t tabCount() const { return static_cast<int32_t>(tabNames.size()); }
    // The main kind shows the clan tab (five tabs).
    bool hasClanTab() const { return kind == PANEL_MAIN && tabCount() == 5; }
    // The clan tab is the list on screen; clan answers re-lay out the list only then, and otherwise keep
    // their data for the tab's next opening.
    bool isClanTabShown() const { return isShow && hasClanTab() && currentTab == 3; }
    // The kind shows a title in place of tab buttons.
    bool hasTitle() const;
    bool isMainPanel() const;

    // ---- Gestures (per press).
    bool isDragging = false;
    // Pointer y when the press began; -1000 once used as a long press or a tap.
    int32_t pressY = 0;
    int32_t holdFrames = 0;
    // Pointer y of the last three frames, newest first.
    std::array<int32_t, 3> lastPointerY{};
    bool wasFlinging = false;
    // 1/100 px per frame; its sign is the direction of scrollTargetY.
    int32_t flingSpeed = 0;
    // 4-bit remainders of the easing.
    int32_t scrollFraction = 0, slideFraction = 0;
    int32_t wheelRow = -1;
    bool isPageRequestArmed = false;

    // ---- Navigation.
    void updateScroll();
    void updateListKeys();
    void switchTab();
    // One easing step toward target with a 4-bit remainder; shift 3 for the slide, 4 for the scroll.
    static void ease(int32_t& value, int32_t target, int32_t& fraction, int32_t shift);
    void initBagList(bool resetSelection);
    void initSkillList();
    void initFunctionList();
    void initIntrinsicList();

    // ---- Keys of single kinds.
    int32_t combineButtonState = -1;
    std::vector<int32_t> rowButtons;
    std::shared_ptr<class PanelMessage> selectedMessage;
    int32_t questScroll = 0, questLineCount = 0, questButtonHover = -1;
    int32_t mapOffsetX = 0, mapOffsetY = 0, mapMaxX = 0, mapMaxY = 0, mapCursorX = 0, mapCursorY = 0;
    bool isMapDragging = false;
    int32_t mapDragStartX = 0, mapDragStartY = 0, mapDragOriginX = 0, mapDragOriginY = 0;
    void updateBagPageKeys();
    void updateCombineKeys();
    void updateTradeKeys();
    void updateClanRowKeys();
    void pickClanColumn();
    void updateQuestKeys();
    void updateMapKeys();
    // The buttons of a clan row, by row: the header's for row 0, a message's from row 2 on.
    int32_t clanRowButtonCount(int32_t row) const;

    // ---- Frame paint.
    void paintBox(DrawContext& g);
    void paintFrame(DrawContext& g);
    void paintMoneyBar(DrawContext& g);
    void paintTabHeaders(DrawContext& g);
    void paintScrollArrows(DrawContext& g);
    void layoutInfoPopup(const std::shared_ptr<NpcTextBubble>& popup, const std::string& text);
    void paintInfoPopup(DrawContext& g);

    // ---- Header summaries (TabPanelSummary.cpp): the avatar and lines of the kind, tab and side.
    enum class Summary : int8_t {
        None, Character, Stats, Potential, Clan, Account, Shop, Chest, Zone, Map, Partner, Combine, TradeHints,
        Disciple, DiscipleStats
    };
    Summary summaryOf() const;
    void paintSummary(DrawContext& g);
    // Frame picture, then the fill clipped to the share of vitality; the clip ends on the whole screen.
    void paintVitalityBar(DrawContext& g, const Char& c, int32_t x, int32_t y);
    void paintCharacterSummary(DrawContext& g, const Char& c);
    void paintStatSummary(DrawContext& g, const Char& me);
    void paintPotentialSummary(DrawContext& g, const Char& me);
    void paintClanSummary(DrawContext& g, const Char& me);
    void paintAccountSummary(DrawContext& g, const Char& me);
    void paintShopSummary(DrawContext& g, const Char& me);
    void paintChestSummary(DrawContext& g, const Char& me);
    void paintMapSummary(DrawContext& g);
    void paintCombineSummary(DrawContext& g);
    void paintTradeHints(DrawContext& g);
    void paintDiscipleSummary(DrawContext& g, const Char& pet);
    void paintDiscipleStatSummary(DrawContext& g, const Char& pet);
    // What the popup shows at its icon point.
    std::vector<int32_t> infoParts;
    std::shared_ptr<Char> infoCharacter;
    int32_t infoIconId = -1;
    // The popup's figure or icon at its icon point, and the arrow with the difference to the worn item.
    void paintPopupIcon(DrawContext& g, int32_t x, int32_t y);
    // A tall popup scrolls by the up and down keys (the list takes them at its ends) and by a drag in
    // its column, which the list then does not see; true while such a drag is held.
    bool scrollInfoPopup();
    // The drag alone, while a menu has the keys.
    bool takePopupDrag();
    // The quest text and the world-map cursor move by held keys once a frame, though the canvas may ask
    // for the panel's keys twice: true for the frame's first ask (update starts each frame afresh).
    bool takeHeldKeys();
    bool areHeldKeysTaken = false;
    void moveMapCursor();
    static inline std::string topTitle;

    // ---- Handlers of the kinds, by kind (TabPanelKinds.cpp).
    void fireKind();
    void paintList(DrawContext& g);
    void sizeTab();
    // Each kind's own tap handler and list painter.
    void fireQuest(), fireBag(), fireSkill(), fireClan(), fireShop(), fireChest(), fireZone(), fireMap(),
        fireMessage(), fireAchievement(), fireFriend(), fireUpgrade(), fireTrade(), fireTopList(), fireEnemy(),
        fireFlag(), fireOption(), fireAccount(), fireDisciple(), fireNotification(), fireIntrinsic();
    void paintQuest(DrawContext& g), paintBag(DrawContext& g), paintSkills(DrawContext& g),
        paintClan(DrawContext& g), paintFunctions(DrawContext& g), paintShop(DrawContext& g),
        paintChest(DrawContext& g), paintZones(DrawContext& g), paintMap(DrawContext& g),
        paintMessages(DrawContext& g), paintAchievements(DrawContext& g), paintPlayerMenu(DrawContext& g),
        paintFriends(DrawContext& g), paintUpgrade(DrawContext& g), paintTrade(DrawContext& g, bool mine),
        paintDestinations(DrawContext& g), paintTopList(DrawContext& g), paintEnemies(DrawContext& g),
        paintFlags(DrawContext& g), paintOptions(DrawContext& g), paintAccount(DrawContext& g),
        paintDiscipleItems(DrawContext& g), paintDiscipleStatus(DrawContext& g),
        paintNotifications(DrawContext& g), paintNotificationText(DrawContext& g),
        paintIntrinsics(DrawContext& g), paintSpin(DrawContext& g);
    void initShopList(), initChestList(), initZoneList(), initAccountList(), showNotifications(),
        initDiscipleItems(), initDiscipleStatus(), checkClanRowButtons(), updateSpin();
    // Opens the consignment price box once its delay ends.
    void openConsignPriceBox(bool byGold);

    // ---- Item rows and the item information (TabPanelItems.cpp).
    // The last comparison found the item at least as good as the worn one.
    bool isBetterThanEquipped = false;
    static inline PicturePtr markBaseImage, markImage34, markImage35, markImage36;
    // Side of a glow square and of its two trail squares; squares drawn per point.
    static constexpr std::array<int32_t, 3> GLOW_SIZES{2, 1, 1};
    static inline int32_t glowTrail = 1;
    // Colour ramps of the glow, light to dark, by level group.
    static constexpr std::array<std::array<int32_t, 6>, 7> GLOW_COLOURS{{
        {0xFFFFFF, 0xE4E4E5, 0xCDCECF, 0xB2B2B3, 0x939494, 0x787878},
        {0x00F200, 0x00E500, 0x00CC00, 0x00B300, 0x009900, 0x008000},
        {0xCE00FF, 0xB800E5, 0xA300CC, 0x8F00B3, 0x7A0099, 0x660080},
        {0xFF7F00, 0xE57300, 0xCC6600, 0xB35900, 0x994C00, 0x804000},
        {0x0090FF, 0x0082E5, 0x006DCC, 0x005FB3, 0x005299, 0x004480},
        {0xFFFC00, 0xE5D800, 0xC0CC00, 0xB3B100, 0x999000, 0x7E8000},
        {0xFF0000, 0xE50000, 0xCC0000, 0xB30000, 0x990000, 0x800000},
    }};
    // How one list draws its item rows.
    struct ItemRowStyle {
        int32_t rowColour = 0xE7DFD2, boxColour = 0x987B55;
        // The first option is shown even when it is 102 or 107.
        bool showsFirstAlways = false;
        // Further options: all of them, or only option 1.
        bool showsAllFurther = false;
        // The level suffix carries the option's text instead of its value.
        bool suffixFromText = false;
        // The inventory's marks: the assistant's item list and the items placed for combining.
        bool marksAutoItems = false;
        // A locked trade offer: background and box keep their colours, selected or levelled.
        bool isLocked = false;
    };
    // Shows the item's information in a new popup; callers set infoItem first.
    void buildItemInfo(const std::shared_ptr<Item>& item);
    static std::shared_ptr<BitmapFont> fontForCode(int32_t code);
    static int32_t levelGroup(int32_t value);
    // The box colour of a level group, -1 for none.
    static int32_t levelColour(int32_t group);
    // One item row of a list at y; a null item draws only its background and box.
    void paintItemRow(DrawContext& g, const Item* item, int32_t row, int32_t y, const ItemRowStyle& style);
    void paintItemMarks(DrawContext& g, int32_t optionId, int32_t x, int32_t y, int32_t h);
    void paintStarGlow(DrawContext& g, int32_t optionId, int32_t value, int32_t x, int32_t y, int32_t w,
                       int32_t h);
    static void paintGlow(int32_t x, int32_t y, int32_t w, int32_t h, int32_t count, int32_t group,
                          DrawContext& g);
    static int32_t glowOffsetX(int32_t start, int32_t t, int32_t w, int32_t h, int32_t inset);
    static int32_t glowOffsetY(int32_t start, int32_t t, int32_t w, int32_t h, int32_t inset);
    // Shows the item's menu under its row, previews it on my character and shows its information.
    void openItemMenu(const ObjectList<Command>& commands);

    // ---- Bag, chest and equipment (TabPanelBag.cpp).
    int32_t pageTabWidth = 0;
    static int32_t listIndexOf(int32_t row, int32_t page) { return page * 20 + row - 1; }
    static bool isWornRow(int32_t row, int32_t page, int32_t worn) {
        return page == 0 && listIndexOf(row, page) < worn;
    }
    static int32_t bagIndexOf(int32_t row, int32_t page, int32_t worn) { return listIndexOf(row, page) - worn; }
    // Sets the page count, the page button width and the page for that many items; the rows of the page.
    int32_t pageRowCount(int32_t itemCount);
    // The page button under the pointer, then the list re-sized.
    void selectBagPage(int32_t itemCount, bool resetSelection);
    // The worn or bag item of a row of the current page; null for an empty or missing slot.
    std::shared_ptr<Item> inventoryItemAt(int32_t row) const;
    std::shared_ptr<Item> chestItemAt(int32_t row) const;
    // The rows of the current page of a paged list; errors end the list for this frame.
    void paintPagedRows(DrawContext& g, int32_t itemCount, const std::function<void(int32_t row, int32_t y)>& paintRow);
    // Row 0 of the inventory and the chest: one button per page, the current one blinking while chosen.
    void paintPageRow(DrawContext& g, int32_t itemCount);
    // Functions row of the disciple: asks for its data and opens its kind.
    void showDiscipleWithBag();
    // Opens the disciple kind on the tab last chosen.
    void openDisciple();

    // ---- Shop and consignment (TabPanelShop.cpp).
    void initConsignList();
    // The items of a shop tab; null for a tab the shop does not have.
    const std::vector<std::shared_ptr<Item>>* shopTabItems(int32_t tab) const;
    void addShopCommands(ObjectList<Command>& commands, const std::shared_ptr<Item>& item);
    void addConsignCommands(ObjectList<Command>& commands, const std::shared_ptr<Item>& item);
    // The market's pull hints and loading icons past the list's ends.
    void paintPullHints(DrawContext& g);
    // nameRight: where the row's figures on the name's line begin; the name is cut before them.
    void paintShopItem(DrawContext& g, const Item& item, int32_t y, int32_t nameRight);
    // Sold or selling, with the price, on a row of my consigned items.
    // Returns where the status on the name's line begins (the list's right end without one).
    int32_t paintConsignStatus(DrawContext& g, const Item& item, int32_t y);
    // Releases the world map picture.
    static void releaseMapPicture() { mapPicture.reset(); }
    void clearCombineItems();

    // ---- Clan tab (TabPanelClan.cpp).
    enum class ClanButton : int8_t { Find, Create, Message, Leave, Slogan, Icon, Chat, RequestBean, Member };
    // The header buttons of the current view, in order.
    std::vector<ClanButton> clanButtons;
    std::string clanTitle;
    std::shared_ptr<ClanInfo> selectedClan;
    std::shared_ptr<ClanMember> selectedMember;
    // A button's caption lines.
    static std::vector<std::string> clanButtonLines(ClanButton button);
    // The entry of row `selected`, or null for a row outside the entries.
    std::shared_ptr<ClanInfo> getSelectedClan() const;
    std::shared_ptr<ClanMember> getSelectedClanMember() const;
    std::shared_ptr<class PanelMessage> getSelectedClanMessage() const;
    void showClanInfo(const ClanInfo& clan);
    void showClanMemberInfo(const ClanMember& member);
    void showClanMessageInfo(const class PanelMessage& message);
    void openFindClanInput();
    void openCreateClanInput();
    void openClanChatInput();
    void openClanSloganInput();

    // ---- Messages, friends and enemies (TabPanelSocial.cpp).
    void sizeMessageList();
    void showFriends();
    void showEnemies();
    void showMessageInfo(const CharacterNote& note);
    void showPlayerNoteInfo(const CharacterNote& note);
    // A row's head: the icon, or else the first frame of the head part lowered by extraY.
    static void paintHeadIcon(DrawContext& g, int32_t icon, int32_t head, int32_t x, int32_t y, int32_t extraY);
    // The caption of the "Go to" command of the player rows.
    static std::string goToCaption();
    // Builds infoPopup from the markup text.
    void showInfoText(const std::string& text);
    // The 24-px icon box and the body box of a player or clan row.
    void paintRowBoxes(DrawContext& g, int32_t y, int32_t h, bool isSelected) const;

    // ---- Skills and potential, world map, options, account, flags, notifications, quest and functions.
    // What one, ten and a hundred additions of a base stat cost (64-bit, saturating), the least potential
    // the row asks for, and the amount one addition raises the stat by.
    struct StatCosts {
        int64_t one = 0, ten = 0, hundred = 0, needed = 0;
        int32_t amount = 0;
    };
    static StatCosts statCosts(const Char& me, int32_t row);
    void showStatCostInfo(int32_t row);
    void showSkillInfo(const class SkillTemplate& t, const class Skill* learnt, const class Skill* next);
    // The world map kind: opened from the quest tab, centred on my map's node.
    void showWorldMap();
    void loadMapView();
    // Positions of my map's and my task's node on my planet; -1 for a map without one.
    static int32_t currentMapNodeX(), currentMapNodeY(), taskMapNodeX(), taskMapNodeY();
    int32_t myMapMarkerX = 0, myMapMarkerY = 0, taskMapMarkerX = 0, taskMapMarkerY = 0;
    // The option, account, auto-function, flag and notification lists.
    static inline std::vector<std::string> accountTexts, autoFunctionTexts, notificationLines;
    // Host of the recharge page, a deployment setting; empty leaves only the hiding of the panel.
    static inline std::string rechargeHost;
    int32_t notificationIndex = 0;
    void initOptionList();
    void initFlagList();
    void showNotificationText();
    void paintTextList(DrawContext& g, const std::vector<std::string>& texts);
    // The quest tab's running text position and the functions tab's collection book row.
    int32_t questTextX = 0, questTopY = 0, questLineY = 0;
    void openCollectionBook();

    // ---- Combine, trade and lucky draw (TabPanelCombine*.cpp, TabPanelSpin.cpp).
    // A new right panel with the inventory, as the chest shows it.
    static void showInventoryRight();
    // Rows of the trade offers: the money, lock and accept rows below the items.
    void paintTradeMoneyRow(DrawContext& g, int32_t row, int32_t y, bool mine);
    void paintTradeLockRow(DrawContext& g, int32_t row, int32_t y, bool mine);
    void paintTradeAcceptRow(DrawContext& g, int32_t row, int32_t y);
    void paintUpgradeButton(DrawContext& g, int32_t y);
    // The draw's icons at their places, by mode.
    void paintSpinIcons(DrawContext& g);

    // ---- Disciple, intrinsics, achievements, top list and player menu (TabPanelDisciple.cpp,
    // TabPanelRanks.cpp).
    static constexpr int32_t PANEL_ACHIEVEMENT = 9;
    // Tab labels of the disciple kind: two beside a right panel, else three with the inventory.
    static inline TabCaptions discipleTabs;
    // Captions of the disciple's orders; a row's index is the order sent.
    std::vector<std::string> discipleCommands;
    // Taps on the top list's rows are sent to the server instead of opening a menu.
    bool isTopListRequest = false;
    void fireDiscipleCommand();
    void paintDiscipleSkill(DrawContext& g, const Skill* skill, int32_t row, int32_t y);
    // Rows of the current intrinsic tab that both of my character's arrays hold.
    int32_t intrinsicRowCount() const;
    void paintAchievement(DrawContext& g, const QuestEntry& entry, int32_t row);
    void initTopList();
    void showTopEntryInfo(const InfoEntry& e);
    void paintTopEntryHead(DrawContext& g, const InfoEntry& e, int32_t y);
    void showPlayerMenu(const std::shared_ptr<Char>& target);
    // Sets the rows and their height; the tab's remembered scroll stays when it fits, else 0.
    void sizeRows(int32_t count, int32_t height);
    // The rows [first, last) of count that a window of 24-px rows over the list shows.
    std::pair<int32_t, int32_t> visibleRows(int32_t count) const;
    // The icon box and the body box of an intrinsic or top-list row.
    void paintIconRowBoxes(DrawContext& g, int32_t row, int32_t y);
    // A button row: its box and one or, with a second line, two centred caption lines.
    void paintCaptionRow(DrawContext& g, int32_t row, int32_t y, const std::string& caption,
                         const std::string& second);

    // While a list is painted (translated by its scroll): clips to the columns [left, right) of the row at
    // y within the list's visible part, and back to the whole list.
    void clipRowPart(DrawContext& g, int32_t y, int32_t left, int32_t right) const;
    void clipList(DrawContext& g) const;

  private:
    // Sizes a list of rows 24 px high.
    void initRows(int32_t count);
    bool isRowVisible(int32_t y) const;

    // Closing steps shared by closeOrBack and hide.
    void leaveKind();
    void finishClose();
    void offerRevive();
    void endSlideOut();
    void applyFling();
    void requestShopPage(int32_t step);
    bool isPagedShopTab() const;
    bool isBagPageRow() const;
    int32_t rowAt(int32_t offset, int32_t pointerY) const;
    void selectByKey(int32_t step);
    void dragStep();
    void releaseDrag();
    bool tapOnTabs();
    // Steps of the skill tab.
    void fireSkillRow(const Char& me);
    void fireBaseStat(const Char& me);
    void fireDefenceStat(const Char& me);
    void showPanelInfo(const std::string& text, int32_t iconId);
    void paintStatRow(DrawContext& g, const Char& me, int32_t row, int32_t y);
    void paintIntrinsicRow(DrawContext& g, int32_t y);
    void paintSkillRow(DrawContext& g, const Char& me, const std::shared_ptr<class SkillTemplate>& t, int32_t y);
    void paintNodeNames(DrawContext& g);
    void paintTaskArrows(DrawContext& g, int32_t x, int32_t y);
    void fireAccountRow(const std::string& row);
    void openSecurityPasswordBox();
    void openRecharge();
    void fireFunctionRow(const std::string& row);
    void openWorldChatBox();
    // The quest tab's parts; the hint gives false when nothing is drawn.
    void paintMapButton(DrawContext& g, int32_t a);
    void paintTask(DrawContext& g, const class Task& task);
    void paintTaskSteps(DrawContext& g, const class Task& task);
    bool paintQuestHint(DrawContext& g);
};
