/*
 * Steps the assistant's tasks along the fixture's clock and keeps a timed log of the requests they
 * send. SetUp gives the canvas a new panel and menu, runFor resumes the tasks and calls note after
 * each resume, and note turns new requests into text in sent, which sentOf filters by command. The
 * static helpers put NPCs, bag items and menu captions into the global game state for the tasks to
 * find.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Npc.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantTasks.h"
#include "assistant/CombatFixture.h"
#include "panel/TabPanel.h"
#include "platform/HeldKeys.h"

namespace assistanttest {

// My character with a main panel and a command menu; the task runner driven in 10 ms steps, every
// request but my moves (-7) noted as "command payload-bytes" with its time.
class TradingFixture : public CombatFixture {
  protected:
    struct Sent {
        int64_t at;
        std::string what;
        bool operator==(const Sent&) const = default;
    };

    void SetUp() override {
        CombatFixture::SetUp();
        MainCanvas::panel = std::make_shared<TabPanel>();
        MainCanvas::menu = std::make_shared<CommandMenu>();
    }
    void TearDown() override {
        // Tasks and held keys live in static state, so they are dropped here or the next test
        // would start with them.
        AssistantTasks::dropAll();
        platform::HeldKeys::releaseAll();
        CombatFixture::TearDown();
    }
    void runFor(
        int64_t ms, const std::function<void()>& check = [] {}) {
        // The time moves last, so the first step runs at the current time and check sees the
        // requests of its own step. runFor(25) steps at 0, 10 and 20 and leaves elapsed 30 higher.
        for (int64_t t = 0; t < ms; t += 10) {
            AssistantTasks::resume();
            note();
            check();
            clock.advance(10);
            elapsed += 10;
        }
    }
    void note() {
        const auto all = requests.all();
        // seen is the length of the request log at the last call, so a request is noted once, at
        // the step that sent it.
        for (size_t i = seen; i < all.size(); ++i) {
            if (all[i].command == -7) continue;
            std::string what = std::to_string(all[i].command);
            for (const auto b : all[i].payload) what += " " + std::to_string(b);
            sent.push_back({elapsed, what});
        }
        seen = all.size();
    }
    // The requests of one command, without their times.
    std::vector<std::string> sentOf(int8_t command) const {
        std::vector<std::string> found;
        const std::string prefix = std::to_string(command);
        for (const auto& s : sent)
            if (s.what == prefix || s.what.rfind(prefix + " ", 0) == 0) found.push_back(s.what);
        return found;
    }
    static std::shared_ptr<Npc> addNpc(int32_t templateId, int32_t x, const std::string& name = "") {
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = templateId;
        t->name = name;
        Npc::templates[templateId] = t;
        auto npc = std::make_shared<Npc>(GameScreen::npcs.size(), 0, x, kGroundY, templateId, 0);
        GameScreen::npcs.add(npc);
        return npc;
    }
    // An item of the template and quantity in bag place index.
    static std::shared_ptr<Item> putInBag(int16_t templateId, int32_t index, int32_t quantity = 1) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>(templateId, 0, 0, "Vảy cá", "", 0, 0, 0, -1, false);
        item->index = index;
        item->quantity = quantity;
        auto& bag = Char::getOwnCharacter()->bagItems;
        // The bag only grows: index 3 in an empty bag makes four places, with 0 to 2 left null. An
        // item already at the index is replaced.
        if (bag.size() <= static_cast<size_t>(index)) bag.resize(static_cast<size_t>(index) + 1);
        bag[static_cast<size_t>(index)] = item;
        return item;
    }
    static void showMenu(const std::vector<std::string>& captions) {
        const auto& menu = MainCanvas::menu;
        menu->commands.clear();
        for (const auto& caption : captions) menu->commands.add(std::make_shared<Command>(caption, 0));
        menu->isShown = true;
    }

    int64_t elapsed = 0;
    size_t seen = 0;
    std::vector<Sent> sent;
};

}  // namespace assistanttest
