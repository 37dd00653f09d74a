#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/CharClass.h"
#include "actors/Mob.h"
#include "actors/SkillPaint.h"
#include "actors/TransportShip.h"
#include "actors/EffectBase.h"
#include "actors/EffectTemplate.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"

namespace dispatchtest {

// A shown fly text: its text and colour.
using FlyText = std::pair<std::string, int32_t>;

inline std::vector<FlyText> shownFlyTexts() {
    std::vector<FlyText> texts;
    for (size_t i = 0; i < GameScreen::flyTextState.size(); ++i)
        if (GameScreen::flyTextState[i] != -1)
            texts.emplace_back(GameScreen::flyTextText[i], GameScreen::flyTextKind[i]);
    return texts;
}

// A started effect: its template number and point.
struct ShownEffect {
    int32_t number, x, y;
    bool operator==(const ShownEffect&) const = default;
};

inline std::vector<ShownEffect> attachedEffects() {
    std::vector<ShownEffect> shown;
    for (const auto& e : EffectBase::worldEffects) {
        const auto attached = std::dynamic_pointer_cast<AttachedEffect>(e);
        if (attached) shown.push_back({attached->template_->id, attached->x, attached->y});
    }
    return shown;
}

// A character's looks as a player entering the map sends them, standing at (x, y).
inline void writeCharInfo(testsupport::MessageBuilder& m, int16_t x, int16_t y, const std::string& name = "Rival",
                          int8_t planet = 1, int32_t hp = 300) {
    m.writeByte(2).writeBool(false).writeByte(0).writeByte(0).writeByte(planet).writeShort(5).writeUTF(name);
    m.writeInt(hp).writeInt(hp).writeShort(6).writeShort(7).writeByte(0).writeByte(0);
    m.writeShort(x).writeShort(y).writeShort(1).writeShort(1).writeByte(0);
}

// A started client on a map: my character (id 1) at (120, 192), the skill animation table of three
// entries, and helpers to put characters and monsters where the server would have them.
class FightFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GameScreen::charClasses = {std::make_shared<CharClass>()};
        for (int i = 0; i < 3; ++i) {
            auto paint = std::make_shared<SkillPaint>();
            paint->id = i;
            GameScreen::skillPaints.push_back(paint);
        }
        // Every effect template exists, so the effects that start can be seen.
        for (int32_t number = 1; number <= 200; ++number) {
            auto t = std::make_shared<EffectTemplate>();
            t->id = number;
            t->frames.push_back({});
            GameScreen::effectTemplates.push_back(t);
        }
        me = Char::getOwnCharacter();
        me->id = 1;
        me->cx = 120;
        me->cy = 192;
        me->hp = me->maxHp = 1000;
        me->mp = me->maxMp = 500;
        me->state = 1;
    }
    void TearDown() override {
        GameScreen::charClasses.clear();
        GameScreen::skillPaints.clear();
        GameScreen::isAttacking = false;
        Char::focusChanged = false;
    }

    CharPtr addChar(int32_t id, int32_t x, int32_t y) {
        auto c = std::make_shared<Char>();
        c->id = id;
        c->cx = x;
        c->cy = y;
        c->hp = c->maxHp = 500;
        c->state = 1;
        GameScreen::chars.add(c);
        return c;
    }
    // A monster of the map at the next index, standing at its spawn point.
    MobPtr addMob(int16_t x, int16_t y, int32_t hp = 100) {
        auto mob = std::make_shared<Mob>(GameScreen::mobs.size(), false, false, false, false, false, 0, 0, hp, 1,
                                         hp, x, y, Mob::STATUS_MOVE, 0);
        mob->h = 30;
        GameScreen::mobs.add(mob);
        return mob;
    }

    testsupport::DispatchClient client;
    CharPtr me;
};

}  // namespace dispatchtest
