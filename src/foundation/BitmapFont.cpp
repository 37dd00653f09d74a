#include "foundation/BitmapFont.h"

#include <algorithm>
#include <map>
#include <utility>

#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/ScreenMetrics.h"
#include "platform/Font.h"

const std::array<int32_t, 31> BitmapFont::colorTable = {
    0x000000, 0xFF0000, 0x637DFF, 0xFFFFFF, 0xFFAA00, 0x532905, 0x005325, 0x00CC00,
    0x70B474, 0xFFEACC, 0x000000, 0x00FFFF, 0x005325, 0xFFFF00, 0x555555, 0xFF7777,
    0x0080FF, 0x84C729, 0xEFEBEF, 0x7A1125, 0xFFDF2F, 0xE44A55, 0x3EF0E3, 0x474747,
    0xF59C38, 0xFF0000, 0xFFAA00, 0x00CC00, 0xFFFFFF, 0x637DFF, 0xF59C38,
};

namespace {
constexpr platform::Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1},
    black{0, 0, 0, 1};

platform::Color by256(int r, int g, int b) {
    return platform::Color{static_cast<float>(r) / 256.0f, static_cast<float>(g) / 256.0f,
                           static_cast<float>(b) / 256.0f, 1};
}

struct OutlinedColors {
    platform::Color text, outline;
    bool hasOutline;
};

// Ids 25 to 31: own colour and outline colour.
OutlinedColors outlinedColors(int32_t id) {
    switch (id) {
        case 25:
        case 30:
            return {red, by256(92, 0, 0), true};
        case 26:
            return {yellow, by256(109, 100, 1), true};
        case 27:
            return {green, by256(0, 30, 0), true};
        case 28:
            return {white, black, true};
        case 29:
            return {by256(0, 157, 212), by256(0, 36, 48), true};
        default:
            return {black, black, false};
    }
}

struct Face {
    const char* name;
    int32_t yOffset;
    int32_t logicalSize;  // pixel size at zoom level 1
};

Face faceOf(int32_t id) {
    if ((id >= 1 && id <= 9) || id == 19) return {"barmeneb", 1, 7};
    if (id >= 10 && id <= 18) return {"chelthm", 2, 7};
    if (id >= 25) return {"staccato", 0, 8};
    return {"chelthm", 0, 7};
}

// Handles of one face share the loaded font, so their labels share the cache too.
std::shared_ptr<platform::Font> loadFace(const Face& face) {
    static std::map<std::pair<std::string, int32_t>, std::shared_ptr<platform::Font>> loaded;
    const int32_t size = face.logicalSize * DrawContext::zoomLevel;
    auto key = std::make_pair(std::string(face.name), size);
    auto& font = loaded[key];
    if (!font)
        font = platform::Font::load("FontSys/x" + std::to_string(DrawContext::zoomLevel) + "/" + face.name,
                                    size);
    return font;
}
}  // namespace

BitmapFont::BitmapFont(int8_t fontId) : id(fontId) {
    const Face face = faceOf(id);
    yOffset = face.yOffset;
    font = loadFace(face);
    color = id < 25 && id >= 0 ? DrawContext::colorFromRgb(colorTable[static_cast<size_t>(id)])
                               : outlinedColors(id).text;
    charWidth = getWidth("o");
}

void BitmapFont::init() {
    auto make = [](int8_t id) { return std::make_shared<BitmapFont>(id); };
    instance = make(0);
    tahoma_7b_red = make(1);
    tahoma_7b_blue = make(2);
    tahoma_7b_white = make(3);
    tahoma_7b_yellow = make(4);
    tahoma_7b_yellow2 = make(4);
    tahoma_7b_brown = make(5);
    tahoma_7b_green2 = make(6);
    tahoma_7b_green = make(7);
    tahoma_7b_focus = make(8);
    tahoma_7b_unfocus = make(9);
    tahoma_7 = make(10);
    tahoma_7_blue1 = make(11);
    tahoma_7_blue1_alias = tahoma_7_blue1;
    tahoma_7_green2 = make(12);
    tahoma_7_yellow = make(13);
    tahoma_7_grey = make(14);
    tahoma_7_red = make(15);
    tahoma_7_blue = make(16);
    tahoma_7_green = make(17);
    tahoma_7_white = make(18);
    tahoma_8b = make(19);
    number_yellow = make(20);
    number_red = make(21);
    number_green = make(22);
    number_gray = make(23);
    number_orange = make(24);
    staccato_red = make(25);
    staccato_white = make(28);
    staccato_yellow = make(26);
    staccato_green = make(27);
    staccato_red2 = make(30);
    staccato_blue = make(29);
    staccato_black = make(31);
    tahoma_7b_red_alias = tahoma_7b_red;
    tahoma_7_yellow_alias = tahoma_7_yellow;
    tahoma_7_green_alias = tahoma_7_green;
    tahoma_7_grey_alias = tahoma_7_grey;
    tahoma_7_yellow_alias2 = tahoma_7_yellow;
    tahoma_7b_green2_alias = tahoma_7b_green2;
    tahoma_7_white_alias = tahoma_7_white;
    tahoma_7b_green_alias = tahoma_7b_green;
    labelOffsetY = 1;
}

