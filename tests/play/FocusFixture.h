#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "actors/EffectBase.h"
#include "actors/EffectTemplate.h"
#include "actors/SkillPaint.h"
#include "app/Main.h"
#include "play/PlayScreenFixture.h"
#include "support/CapturingSession.h"
#include "support/FakeClock.h"
#include "world/AttachedEffect.h"

namespace playtest {

// My character standing on the ground row of a 60 x 20 map, with a skill of its own and the requests
// captured. Ground is row 10, so my feet at y 240 stand on it.
class FocusFixture : public PlayScreenFixture {
  protected:
    static constexpr int32_t kGroundY = 240, kMyX = 600;

    void SetUp() override {
        PlayScreenFixture::SetUp();
        loadMap(60, 20, 480, 320);
        for (int32_t col = 0; col < TileMap::width; ++col) setCell(col, 10, 2);
        me = Char::getOwnCharacter();
        me->cx = kMyX;
        me->cy = kGroundY;
        me->lastSentX = me->cx;
        me->lastSentY = me->cy;
        me->hp = me->maxHp = 1000;
        me->mp = me->maxMp = 1000;
        screen = GameScreen::getInstance();
        GameScreen::cmx = GameScreen::cmy = 0;
    }
    void TearDown() override {
        GameScreen::skillPaints.clear();
        GameScreen::effectTemplates.clear();
        Mob::templates.clear();
        EffectBase::worldEffects.clear();
        PlayScreenFixture::TearDown();
    }

    static void setCell(int32_t col, int32_t row, int32_t flags) {
        TileMap::typeFlags.at(static_cast<size_t>(row * TileMap::width + col)) = flags;
    }
    static std::shared_ptr<Mob> addMob(int32_t x, int32_t y, int32_t status = Mob::STATUS_STAND,
                                       int32_t templateId = 1) {
        auto mob = std::make_shared<Mob>();
        mob->x = x, mob->y = y, mob->w = 20, mob->h = 20;
        mob->status = status;
        mob->templateId = templateId;
        mob->hp = mob->maxHp = 100;
        GameScreen::mobs.add(mob);
        return mob;
    }
    // A skill of template id with reach (rangeX, rangeY); it is learnt, costs nothing and has an animation.
    SkillPtr giveSkill(int8_t templateId, int32_t type = 1, int32_t rangeX = 40, int32_t rangeY = 40) {
        auto skillTemplate = std::make_shared<SkillTemplate>();
        skillTemplate->id = templateId;
        skillTemplate->type = type;
        skillTemplate->maxLevel = 7;
        auto skill = std::make_shared<Skill>();
        skill->template_ = skillTemplate;
        skill->skillId = static_cast<int16_t>(templateId);
        skill->level = 1;
        skill->rangeX = rangeX;
        skill->rangeY = rangeY;
        me->skills.add(skill);
        if (GameScreen::skillPaints.size() <= static_cast<size_t>(templateId))
            GameScreen::skillPaints.resize(static_cast<size_t>(templateId) + 1);
        GameScreen::skillPaints[static_cast<size_t>(templateId)] = std::make_shared<SkillPaint>();
        return skill;
    }
    // The effect templates up to 136, so target markers can start.
    static void loadMarkerTemplates() {
        GameScreen::effectTemplates.clear();
        for (int32_t id = 1; id <= 136; ++id) {
            auto t = std::make_shared<EffectTemplate>();
            t->id = id;
            t->frames.resize(1);
            GameScreen::effectTemplates.push_back(t);
        }
    }
    // The markers started: template id and loops of each.
    static std::vector<std::pair<int32_t, int32_t>> markers() {
        std::vector<std::pair<int32_t, int32_t>> found;
        for (const auto& effect : EffectBase::worldEffects) {
            if (const auto marker = std::dynamic_pointer_cast<AttachedEffect>(effect))
                found.emplace_back(marker->template_->id, marker->loops);
        }
        return found;
    }
    // The fire action used the skill: its animation runs, and on the ground my character floats.
    bool fired() const { return me->hoverFrames == 20 && me->skillPaint; }
    size_t sent(int8_t command) { return requests.withCommand(command).size(); }

    testsupport::FakeClock clock;
    testsupport::CapturingSession requests;
    CharPtr me;
    std::shared_ptr<GameScreen> screen;
};

}  // namespace playtest
