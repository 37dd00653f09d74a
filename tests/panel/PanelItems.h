#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemOption.h"
#include "actors/ItemOptionTemplate.h"
#include "actors/ItemTemplate.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "assistant/AutoStatScreen.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"

namespace paneltest {

// Option templates 0 to 119 named "o<id> #"; a few carry the names the panel reads.
inline void fillOptionTemplates() {
    auto& table = GameScreen::optionTemplates;
    table.clear();
    for (int32_t id = 0; id < 120; ++id) {
        auto t = std::make_shared<ItemOptionTemplate>();
        t->id = id;
        t->name = "o" + std::to_string(id) + " #";
        table.push_back(t);
    }
    table[50]->name = "$plain$";
}

inline ItemOptionPtr option(int32_t id, int32_t param) {
    auto o = std::make_shared<ItemOption>();
    o->template_ = GameScreen::optionTemplates.at(static_cast<size_t>(id));
    o->param = param;
    return o;
}

struct ItemSpec {
    int16_t templateId = 1;
    int8_t type = 0;
    std::vector<std::pair<int32_t, int32_t>> options{};
    int32_t quantity = 1;
    int8_t race = 3;
    std::string description = "desc";
    int32_t strRequire = 0;
};

inline ItemPtr makeItem(const ItemSpec& s) {
    auto item = std::make_shared<Item>();
    item->template_ = std::make_shared<ItemTemplate>(s.templateId, s.type, s.race, "Sword", s.description, 1,
                                                     s.strRequire, 7, -1, false);
    for (const auto& [id, param] : s.options) item->options.push_back(option(id, param));
    item->quantity = s.quantity;
    return item;
}

// An item of that template and quantity.
inline ItemPtr itemOf(int16_t templateId, int32_t quantity = 1) {
    ItemSpec spec;
    spec.templateId = templateId;
    spec.quantity = quantity;
    return makeItem(spec);
}

// The text of the canvas's message dialog.
inline std::string dialogText() {
    std::string text;
    for (const auto& line : MainCanvas::messageDialog->lines) text += line;
    return text;
}

// An entry of an item menu: its action id and caption; manyOf marks a buy-many command of the assistant.
struct MenuEntry {
    int32_t action;
    std::string caption;
    bool manyOf = false;
    bool operator==(const MenuEntry&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const MenuEntry& e) {
    return out << e.action << " " << e.caption << (e.manyOf ? " (many)" : "");
}
using MenuEntries = std::vector<MenuEntry>;

// The client as its set-up leaves it (desktop), with the main panel, my character and option templates.
class ItemPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        panel = MainCanvas::panel;
        ASSERT_TRUE(panel);
        ASSERT_TRUE(MainCanvas::menu);
        me = Char::getOwnCharacter();
        me->state = 1;
        fillOptionTemplates();
    }
    void TearDown() override { MainCanvas::panel2.reset(); }

    // The menu a tap on the row opens. Each command has the panel as listener and the item as parameter;
    // a buy-many command has the assistant's prompt as listener and the prompt's two texts.
    MenuEntries menuOf(const std::shared_ptr<TabPanel>& p, int32_t row, void (TabPanel::*fire)()) {
        auto& menu = *MainCanvas::menu;
        menu.commands.clear();
        menu.isShown = false;
        p->selected = row;
        ((*p).*fire)();
        MenuEntries entries;
        for (const auto& command : menu.commands) {
            const bool many = command->actionListener == AutoStatScreen::getInstance();
            entries.push_back({command->action, command->caption, many});
            if (many) {
                const auto texts = std::static_pointer_cast<std::vector<std::string>>(command->p);
                EXPECT_EQ(*texts, (std::vector<std::string>{"Nhập Số Item Cần Mua", "Chỉ Được Nhập Số"}));
            } else {
                EXPECT_EQ(command->actionListener, p) << command->action;
                EXPECT_EQ(command->p, p->infoItem) << command->action;
            }
        }
        return entries;
    }

    testsupport::HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me;
};

}  // namespace paneltest
