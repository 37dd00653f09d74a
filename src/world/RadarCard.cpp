/*
 * Keeps one card's data, turns it into coloured, wrapped info text and paints its animated preview
 * and sparkles. Changing the card data, the level or the use state rebuilds the text bubble, since
 * the colour of an option line depends on level and use. Painting also advances the animation
 * state, so the preview's pace follows the number of paints. The bubble's place, the visible text
 * height and the sparkle strip come from static members of RadarScreen.
 */
#include "world/RadarCard.h"

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameStrip.h"
#include "foundation/GameMath.h"
#include "foundation/SpriteSheet.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "world/NpcTextBubble.h"
#include "world/RadarScreen.h"

namespace {
constexpr int32_t kInfoWidth = 120;
constexpr int32_t kInfoTextWidth = 112;
constexpr int32_t kLineHeight = 12;
constexpr int64_t kDataRetryMs = 1500;

bool hasText(const ItemOptionPtr& option) {
    return option && !option->getText().empty();
}

// The lines of the info text as the bubble's font wraps them; without the font, its own lines.
std::vector<std::string> infoLines(const std::string& text) {
    if (const auto& font = BitmapFont::tahoma_7_red) return font->splitFontArray(text, kInfoTextWidth);
    return GameMath::split(text, "\n", 0);
}
}  // namespace

// Builds the text with the level and use state the card has at this moment; a later setCardLevel
// or setUseState builds it again with new colours. A template id of -1 leaves previewMonster as it
// was.
void RadarCard::setAll(int16_t cardId, int32_t listIndex, int16_t icon, int8_t cardRarity, int8_t character,
                       int32_t monsterTemplateId, const std::string& cardName, const std::string& text,
                       std::shared_ptr<Char> figure, std::vector<ItemOptionPtr> cardOptions) {
    id = cardId;
    index = listIndex;
    iconId = icon;
    rarity = cardRarity;
    isCharacter = character;
    if (monsterTemplateId != -1) {
        previewMonster = std::make_shared<Mob>();
        previewMonster->templateId = monsterTemplateId;
    }
    name = cardName;
    description = text;
    previewCharacter = std::move(figure);
    options = std::move(cardOptions);
    buildInfoText();
}

void RadarCard::setCardLevel(int8_t value) {
    level = value;
    buildInfoText();
}

void RadarCard::setUseState(int8_t value) {
    inUse = value;
    buildInfoText();
}

// The info text holds no progress, so no rebuild is needed here; paintSparkles and
// RadarScreen::update read these values directly.
void RadarCard::setProgress(int8_t value, int8_t max) {
    progress = value;
    progressMax = max;
}

std::shared_ptr<Char> RadarCard::makePreviewChar(int16_t head, int16_t p2, int16_t p3, int16_t p4) {
    auto figure = std::make_shared<Char>();
    figure->head = head;
    figure->body = p2;
    figure->leg = p3;
    figure->bag = p4;
    return figure;
}

// Gives the first card with this id, or null when the list is null or holds no such card.
std::shared_ptr<RadarCard> RadarCard::findById(const ObjectList<RadarCard>* list, int32_t cardId) {
    if (!list) return nullptr;
    for (const auto& card : *list) {
        if (card && card->id == cardId) return card;
    }
    return nullptr;
}

bool RadarCard::hasOptionsFrom(int32_t fromLevel) const {
    for (const auto& option : options) {
        if (hasText(option) && option->activeLevel == fromLevel) return true;
    }
    return false;
}

// Options from level 0 count as soon as the card is owned; higher ones also need the card in use
// and its level high enough. A level 2 card in use gives "1" for levels 0 to 2 and "2" for level
// 3; out of use, level 1 already gives "2".
std::string RadarCard::colourCode(int32_t fromLevel) const {
    if (level == 0) return "2";
    if (fromLevel == 0) return "1";
    if (inUse == 1) return level < fromLevel ? "2" : "1";
    return "2";
}

