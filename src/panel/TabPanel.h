#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "actors/FlaggedEntry.h"
#include "foundation/ObjectList.h"

class Char;
class CharacterNote;
class ChatInput;
class ClanIconDialog;
class Item;
class DrawContext;
class NpcTextBubble;

// The tabbed side panel. Stub: what Main and the canvas's routing use; its own work completes it.
class TabPanel : public ActionListener {
  public:
    TabPanel() { resetLayout(); }
    ~TabPanel() override = default;
    // The setting rows and the game menu's rows, in the current language.
    static inline std::vector<std::string> optionTexts, functionTexts;
    // Stub of the panel's actions: the guest prompt's answers (10019 leave the guest account, 10020 keep it).
    void perform(int32_t action, std::shared_ptr<void> p) override;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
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
    virtual void closeOrBack() {}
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
    void show() { isShow = true; }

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
    // Last page and current page per shop tab.
    std::vector<int32_t> pageCount, currentPage;
    std::string shopGreeting;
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
};
