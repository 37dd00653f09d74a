/*
 * Answers questions about an item from its template and options, and leaves the comparison with
 * worn equipment to the panel.
 */
#include "actors/Item.h"

#include <algorithm>

#include "app/MainCanvas.h"
#include "panel/TabPanel.h"

bool Item::hasOption(int32_t id) const {
    // Null options and options without a template match no id.
    return std::any_of(options.begin(), options.end(), [id](const ItemOptionPtr& option) {
        return option && option->template_ && option->template_->id == id;
    });
}

bool Item::isEquipType() const {
    if (!template_) return false;
    const int32_t type = template_->type;
    return type < 6 || type == 11 || type == 23 || type == 32 || type == 35;
}

void Item::compareWithEquipped() {
    if (MainCanvas::panel) compare = MainCanvas::panel->compareWithEquipped(*this);
}
