/*
 * Keeps the shared clan message list within its limit and draws single rows according to message
 * type. addMessage rebuilds the list around the new entry. update turns receivedTime into
 * ageSeconds, which paint reads through ageText, so update has to run regularly for the shown age
 * to move.
 */
#include "actors/PanelMessage.h"

#include "app/MainCanvas.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "foundation/Wrapping.h"
#include "panel/TabPanel.h"

// The message must not be null. With A, finished request B, C with the same id and finished
// request D, the result is A, message, D: B is dropped, and D stays because it comes after the
// match.
void PanelMessage::addMessage(const std::shared_ptr<PanelMessage>& message, int32_t index, bool toTop) {
    bool isReplaced = false;
    // Collect first, then change the list. The walk ends at the replaced entry: the rest stays as it is.
    std::vector<std::shared_ptr<PanelMessage>> kept;
    int32_t replacedAt = -1;
    for (const auto& entry : messages) {
        if (!entry) continue;
        if (!isReplaced && entry->id == message->id) {
            isReplaced = true;
            // The position counts kept entries, so requests dropped earlier do not shift the
            // replacement.
            replacedAt = static_cast<int32_t>(kept.size());
            continue;
        }
        if (!isReplaced && entry->isFinishedDonation()) continue;
        kept.push_back(entry);
    }
    messages.clear();
    for (const auto& entry : kept) messages.add(entry);
    // For a replacement toTop alone decides the place, and index is not looked at.
    if (isReplaced) {
        messages.insertAt(message, toTop ? 0 : replacedAt);
    } else if (index == -1) {
        messages.add(message);
    } else {
        messages.insertAt(message, 0);
    }
    // A call adds one entry at most, so removing one is enough to hold the limit.
    if (messages.size() > maxMessages) messages.removeAt(messages.size() - 1);
}

bool PanelMessage::isFinishedDonation() const {
    // Without the test on maxCount, a request with 0 of 0 would count as finished and be dropped.
    return type == donationType && maxCount > 0 && count >= maxCount;
}

void PanelMessage::update() {
    // A receivedTime of 0 means no time was set, and ageSeconds keeps its value.
    if (receivedTime == 0) return;
    const int64_t seconds = SysUtil::nowMillis() / 1000;
    ageSeconds = Wrapping::sub(static_cast<int32_t>(seconds), static_cast<int32_t>(receivedTime));
}

const FontPtr& PanelMessage::titleFont() const {
    switch (rank) {
        case 0:
            return BitmapFont::tahoma_7b_red;
        case 1:
            return BitmapFont::tahoma_7b_green;
        case 2:
            return BitmapFont::tahoma_7b_green2;
        default:
            return BitmapFont::tahoma_7b_brown;
    }
}

std::string PanelMessage::ageText() const {
    return TextFormat::formatAge(ageSeconds) + " " + TextTable::agoText;
}

void PanelMessage::paint(DrawContext& g, int32_t x, int32_t y) const {
    const FontPtr& title = titleFont();
    const FontPtr& grey = BitmapFont::tahoma_7_grey;
    const FontPtr& blue = BitmapFont::tahoma_7_blue;
    // One missing font leaves out the whole row; the red font is tested separately below.
    if (!title || !grey || !blue) return;
    constexpr int32_t left = BitmapFont::ALIGN_LEFT;
    switch (type) {
        case 0: {
            title->drawString(g, this->title, x + 3, y + 1, left);
            if (!lines.empty()) {
                const FontPtr& textFont = isRed ? BitmapFont::tahoma_7_red : grey;
                // A row has space for one line, so the dots tell that more follow.
                const std::string first = lines.size() > 1 ? lines.front() + "..." : lines.front();
                if (textFont) textFont->drawString(g, first, x + 3, y + 11, left);
            }
            const int32_t panelWidth = MainCanvas::panel ? MainCanvas::panel->panelW : 0;
            // Right-aligned to the panel edge: x 10 and width 170 end the text at 177.
            grey->drawString(g, ageText(), x + panelWidth - 3, y + 1, BitmapFont::ALIGN_RIGHT);
            break;
        }
        case 1:
            title->drawString(
                g, this->title + " (" + std::to_string(count) + "/" + std::to_string(maxCount) + ")", x + 3,
                y + 1, left);
            blue->drawString(g, TextTable::requestBeanText + " " + ageText(), x + 3, y + 11, left);
            break;
        case 2:
            title->drawString(g, this->title, x + 3, y + 1, left);
            blue->drawString(g, TextTable::requestJoinText, x + 3, y + 11, left);
            break;
        default:
            break;
    }
}
