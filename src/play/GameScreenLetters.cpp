// The lucky-number draw: the letters roll together and settle one after the other on their targets.
#include "app/MainCanvas.h"
#include "assistant/InfoBar.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"

namespace {
// The code points of a UTF-8 text; a broken sequence counts as its lead byte.
std::vector<int32_t> codePointsOf(const std::string& text) {
    std::vector<int32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, and the mask on the next line strips its length
        // bits. For C3 A9 the length is 2, C3 & 1F leaves 3, and 3 << 6 | 29 gives E9.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        int32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        size_t j = 1;
        for (; j < length && i + j < text.size(); ++j)
            code = (code << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        codes.push_back(j == length ? code : lead);
        // j is at least 1, so the loop moves on even when the text ends inside a sequence.
        i += j;
    }
    return codes;
}
}  // namespace

void GameScreen::startLetterEffect(const std::string& targets, const std::string& doneText) {
    letterTargets = codePointsOf(targets);
    const size_t n = letterTargets.size();
    letterValues.assign(n, 0);
    for (auto& value : letterValues) value = GameMath::randomRange(0, 11);
    letterDelays.assign(n, 1);
    letterPauses.assign(n, 0);
    letterWaits.assign(n, 0);
    letterIndex = 0;
    letterDoneText = doneText;
    // Non-zero ticks mark the effect as running. They count down only once the letters have
    // settled or time has run out, which keeps the result on view for 100 updates.
    letterTicks = 100;
    letterNow = letterSecondMark = SysUtil::nowMillis();
}

void GameScreen::endLetterEffect() {
    // Needs letterTicks above 0 on entry, which updateLetterEffect ensures by returning early at
    // 0. The done text is added once, on the step from 1 to 0.
    if (--letterTicks != 0) return;
    infoText.clear();
    if (infoBar) infoBar->addInfo(letterDoneText, 0);
}

void GameScreen::updateLetterEffect() {
    if (letterTicks == 0) return;
    letterNow = SysUtil::nowMillis();
    if (letterNow - letterSecondMark > 1000) {
        letterSecondMark = letterNow;
        letterSeconds += 1;
    }
    // Time limit: from the 21st counted second every letter shows its target, and only the
    // countdown still runs.
    if (letterSeconds > 20) {
        letterValues = letterTargets;
        endLetterEffect();
        if (letterTicks == 0) letterSeconds = 0;
        return;
    }
    const size_t count = letterTargets.size();
    // An empty target text also lands here at once and goes straight to the countdown.
    if (static_cast<size_t>(letterIndex) >= count) return endLetterEffect();
    const auto k = static_cast<size_t>(letterIndex);
    // Only the letter at letterIndex slows down, its delay climbing from 1 to 15 by one each fifth
    // game tick. It may stop only at 15, and one number before its target it gets a pause of 10
    // for a last long wait.
    if (letterDelays.at(k) == 15) {
        if (letterTargets[k] == letterValues.at(k) + 1) letterPauses.at(k) = 10;
        if (letterValues[k] == letterTargets[k]) {
            // -1 marks a settled letter, which the rolling loop below skips.
            letterDelays[k] = -1;
            letterIndex += 1;
        }
    } else if (MainCanvas::gameTick % 5 == 0) {
        letterDelays[k] += 1;
    }
    for (size_t i = 0; i < count; ++i) {
        if (letterDelays.at(i) == -1) continue;
        letterWaits.at(i) += 1;
        // The wait must exceed delay plus pause: delay 1 changes the number every 2nd update, 15
        // every 16th, and 15 with pause 10 on the 26th.
        if (letterDelays[i] + letterPauses.at(i) < letterWaits[i]) {
            letterWaits[i] = 0;
            letterValues.at(i) = letterValues[i] + 1 > 9 ? 0 : letterValues[i] + 1;
        }
    }
}
