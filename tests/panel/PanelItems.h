#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Item.h"
#include "actors/ItemOption.h"
#include "actors/ItemOptionTemplate.h"
#include "actors/ItemTemplate.h"
#include "play/GameScreen.h"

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

}  // namespace paneltest
