#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorState.h"
#include "actors/Char.h"
#include "actors/EffectBase.h"
#include "actors/EffectManager.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "app/MainCanvas.h"
#include "platform/Paths.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/HeadlessHost.h"
#include "world/TileMap.h"

namespace mobtest {

// 20 x 15 cells, ground on row 10 (y 240 to 263), air elsewhere.
constexpr int32_t kGroundY = 240;

inline void buildMap() {
    TileMap::width = 20;
    TileMap::height = 15;
    TileMap::typeFlags.assign(20 * 15, 0);
    for (int32_t column = 0; column < 20; ++column)
        TileMap::typeFlags[column + 10 * 20] = TileMap::FLAG_GROUND;
}

// A template of that id; with a size, it already holds a sheet of that size.
inline MobTemplatePtr addTemplate(int32_t id, int8_t type, int8_t speed = 2, int8_t rangeMove = 60,
                                  int32_t hp = 100, int32_t sheetW = 0, int32_t sheetH = 0) {
    if (Mob::templates.size() <= static_cast<size_t>(id)) Mob::templates.resize(static_cast<size_t>(id) + 1);
    auto t = std::make_shared<MobTemplate>();
    t->templateId = static_cast<int8_t>(id);
    t->type = type;
    t->speed = speed;
    t->rangeMove = rangeMove;
    t->hp = hp;
    t->dartType = 3;
    if (sheetW > 0) {
        t->spriteSheet = std::make_shared<SpriteSheet>();
        t->spriteSheet->width = sheetW;
        t->spriteSheet->height = sheetH;
    }
    Mob::templates[static_cast<size_t>(id)] = t;
    return t;
}

// A plain monster of the template at (x, y), built as the map loader builds it.
inline MobPtr makeMob(int32_t mobId, int32_t templateId, int16_t x, int16_t y, int8_t status = 2,
                      int32_t hp = 100) {
    auto mob = std::make_shared<Mob>(mobId, false, false, false, false, false, templateId, 0, hp, 1, hp, x, y,
                                     status, 0);
    GameScreen::mobs.add(mob);
    return mob;
}

// The packaged data of a template under the resource folder.
inline void writePackaged(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const auto file = platform::Paths::resourceDir() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void tick(const MobPtr& mob, int count = 1) {
    for (int i = 0; i < count; ++i) {
        ++MainCanvas::gameTick;
        mob->update();
    }
}

// The client as it starts, with the small map, my character far away and requests captured.
class MobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        // Effect templates, so that the effects a monster starts are made.
        actortest::fillEffectTemplates(250);
        buildMap();
        me = Char::getOwnCharacter();
        me->cx = 2000;
        me->cy = kGroundY;
        me->hp = me->maxHp = 1000;
        GameScreen::screenWidth = 480;
        GameScreen::screenHeight = 360;
    }
    void TearDown() override { testsupport::HeadlessHost::resetClientState(); }

    CharPtr me;
    testsupport::CapturingSession sent;
};

}  // namespace mobtest
