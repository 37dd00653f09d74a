#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/ActionListener.h"
#include "app/Command.h"

class DrawContext;
class Npc;

// NPC text bubbles. Stub: the two statics and the steps the shell calls; their own work completes them.
class NpcTextBubble : public ActionListener {
  public:
    ~NpcTextBubble() override = default;
    static inline std::shared_ptr<NpcTextBubble> talk;    // the bubble being shown
    static inline std::shared_ptr<NpcTextBubble> notice;  // the bubble kept on top
    // The box the command menu tests a held pointer against: (x, 0, w + 2, h).
    bool isShown = false;
    int32_t x = 0, w = 0, h = 0;
    std::string text;
    int32_t timeout = 0;
    std::shared_ptr<Npc> npc;
    // A plain bubble over npc; it becomes my character's current bubble. Stub: the bubble's own work lays
    // it out and adds it to the effect list.
    static std::shared_ptr<NpcTextBubble> showTalk(const std::string& text, int32_t timeout,
                                                   std::shared_ptr<Npc> npc);
    // ---- Stubs of the bubble work that the server's talk and notices call.
    // The notice's two commands (actions 1000 and 1001).
    CommandPtr leftCommand, rightCommand;
    // A plain bubble over npc; it becomes my character's current bubble.
    static std::shared_ptr<NpcTextBubble> show(const std::string& text, int32_t timeout, std::shared_ptr<Npc> npc);
    // The scrolled notice; it becomes the notice.
    static void showNotice(const std::string& text, int32_t timeout, std::shared_ptr<Npc> npc);
    // Stub: the bubble's work answers its commands.
    void perform(int32_t, std::shared_ptr<void>) override {}
    virtual void update() {}
    virtual void updateKey() {}
    virtual void paint(DrawContext&) {}
};