void BitmapFont::drawLabels(DrawContext& g, const std::string& text, const std::vector<LabelAt>& labels,
                            int32_t align) const {
    std::vector<DrawContext::TextAt> placed;
    placed.reserve(labels.size());
    for (const LabelAt& label : labels) {
        DrawContext::TextAt at{label.x, label.y + labelOffsetY, {}};
        at.style.font = font;
        if (align == 2 || align == 3) {
            at.style.align = platform::TextStyle::Align::UpperCenter;
            at.x -= ScreenMetrics::canvasW / 2;
        } else if (align == 1) {
            at.style.align = platform::TextStyle::Align::UpperRight;
            at.x -= ScreenMetrics::canvasW;
        } else if (align != 0) {
            at.x = at.y = 0;
        }
        at.style.color = label.color;
        placed.push_back(at);
    }
    g.drawStrings(text, placed);
}

void BitmapFont::addTextColored(std::vector<LabelAt>& labels, int32_t x, int32_t y, int32_t colorId) {
    if (id >= 25) {
        const OutlinedColors colors = outlinedColors(id);
        if (colors.hasOutline) {
            // The eight neighbours of (x - 1, y).
            static constexpr int32_t around[8][2] = {{0, 0}, {-2, 0}, {-1, -1}, {-1, 1},
                                                     {0, 1}, {0, -1}, {-2, -1}, {-2, 1}};
            color = colors.outline;
            for (const auto& d : around) labels.push_back(LabelAt{x + d[0], y + d[1], color});
        }
        color = colors.text;
    } else {
        const int32_t entry = colorId > 0 ? colorId : id;
        if (entry >= 0 && entry < static_cast<int32_t>(colorTable.size()))
            color = DrawContext::colorFromRgb(colorTable[static_cast<size_t>(entry)]);
        else if (entry >= 25)  // a companion past the table (staccato_black): its own colour
            color = outlinedColors(entry).text;
    }
    labels.push_back(LabelAt{x - 1, y - yOffset, color});
}

void BitmapFont::drawString(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align) {
    std::vector<LabelAt> labels;
    addTextColored(labels, x, y, 0);
    drawLabels(g, text, labels, align);
}

void BitmapFont::drawStringPlain(DrawContext& g, const std::string& text, int32_t x, int32_t y,
                                 int32_t align) {
    drawString(g, text, x, y, align);
}

void BitmapFont::drawStringShadow(DrawContext& g, const std::string& text, int32_t x, int32_t y,
                                  int32_t align, const FontPtr& shadowFont) {
    // Two passes: a shadow is a single label under the face, as cheap as a composed one.
    std::vector<LabelAt> shadow, face;
    addTextColored(shadow, x, y + 1, shadowFont ? shadowFont->id : 0);
    addTextColored(face, x, y, 0);
    drawLabels(g, text, shadow, align);
    drawLabels(g, text, face, align);
}

void BitmapFont::drawOutline(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align,
                             const FontPtr& outlineFont) {
    static constexpr int32_t around[8][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1},
                                             {0, -1},  {0, 1},  {1, 0},  {-1, 0}};
    const int32_t colorId = outlineFont ? outlineFont->id : 0;
    std::vector<LabelAt> labels;
    for (const auto& d : around) addTextColored(labels, x + d[0], y + d[1], colorId);
    addTextColored(labels, x, y, 0);
    drawLabels(g, text, labels, align);
}

void BitmapFont::drawStringWithOutline(DrawContext& g, const std::string& text, int32_t x, int32_t y,
                                       int32_t align, const FontPtr& outlineFont) {
    drawOutline(g, text, x, y, align, outlineFont);
}

int32_t BitmapFont::getWidth(const std::string& text) const {
    const int32_t measured = font ? font->measure(text) : 0;
    std::string stripped;
    if (measured > 0 || platform::Font::drawnText(text, stripped).empty())
        return measured / DrawContext::zoomLevel;
    // charWidth is already logical.
    return static_cast<int32_t>(CodePoints::count(text)) * charWidth;
}

int32_t BitmapFont::getHeight() {
    if (height == 0) {
        const int32_t measured = font ? font->measureHeight("Adg") : 0;
        height = measured > 0 ? measured + 2 : 20;
    }
    return height / DrawContext::zoomLevel;
}

std::vector<std::string> BitmapFont::splitFontArray(const std::string& text, int32_t width) const {
    return splitFontList(text, width);
}

std::string BitmapFont::cutToWidth(const std::string& text, int32_t width) const {
    size_t length = CodePoints::count(text);
    std::string head = text;
    while (length > 0 && getWidth(head) > width) head = CodePoints::cut(text, 0, --length);
    return head;
}