std::string RadarCard::infoText() const {
    std::string text = "\n|6|" + description + "\n--";
    // Walks up from level 0 and stops at the first level without option text, so the levels must
    // follow without a gap: with options at 0, 1 and 3, level 3 is not listed.
    for (int32_t L = 0; hasOptionsFrom(L); ++L) {
        const std::string header =
            L == 0 ? TextTable::unlockText : TextTable::equipText + " Lv." + std::to_string(L);
        text += "\n|6|2|--" + header + "--";
        for (const auto& option : options) {
            if (!hasText(option) || option->activeLevel != L) continue;
            text += "\n|" + colourCode(L) + "|1|" + option->getText();
        }
    }
    return text;
}

void RadarCard::buildInfoText() {
    auto bubble = std::make_shared<NpcTextBubble>();
    bubble->lines = infoLines(infoText());
    bubble->x = RadarScreen::infoX();
    bubble->y = RadarScreen::infoY();
    bubble->width = kInfoWidth;
    bubble->timeout = 10'000'000;
    const auto lines = static_cast<int32_t>(bubble->lines.size());
    bubble->height = lines * kLineHeight;
    // Ten lines make 120 pixels, so with 80 visible the text can scroll by 40. The max keeps the
    // limit from going negative, which the clamp in RadarScreen::scrollInfo relies on.
    infoScrollLimit = std::max(0, lines * kLineHeight - RadarScreen::infoHeight);
    infoBubble = bubble;
}

void RadarCard::paintPreview(DrawContext& g, int32_t x, int32_t y) {
    // Ten paints make one cycle, five with frame 0 and five with frame 1; the wrap after 9 keeps
    // the index inside frameSequence.
    frameStep = frameStep >= 9 ? 0 : frameStep + 1;
    const int32_t frame = frameSequence[static_cast<size_t>(frameStep)];
    if (isCharacter != 0) {
        if (previewCharacter) previewCharacter->paintBody(g, x, y, 1, frame, false);
        return;
    }
    // A template outside the table has no preview and asks for nothing.
    const auto mobTemplate = previewMonster ? previewMonster->getTemplate() : nullptr;
    if (!mobTemplate) return;
    const auto& sheet = mobTemplate->spriteSheet;
    if (sheet && sheet->image) {
        sheet->paintFrame(g, frame, x, y, 0, 0);
        return;
    }
    const int64_t now = SysUtil::nowMillis();
    // While the picture is absent, data is asked for at most once in 1500 ms. nextDataRequest
    // starts at 0, so the first such paint asks at once.
    if (now <= nextDataRequest) return;
    nextDataRequest = now + kDataRetryMs;
    previewMonster->loadData();
}

void RadarCard::paintSparkles(DrawContext& g, int32_t x, int32_t y) {
    if (progress != progressMax) return;
    if (sparkles.empty()) {
        const int32_t count = GameMath::randomRange(1, 5);
        for (int32_t i = 0; i < count; ++i) {
            Sparkle s;
            s.x = GameMath::randomRange(5, 25);
            s.y = GameMath::randomRange(5, 25);
            // The first sparkle has delay 0 and starts at once; the one with i = 3 waits at most
            // 24 paints.
            s.delay = i * GameMath::randomRange(0, 8);
            sparkles.push_back(s);
        }
    }
    const auto& strip = RadarScreen::sparkleStrip;
    const int32_t n = strip ? strip->frameCount : 1;
    std::vector<Sparkle> kept;
    // The loop works on copies, so a sparkle lives on only if it is pushed to kept. When kept ends
    // up empty, the next paint makes a new batch.
    for (auto s : sparkles) {
        if (s.counter < s.delay) {
            ++s.counter;
            kept.push_back(s);
            continue;
        }
        // The extra value n marks the end: with 4 frames, gameTick 12 gives 4 % 5 = 4 and the
        // sparkle is dropped. The frame comes from the shared tick, so sparkles past their delay
        // show the same frame and leave together.
        s.frame = n > 0 ? (MainCanvas::gameTick / 3) % (n + 1) : 0;
        const int32_t frame = s.frame;
        if (frame >= n) continue;
        if (strip) {
            strip->drawFrame(frame, x + s.x, y + s.y, 0,
                             DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y, g);
        }
        kept.push_back(s);
    }
    sparkles = std::move(kept);
}
