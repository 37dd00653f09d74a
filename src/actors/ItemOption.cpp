/*
 * Links an option to its entry in the shared template table and builds its texts from that entry's
 * name.
 */
#include "actors/ItemOption.h"

#include "foundation/TextFormat.h"
#include "play/GameScreen.h"

namespace {
int32_t templateIndexOf(int32_t optionTemplateId) {
    if (optionTemplateId == 22) return 6;
    if (optionTemplateId == 23) return 7;
    return optionTemplateId;
}
}  // namespace

// Id 22 with param 5 becomes 5000 and takes the template at index 6; other ids keep their param
// and use themselves as index.
ItemOption::ItemOption(int32_t optionTemplateId, int32_t param)
    : param(optionTemplateId == 22 || optionTemplateId == 23 ? param * 1000 : param) {
    const int32_t index = templateIndexOf(optionTemplateId);
    const auto& table = GameScreen::optionTemplates;
    // An id the table does not hold leaves the option without a kind.
    if (index >= 0 && static_cast<size_t>(index) < table.size()) template_ = table[index];
}

std::string ItemOption::getText() const {
    if (!template_) return "";
    return TextFormat::replace(template_->name, "#", std::to_string(param));
}

std::string ItemOption::getTextPlain() const {
    if (!template_) return "";
    // The "#" stays in the text, as the value is not filled in here.
    return TextFormat::replace(template_->name, "$", "");
}
