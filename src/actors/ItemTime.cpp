#include "actors/ItemTime.h"

#include "foundation/SysUtil.h"
#include "play/GameScreen.h"

void ItemTime::init(int32_t id, const std::string& label, int32_t s) {
    idIcon = static_cast<int8_t>(id);
    endless = s == -1;
    isTextTimer = true;
    seconds = s % 60;
    minutes = s / 60;
    lastRead = lastStep = SysUtil::nowMillis();
    text = label;
}

std::shared_ptr<ItemTime> ItemTime::findGlobal(int32_t id) {
    for (int32_t i = 0; i < GameScreen::smallTimers.size(); ++i) {
        auto timer = GameScreen::smallTimers.at(i);
        if (timer && timer->idIcon == id) return timer;
    }
    return nullptr;
}
