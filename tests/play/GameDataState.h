/*
 * Gives tests a clean set of the static game data by resetting it when an object is constructed
 * and again when it is destroyed. A test declares one as a local or a member and then sets what it
 * needs. The reset starts with the base class's own and ends with the HUD pictures, which can also
 * be reset separately.
 */
#pragma once
#include "actors/DelayedAction.h"
#include "actors/ItemTime.h"
#include "actors/KeyboardInput.h"
#include "dispatch/GameDataState.h"

namespace gamedatatest {

// Forgets the game data, drawing template, timer and holder statics a test may change, on entry and on
// exit; the versions start at 0 as on a fresh install.
class GameDataState : public dispatchtest::GameDataState {
  public:
    // Clears what an earlier test without this guard may have left. Values set before construction
    // are lost.
    GameDataState() { reset(); }
    // Runs on a failed ASSERT as well, since leaving the scope destroys the object.
    ~GameDataState() { reset(); }

    static void reset() {
        // Named in full because this reset hides the base's; an unqualified call would recurse
        // without end.
        dispatchtest::GameDataState::reset();
        GameScreen::dataVersion = GameScreen::mapVersion = GameScreen::skillVersion =
            GameScreen::itemVersion = 0;
        GameScreen::arrowPaints.clear();
        GameScreen::partTemplates.clear();
        GameScreen::dartTemplates.clear();
        GameScreen::skillPaints.clear();
        GameScreen::effectTemplates.clear();
        GameScreen::padMode = false;
        GameScreen::touchPad.reset();
        // Without a battle the battle bar isn't painted, so a test of the bar must create one
        // after this.
        GameScreen::battle.reset();
        GameScreen::instance.reset();
        Char::itemTimes.clear();
        KeyboardInput::command.reset();
        KeyboardInput::keyboard.reset();
        // Disarmed together with its action and due time, so an action armed in one test can't
        // come due in the next.
        DelayedAction::armed = false;
        DelayedAction::action = 0;
        DelayedAction::dueTime = 0;
        // Tests that depend on the time must set timeNow after this reset.
        MainCanvas::timeNow = 0;
        resetHudPictures();
    }

    static void resetHudPictures() {
        using G = GameScreen;
        // The strips have another type than the pictures, and a braced list needs a single pointer
        // type, so they are reset on their own.
        G::pveBarStrip.reset();
        G::pveBarWideStrip.reset();
        // The list holds addresses, so the loop empties the statics themselves and not copies. A
        // new HUD picture has to be added here, or it stays loaded for later tests.
        for (auto* picture : {&G::vsPicture,
                              &G::charLifePicture,
                              &G::hpStripPicture,
                              &G::compactFramePicture,
                              &G::softKeyPicture,
                              &G::softKeyFocusPicture,
                              &G::smallButtonImage,
                              &G::smallButtonPressedImage,
                              &G::statusPanelPicture,
                              &G::titlePanelPicture,
                              &G::hpBarPicture,
                              &G::spBarPicture,
                              &G::hpLostPicture,
                              &G::mpLostPicture,
                              &G::mpBarPicture,
                              &G::skillSlotPicture,
                              &G::skillSlotSelectedPicture,
                              &G::menuButtonImage,
                              &G::focusPicture,
                              &G::pcChatPicture,
                              &G::pcChatPressedPicture,
                              &G::arrowPicture,
                              &G::arrowPressedPicture,
                              &G::chatPicture,
                              &G::chatPressedPicture,
                              &G::focusPressedPicture,
                              &G::beanPicture,
                              &G::beanPressedPicture,
                              &G::bean2Picture,
                              &G::bean2PressedPicture,
                              &G::analogBasePicture,
                              &G::analogKnobPicture,
                              &G::fireButtonPicture,
                              &G::fireButtonPressedPicture,
                              &G::roundButtonPicture,
                              &G::roundButtonFocusPicture,
                              &G::targetArrowPicture,
                              &G::transPicture,
                              &G::statPicture})
            picture->reset();
        // These are arrays of pictures: filling them with null drops the pictures but keeps the
        // number of slots.
        G::lineColour2Pictures.fill(nullptr);
        G::lineColour0Pictures.fill(nullptr);
    }
};

}  // namespace gamedatatest
