#include "actors/Char.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"

// The healing bean that the disciple's word asks for.
void GameScreen::useHealingBean() {
    const CharPtr me = Char::getOwnCharacter();
    if (me->isStunned || me->isBound != 0) return;
    const int64_t now = SysUtil::nowMillis();
    if (now - lastBeanMillis <= 9999) return;
    if (me->useHealItemFromBag()) lastBeanMillis = now;
}