namespace {
bool isBlank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

bool isLineBreak(const std::string& text, const std::pair<size_t, size_t>& c) {
    return c.second == 1 && (text[c.first] == '\n' || text[c.first] == '\b');
}
}  // namespace

int32_t BitmapFont::estimatedWidth(const std::string& codePoint) const {
    // Bounded, since a server may send texts of every code point.
    if (widthCache.size() >= kWidthCacheSize) widthCache.clear();
    auto [at, added] = widthCache.try_emplace(codePoint, 0);
    if (added) {
        // Device pixels: a sum of widths each rounded down to logical pixels would fall short.
        const int32_t measured = font ? font->measure(codePoint) : 0;
        // At least a pixel, so that the guess never runs past a line's end to the end of the text.
        at->second = std::max(measured > 0 ? measured : charWidth * DrawContext::zoomLevel, 1);
    }
    return at->second;
}

size_t BitmapFont::firstOverflow(const std::string& text, const std::vector<std::pair<size_t, size_t>>& chars,
                                 size_t start, size_t lo, size_t hi, int32_t width) const {
    if (lo >= hi) return hi;
    const auto count = static_cast<int64_t>(hi - lo);
    // Whether the line from start through character lo + k is too wide. Measured as a whole, so that
    // kerning and shaping count as they do when the line is drawn.
    auto over = [&](int64_t k) {
        const auto& last = chars[lo + static_cast<size_t>(k)];
        const size_t from = chars[start].first;
        return getWidth(text.substr(from, last.first + last.second - from)) > width;
    };
    // The guess: where the sum of the characters' own widths first passes the width, in device pixels
    // (a logical width is the device width divided by the zoom, rounded down).
    const int64_t limit = (static_cast<int64_t>(width) + 1) * std::max(DrawContext::zoomLevel, 1);
    int64_t sum = 0;
    for (size_t j = start; j < lo; ++j) sum += estimatedWidth(text.substr(chars[j].first, chars[j].second));
    int64_t guess = 0;
    for (; guess < count - 1; ++guess) {
        const auto& c = chars[lo + static_cast<size_t>(guess)];
        sum += estimatedWidth(text.substr(c.first, c.second));
        if (sum >= limit) break;
    }
    // A line never narrows as it grows, so the answer lies in (below, above]: -1 and count stand for
    // "fits" and "overflows" past the ends. The bracket widens from the guess by doubling steps, then halves.
    int64_t below = -1, above = count;
    if (over(guess)) {
        above = guess;
        for (int64_t step = 1; above - step >= 0; step *= 2) {
            if (!over(above - step)) {
                below = above - step;
                break;
            }
            above -= step;
        }
    } else {
        below = guess;
        for (int64_t step = 1; below + step < count; step *= 2) {
            if (over(below + step)) {
                above = below + step;
                break;
            }
            below += step;
        }
    }
    while (above - below > 1) {
        const int64_t mid = below + (above - below) / 2;
        if (over(mid))
            above = mid;
        else
            below = mid;
    }
    return lo + static_cast<size_t>(above);
}

std::vector<std::string> BitmapFont::splitFontList(const std::string& text, int32_t width) const {
    std::vector<std::string> lines;
    // Code points of the text as byte ranges.
    std::vector<std::pair<size_t, size_t>> chars;
    for (size_t at = 0; at < text.size(); at += chars.back().second)
        chars.emplace_back(at, CodePoints::lengthAt(text, at));
    const size_t n = chars.size();
    // The bytes of characters [from, to).
    auto bytes = [&](size_t from, size_t to) {
        const size_t end = to < n ? chars[to].first : text.size();
        return text.substr(chars[from].first, end - chars[from].first);
    };
    size_t start = 0;      // the line's first character
    bool carried = false;  // it overflowed the line before and begins this one without being measured alone
    size_t end = 0;        // the first line break at or after start, or the text's end
    while (start < n) {
        // Searched again only once start has passed it, so that a text without breaks is walked once.
        if (end < start) end = start;
        if (end == start)
            while (end < n && !isLineBreak(text, chars[end])) ++end;
        const size_t over = firstOverflow(text, chars, start, start + (carried ? 1 : 0), end, width);
        carried = false;
        if (over == end) {
            const std::string line = bytes(start, end);
            if (end < n || !isBlank(line)) lines.push_back(line);
            start = end + 1;
            continue;
        }
        const std::string line = bytes(start, over + 1);
        const size_t space = line.rfind(' ');
        if (space != std::string::npos) {
            // Continue after the space; what followed it is taken again.
            lines.push_back(line.substr(0, space));
            start += CodePoints::count(std::string_view(line).substr(0, space)) + 1;
        } else if (over > start) {
            // No space: the overflowing character begins the next line.
            lines.push_back(bytes(start, over));
            start = over;
            carried = true;
        } else {
            // A single character wider than the width is a line of its own.
            lines.push_back(line);
            start = over + 1;
        }
    }
    return lines;
}
