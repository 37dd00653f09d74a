/*
 * Paints a long achievement list several times on a headless host and checks that the label cache
 * renders new text for the first frame alone. The entries go into my character's list, the panel
 * reads them from there, and the surface's label cache counts the renders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/QuestEntry.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "panel/TabPanel.h"
#include "platform/SdlSurface.h"
#include "support/HeadlessHost.h"

namespace {

// About 410 characters, different for each n.
std::string longText(int32_t n, const std::string& word) {
    std::string text = std::to_string(n) + " ";
    // The number added depends on the text's current length, so the words repeat but the numbers
    // between them change.
    while (text.size() < 410)
        text += word + " " + std::to_string(n * 7 + static_cast<int32_t>(text.size())) + " ";
    return text;
}

}  // namespace

TEST(PanelLabelCacheTest, AStillListOfLongEntriesIsNotRenderedAgainEveryFrame) {
    testsupport::HeadlessHost host;
    host.warmUp();
    const auto panel = MainCanvas::panel;
    ASSERT_TRUE(panel);
    const auto me = Char::getOwnCharacter();
    me->achievements.clear();
    for (int32_t n = 1; n <= 127; ++n) {
        auto quest = std::make_shared<QuestEntry>();
        quest->title = std::to_string(n) + ". " + longText(n, "Nhiệm vụ");
        quest->description = longText(n, "description");
        quest->reward = static_cast<int16_t>(n);
        // The flags mix three row states: 1 is open, 3 is done but not rewarded, 6 is both.
        quest->isDone = n % 3 == 0;
        quest->isRewarded = n % 6 == 0;
        me->achievements.push_back(quest);
    }
    panel->showAchievements();
    panel->show();
    panel->showGuard = 0;
    // Skips the slide, so that the frames compared show the panel in one place.
    panel->slideX = panel->slideTargetX;
    const auto& labels = platform::SdlSurface::instance().labels();
    DrawContext g;
    panel->paint(g);
    const size_t afterFirst = labels.renderCount();
    for (int frame = 0; frame < 3; ++frame) panel->paint(g);
    EXPECT_EQ(labels.renderCount(), afterFirst) << "the same frame again renders no label";
    EXPECT_LE(labels.bytes(), platform::LabelCache::defaultByteCapacity);
    me->achievements.clear();
}
