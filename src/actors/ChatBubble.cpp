/*
 * Queues chat lines, shows the front one for a number of ticks and paints it, either as a framed
 * bubble with a tail or, when a Char speaks, as a translucent box with head, name and time bar.
 * addMessage lays a note out at once when it is alone in the queue; update counts ticks and moves
 * on to the next. layoutCurrent derives lines and the box from current, x, y and h, and paint
 * relies on those results, so a change to any of them needs a new layout. An empty queue paints
 * nothing and stops the ticking.
 */
#include "actors/ChatBubble.h"

#include <algorithm>
#include <charconv>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "app/ChatInput.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "assistant/InfoBar.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

namespace {

// The whole text must be a number that fits 32 bits: "-1" is accepted, while "12a", an empty text
// or an overflowing value gives none.
std::optional<int32_t> decimal(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Puts back the bars that splitting removed, so a message that itself contains "|" keeps them.
std::string joinFrom(const std::vector<std::string>& fields, size_t first) {
    std::string text;
    for (size_t i = first; i < fields.size(); ++i) text += (i > first ? "|" : "") + fields[i];
    return text;
}

}  // namespace

ChatBubble::ChatBubble() = default;

// Loaded with the first painted bubble rather than at start-up, once the resource folder is known.
const std::shared_ptr<Picture>& ChatBubble::tail() {
    if (!tailLoaded) {
        tailLoaded = true;
        // A picture that has already been assigned is kept rather than loaded over.
        if (!tailImage) tailImage = MainCanvas::loadImage("/mainImage/myTexture2dgocnhon.png");
    }
    return tailImage;
}

void ChatBubble::addMessage(const std::string& text, int32_t messageType, std::shared_ptr<Char> speaker,
                            bool isHighlighted) {
    type = messageType;
    // The test runs before the add, so the queue can hold 11 notes; a twelfth pushes out the
    // oldest.
    if (queue.size() > kMaxWaiting) queue.removeAt(0);
    // Compared with the newest waiting note alone, so the same text is accepted again once another
    // has come between. The type set above changes even for a dropped repeat.
    if (queue.size() > 0 && queue.last() && queue.last()->text == text) return;
    auto note = std::make_shared<CharacterNote>(text);
    const int32_t length = static_cast<int32_t>(CodePoints::count(text));
    if (type == 0) note->size = length;
    // Size is the number of ticks update waits on the note. A type 0 line of 90 characters stays
    // 90 ticks, one of 20 characters stays 70.
    note->size = std::max(note->size, 70);
    if (type == 1) note->size = 10'000'000;
    if (type == 3) {
        note->size = 300;
        note->startTime = SysUtil::nowMillis();
        // Up to 59 characters the hold is 150 ticks, then a quarter of ten times the length: 60
        // characters still give 150, 100 give 250.
        note->holdTicks = note->holdTotal = 10 * length < 599 ? 150 : 10 * length / 4;
    }
    if (speaker) {
        note->character = std::move(speaker);
        note->isHighlighted = isHighlighted;
        TabPanel::addMessage(note);
        // With world chat switched off the note has reached the tab panel, but it never enters
        // this queue.
        if (!TabPanel::isWorldChatShown) return;
    }
    queue.add(note);
    CommandPtr reply;
    // Null when no shared_ptr owns this bubble; the reply command is then left out, since it needs
    // an owner to hold as its listener.
    const auto self = weak_from_this().lock();
    if (note->character && MainCanvas::isTouch && GameScreen::chatBar && self) {
        reply = std::make_shared<Command>(TextTable::chatCaption, self, ACTION_REPLY, note);
        GameScreen::chatBar->replyCommand = reply;
    }
    // A note that joins others waits its turn; laying it out now would replace the box of the one
    // on show.
    if (queue.size() == 1) {
        current = note;
        layoutCurrent();
    }
    // Comes after layoutCurrent because it needs boxW. With a speaker box 132 wide the canvas must
    // be wider than 337; at 400 the command lands at x 218.
    if (reply && boxW + 155 < MainCanvas::w - 50) {
        reply->x = MainCanvas::w - boxW - 50;
        reply->y = 35;
    }
}

// The box grows upward from a fixed bottom edge above the character. Two rows without a speaker
// give boxY = y - h - 47 and boxH = 37, so the bottom is y - h - 10 whatever the row count.
void ChatBubble::layoutCurrent() {
    if (!current) return;
    wrapWidth = MainCanvas::w == 128 ? 128 : 100;
    const bool withSpeaker = current->character != nullptr;
    int32_t count = 0;
    if (withSpeaker) {
        // The text stays whole here and the wrapping serves just to count rows. paintSpeaker wraps
        // again, so both must use the same font and the width 120 or the text will not fit the
        // box.
        lines = std::vector<std::string>{current->text};
        count = static_cast<int32_t>(wrap(BitmapFont::tahoma_7_white, current->text, 120).size());
    } else {
        lines = wrap(BitmapFont::tahoma_7, current->text, wrapWidth - 10);
        count = static_cast<int32_t>(lines->size());
    }
    boxX = x - wrapWidth / 2 - 1;
    boxY = y - 12 * count - h - 23;
    boxW = wrapWidth + (withSpeaker ? 32 : 2);
    boxH = 12 * count + (withSpeaker ? 18 : 13);
}

std::vector<std::string> ChatBubble::wrap(const std::shared_ptr<BitmapFont>& font, const std::string& text,
                                          int32_t width) {
    return font ? font->splitFontArray(text, width) : std::vector<std::string>{text};
}

// A note with hold ticks left is not advanced here, and nothing in this class lowers them.
void ChatBubble::update() {
    if (queue.size() == 0 || !current || current->holdTicks != 0) return;
    if (++tickCount < current->size) return;
    tickCount = 0;
    queue.removeAt(0);
    // When no note follows, current and lines keep their old values; paint shows nothing because
    // it tests the queue first.
    if (auto next = queue.at(0)) {
        current = next;
        layoutCurrent();
    }
}

// current stays set, which does no harm to update and paint as both stop at an empty queue.
void ChatBubble::hide() {
    lines.reset();
    queue.clear();
}

void ChatBubble::perform(int32_t action, std::shared_ptr<void>) {
    if (action == ACTION_REPLY)
        ChatInput::getInstance()->open(GameScreen::getInstance(), TextTable::chatPlayerCaption);
}

// "|2|hi" gives code 2 and "hi"; "|2|5|hi" gives the same, and "|2|a|b" keeps "a|b" because "a" is
// not a number. A line without a leading bar comes back unchanged.
ChatBubble::ColouredLine ChatBubble::parseColour(const std::string& line, int32_t currentCode) {
    if (line.empty() || line[0] != '|') return {currentCode, line};
    const std::vector<std::string> fields = GameMath::split(line, "|", 0);
    if (fields.size() < 2) return {currentCode, line};
    const int32_t code = decimal(fields[1]).value_or(currentCode);
    // "|c|n|text": the number n is read and not used.
    const size_t textField = fields.size() >= 4 && decimal(fields[2]) ? 3 : 2;
    return {code, joinFrom(fields, textField)};
}

std::shared_ptr<BitmapFont> ChatBubble::fontOf(int32_t code) {
    switch (code) {
        case 0:
            return BitmapFont::tahoma_7b_brown;
        case 1:
            return BitmapFont::tahoma_7b_green;
        case 2:
            return BitmapFont::tahoma_7b_blue;
        case 3:
            return BitmapFont::tahoma_7_red;
        case 4:
            return BitmapFont::tahoma_7_green;
        case 5:
            return BitmapFont::tahoma_7_blue;
        case 7:
            return BitmapFont::tahoma_7b_red;
        // Also the font of code 6 and of -1, the value paintLines starts with.
        default:
            return BitmapFont::tahoma_7;
    }
}

void ChatBubble::paint(DrawContext& g, int32_t originX, int32_t originY, int32_t direction) {
    if (queue.size() == 0) return;
    g.translate(originX, originY);
    // Type 1 notes wait in the queue like others but are not drawn.
    if (lines && !lines->empty() && type != 1) {
        if (current && current->character) {
            SysUtil::fillTranslucentRect(g, boxX - 23, boxY - 5, boxW + 15, boxH + 10);
            paintSpeaker(g);
        } else {
            InfoBubble::paintPopupFrame(g, boxX, boxY, boxW, boxH, 0xFFFFFF, false);
            g.drawRegion(tail(), 0, 0, 9, 8, direction == 1 ? 0 : 2, direction == 1 ? x - 18 : x + 17,
                         y + 7 - h - 18, DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_TOP);
            paintLines(g);
        }
    }
    // Undoes the shift above, so the caller's later drawing is not displaced.
    g.translate(-originX, -originY);
}

void ChatBubble::paintLines(DrawContext& g) {
    int32_t code = -1;
    const int32_t count = static_cast<int32_t>(lines->size());
    for (int32_t i = 0; i < count; ++i) {
        const ColouredLine line = parseColour((*lines)[i], code);
        // Carried to the next row, since wrapping leaves the prefix on the first row of a coloured
        // text and the rest must keep its colour. The first row lies at boxY + 6 and the others
        // follow 12 pixels apart.
        code = line.code;
        if (const auto font = fontOf(code))
            font->drawString(g, line.text, x, y + 7 - h - 24 + 12 * (i - count), BitmapFont::ALIGN_CENTER);
    }
}

// Multiplies in 64 bits before dividing, which keeps precision and avoids overflow. A width of 157
// with 75 of 150 ticks left gives 78; negative ticks give 0.
int32_t ChatBubble::holdBarWidth(int32_t width) const {
    if (!current || current->holdTotal <= 0) return 0;
    return std::max(
        0, static_cast<int32_t>(static_cast<int64_t>(width) * current->holdTicks / current->holdTotal));
}

// Reads current and its character without a test, so paint must check both before calling. The bar
// is drawn in full first and the remaining part over it, directly below the box.
void ChatBubble::paintSpeaker(DrawContext& g) {
    const int32_t barW = boxW + (SysUtil::clientType == 1 ? 28 : 25);
    g.setColor(0x442211);
    g.fillRect(boxX - 23, boxY + boxH + 5, barW, 2);
    g.setColor(0x00AAEE);
    g.fillRect(boxX - 23, boxY + boxH + 5, holdBarWidth(barW), 2);
    // Once the hold has run out, head, name and text are skipped and just the bar's background
    // shows.
    if (current->holdTicks == 0) return;
    current->character->paintHeadPose(g, boxX + 5, boxY + boxH / 2, false);
    const auto& nameFont = current->isHighlighted ? BitmapFont::tahoma_7_yellow : BitmapFont::tahoma_7b_green;
    // The dark box ends at boxX + boxW - 8; a long name is cut there.
    if (nameFont)
        nameFont->drawString(g, nameFont->cutToWidth(current->character->name, boxW - 20), boxX + 12,
                             DrawContext::zoomLevel == 1 ? boxY + 3 : boxY - 3, BitmapFont::ALIGN_LEFT);
    if (!MainCanvas::isTouch && BitmapFont::tahoma_7b_green2) {
        BitmapFont::tahoma_7b_green2->drawString(g, TextField::isQwerty ? "Nhấn Y để chat" : "Nhấn # để chat",
                                                 boxX + boxW / 2 + 10, boxY + boxH, BitmapFont::ALIGN_CENTER);
    }
    if (!BitmapFont::tahoma_7_white) return;
    const auto wrapped = wrap(BitmapFont::tahoma_7_white, current->text, 120);
    for (size_t j = 0; j < wrapped.size(); ++j) {
        BitmapFont::tahoma_7_white->drawString(
            g, wrapped[j], boxX + 12, boxY + 9 + 12 * static_cast<int32_t>(j), BitmapFont::ALIGN_LEFT);
    }
}
