#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "actors/FlaggedEntry.h"
#include "app/Command.h"
#include "foundation/ObjectList.h"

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

// The tabbed side panel. Stub: what Main and the canvas's routing use; its own work completes it.
class TabPanel : public ActionListener, public std::enable_shared_from_this<TabPanel> {
  public:
    TabPanel() { resetLayout(); }
    ~TabPanel() override = default;
    // The setting rows and the game menu's rows, in the current language.
    static inline std::vector<std::string> optionTexts, functionTexts;
    // The bodies of SoundEffects' row builders and of its return to the login screen (closes the session,
    // hides the panel, shows the login screen in register mode).
    static void buildSettingTexts();
    static void buildMenuOptionTexts();
    static void backToLoginScreen();
    // Stub of the panel's actions: the yes of a use (2004) or a sale (3003), the no of its dialogs (4005)
    // and the guest prompt's answers (10019 leave the guest account, 10020 keep it).
    void perform(int32_t action, std::shared_ptr<void> p) override;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    // Stubs of the panel's work: the selected tab, the slide (not 0 while sliding), the tab strip's x,
    // the close button and the item-information box.
    int32_t currentTab = 0;
    int32_t slideX = 0;
    int32_t tabStartX = 0;
    CommandPtr closeButton;
    std::shared_ptr<NpcTextBubble> infoPopup;
    // Tab last chosen per panel kind, -1 for none.
    std::array<int32_t, 27> rememberedTab{};
    // Selected row of the current list: -1 for none (touch screens), else a row.
    int32_t selected = 0;
    // Items placed for combining.
    ObjectList<Item> combineItems;
    // The clan icon chooser while open.
    std::shared_ptr<ClanIconDialog> iconChooser;
    // Forgets the remembered tabs. Stub: the panel's work also stores the world-map drag origin.
    virtual void resetLayout() { rememberedTab.fill(-1); }
    bool isShow = false;
    bool isOutsideClose = false;
    std::shared_ptr<ChatInput> inputBox;
    // The NPC text bubble of the NPC whose menu is open.
    std::shared_ptr<NpcTextBubble> npcBubble;
    // Stub state: the wheel notches received, until the panel's own scrolling lands.
    int32_t wheelNotches = 0;
    void scrollBy(int32_t rows) { wheelNotches += rows; }
    virtual void update() {}
    virtual void updateKey() {}
    virtual void updateInputBoxKeys() {}
    virtual void paint(DrawContext&) {}
    virtual void closeOrBack() { noteStubCall("closeOrBack"); }
    // The character the player menu acts on.
    std::shared_ptr<Char> playerMenuTarget;
    static void loadImages();
    // The stored record "lowGraphic".
    static inline int32_t lowGraphic = 0;
    // Width limit of the panel: 176, or the screen width when smaller.
    static inline int32_t panelWidth = 176;

    // Stub members of the chat bubbles; the panel's work completes them.
    // Relayed chat lines also show in bubbles; stored as the record "viewchat".
    static inline bool isWorldChatShown = true;
    static inline std::vector<std::shared_ptr<CharacterNote>> messageLog;
    static void addMessage(std::shared_ptr<CharacterNote> note) { messageLog.push_back(std::move(note)); }

    // Stub members of my items and task; the panel's work completes them.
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
    // The item's first option against the worn item of its kind; -1 without options. Stub: gives 0
    // with options until the inventory work compares.
    int32_t compareWithEquipped(const Item& item) const;
    // Stubs of the panel's kinds: the chest kind and showing the panel.
    void showChest() { kind = 2; }
    void show() { isShow = true, noteStubCall("show"); }
    // The player menu of my focused character. Stub: the rows are laid out by the panel's work.
    std::vector<std::shared_ptr<class Command>> playerMenuCommands;
    // Stubs of the panel's kinds: the main tabs and the message log; the caller then calls show.
    void showMain() { kind = 0, noteStubCall("showMain"); }
    void showMessages() { noteStubCall("showMessages"); }
    void initPlayerMenuList() {}

    // Stub members of the server-driven panel kinds (shops, trade, combining, player lists, clan);
    // the panel's work completes them. Each operation reports itself to onStubCall.
    static inline std::function<void(const TabPanel&, const std::string&)> onStubCall;
    void noteStubCall(const std::string& name) const {
        if (onStubCall) onStubCall(*this, name);
    }
    int32_t rowHeight = 0;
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
    int16_t spinIconA = 0, spinResultIcon = 0;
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
    void showShop(int32_t shopKind) { kind = PANEL_SHOP, noteStubCall("showShop " + std::to_string(shopKind)); }
    void showConsign() { noteStubCall("showConsign"); }
    void showEquipmentRight() { noteStubCall("showEquipmentRight"); }
    void showTrade(const std::shared_ptr<Char>& partner);
    void showCombine() { kind = 12, noteStubCall("showCombine"); }
    void showAchievements() { kind = 9, noteStubCall("showAchievements"); }
    void showTopList(int32_t listKind) { kind = 15, noteStubCall("showTopList " + std::to_string(listKind)); }
    void showClanIconChooser() { noteStubCall("showClanIconChooser"); }
    void setPosition(int32_t side) { noteStubCall("setPosition " + std::to_string(side)); }
    void initTradeItems(bool mine) { noteStubCall(mine ? "initTradeItems mine" : "initTradeItems partner"); }
    void initCombineItems() { noteStubCall("initCombineItems"); }
    void startSpin(int32_t mode) { noteStubCall("startSpin " + std::to_string(mode)); }
    void initFriendList() { noteStubCall("initFriendList"); }
    void initEnemyList() { noteStubCall("initEnemyList"); }
    void initClanTab() { noteStubCall("initClanTab"); }
    void refreshClanTab() { noteStubCall("refreshClanTab"); }
    void setReceivedCount(int32_t received, int32_t needed) {
        noteStubCall("setReceivedCount " + std::to_string(received) + " " + std::to_string(needed));
    }
    // Asks a yes/no question; yes sends the use-item request with the three values.
    void confirmItemAction(int32_t itemKind, const std::string& text, int32_t second, int32_t third);

    // ---- Stubs of the panel's kinds and lists that the server's dialogs and notices fill.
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
    // The list's scroll position.
    int32_t scrollY = 0;
    void hide() { isShow = false; }
    void showIntrinsics() { kind = PANEL_INTRINSIC; }
    void showDestinations() { kind = PANEL_DESTINATION; }
    void showFlags() { kind = PANEL_FLAG; }
    void initMessageList() {}
    // Recomputes the rows of the shown list.
    void setListSize() {}
    // Yes carries action 3003 with kind and id; no carries 4005.
    void confirmSale(int8_t saleKind, const std::string& text, int16_t id);
    // The game menu's chosen row. Stub: only the delete-account row, last while it is shown; the
    // panel's work completes the other rows.
    void fireFunctions();
};
