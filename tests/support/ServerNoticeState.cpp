/*
 * Puts static state of the screens, panels and actors back to fixed starting values, so what one
 * test left behind does not reach the next. These statics live as long as the test program, and a
 * new one that server notices change needs its own line here. Nothing is sent or drawn.
 */
#include "support/ServerNoticeState.h"

#include "actors/Npc.h"
#include "app/InputFormScreen.h"
#include "app/MainCanvas.h"
#include "assistant/AutoTravel.h"
#include "foundation/SoundEffects.h"
#include "login/CaptchaBox.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"
#include "world/RadarScreen.h"
#include "world/TravelShipScreen.h"

namespace testsupport {

void resetServerNoticeState() {
    GameScreen::beanTree.reset();
    GameScreen::serverNotices.clear();
    GameScreen::noticeRunning = false;
    GameScreen::noticeDark = false;
    GameScreen::darkOverlay = false;
    GameScreen::flagTable.clear();
    GameScreen::keySkills = {};
    GameScreen::onScreenSkills = {};
    GameScreen::mapProgress = 0;
    GameScreen::treeFall = false;
    GameScreen::treeFallCount = 0;
    // -1 rather than 0, because 0 is itself a map id, as the list of capsule destinations shows.
    GameScreen::dragonMapId = GameScreen::dragonZoneId = -1;
    GameScreen::dragonValue = 0;
    GameScreen::dragonKindFlag = false;
    GameScreen::flashToDragon = GameScreen::flashOn = false;
    GameScreen::captchaPicture.reset();
    GameScreen::captchaText.clear();
    GameScreen::captchaLetters.clear();
    GameScreen::captchaLetterMarks.clear();
    GameScreen::captchaMob.reset();
    GameScreen::autoAttackOn = false;
    // Npc keeps its own pair of these values apart from GameScreen's, so both pairs need
    // resetting.
    Npc::treeFall = false;
    Npc::treeFallCount = 0;
    NpcTextBubble::talk.reset();
    NpcTextBubble::notice.reset();
    TabPanel::notifications.clear();
    TabPanel::intrinsicIcon = 0;
    TabPanel::intrinsicText.clear();
    SoundEffects::isDeleteAccountShown = false;
    MainCanvas::isAgeMarkShown = false;
    CaptchaBox::hold = CaptchaBox::finished = false;
    RadarScreen::allCards.clear();
    RadarScreen::usedCards.clear();
    // The counts are stored separately from the card lists, so clearing the lists does not bring
    // them to 0.
    RadarScreen::ownedCount = RadarScreen::totalCount = 0;
    RadarScreen::instance.reset();
    TravelShipScreen::instance.reset();
    InputFormScreen::instance.reset();
}

}  // namespace testsupport
