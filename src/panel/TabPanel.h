#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"

class CharacterNote;
class ChatInput;
class DrawContext;
class NpcTextBubble;

// The tabbed side panel. Stub: what Main and the canvas's routing use; its own work completes it.
class TabPanel : public ActionListener {
  public:
    ~TabPanel() override = default;
    // The setting rows and the game menu's rows, in the current language.
    static inline std::vector<std::string> optionTexts, functionTexts;
    // Stub of the panel's actions: the guest prompt's answers (10019 leave the guest account, 10020 keep it).
    void perform(int32_t action, std::shared_ptr<void> p) override;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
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
};
