#pragma once
#include <string>
#include <vector>

#include "assistant/InfoBar.h"
#include "play/FocusFixture.h"

namespace assistanttest {

// My character (id 7, no disciple) on the focus fixture's map, with the clock well past every stamp.
class CombatFixture : public playtest::FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        me->id = 7;
        me->hasDisciple = false;
        clock.advance(100000);
    }
    // A skill in key slot `slot` with that template id and icon.
    SkillPtr slotSkill(int8_t templateId, int32_t iconId, size_t slot) {
        const auto skill = giveSkill(templateId);
        skill->template_->iconId = iconId;
        GameScreen::keySkills[slot] = skill;
        return skill;
    }
    static std::vector<std::string>& infoLines() { return GameScreen::infoBar->lines; }
};

}  // namespace assistanttest
