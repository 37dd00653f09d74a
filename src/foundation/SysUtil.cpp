#include "foundation/SysUtil.h"

#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/BitmapFont.h"
#include "foundation/ByteArrayConv.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameStrip.h"
#include "foundation/NamedImageCache.h"
#include "foundation/Wrapping.h"
#include "platform/Clock.h"
#include "play/GameScreen.h"

namespace {
std::string twoDigits(int64_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

int64_t SysUtil::nowMillis() {
    return platform::Clock::nowMillis();
}

std::string SysUtil::formatShortNumber(int64_t amount) {
    // Unsigned magnitude so the smallest 64-bit amount has one too.
    const uint64_t value = amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    const std::string sign = amount < 0 ? "-" : "";
    const std::string digits = std::to_string(value);
    if (value < 1000) return sign + digits;
    uint64_t divisor = 1000;
    const char* unit = "k";
    if (value > 999'999'999) {
        divisor = 1'000'000'000;
        unit = "b";
    } else if (value > 999'999) {
        divisor = 1'000'000;
        unit = "m";
    }
    const std::string whole = std::to_string(value / divisor);
    const int f = std::stoi(digits.substr(whole.size(), 2));  // truncated, never rounded
    std::string text = sign + whole;
    if (f % 10 != 0) {
        text += "," + digits.substr(whole.size(), 2);
    } else if (f != 0) {
        text += "," + std::to_string(f / 10);
    }
    return text + unit;
}

std::string SysUtil::formatTimeLeft(int64_t endTime, int32_t extraSeconds, bool secondsOnly, bool compact) {
    const int64_t left = Wrapping::sub(Wrapping::add(endTime, int64_t{extraSeconds} * 1000), nowMillis());
    if (left < 1000) return "";
    const int64_t s = left / 1000;
    if (secondsOnly) return std::to_string(s);
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    if (left >= 86'400'000) {
        days = left / 86'400'000;
        hours = (s - days * 86'400) / 3600;
    } else if (left >= 3'600'000) {
        hours = left / 3'600'000;
        minutes = (s - hours * 3600) / 60;
    } else {
        minutes = left / 60'000;
        seconds = s - minutes * 60;
    }
    if (compact) {
        if (days > 0) return std::to_string(days) + "d";
        if (hours > 0) return std::to_string(hours) + "h";
        if (minutes > 0) return std::to_string(minutes) + "m";
        return std::to_string(seconds) + "s";
    }
    if (days > 0) return std::to_string(days) + "d" + (hours == 0 ? "" : twoDigits(hours) + "h");
    if (hours > 0) return std::to_string(hours) + "h" + (minutes == 0 ? "" : twoDigits(minutes) + "m");
    if (minutes > 0) return std::to_string(minutes) + "m" + twoDigits(seconds);
    return twoDigits(seconds);
}

std::vector<int8_t> SysUtil::toSBytes(const std::vector<uint8_t>& data) {
    return ByteArrayConv::toSBytes(data);
}

void SysUtil::setMessageFlagB() {
    MessageDispatcher::isConnectOKPending = true;
}
void SysUtil::setMessageFlagA() {
    MessageDispatcher::isConnectFailPending = true;
}
void SysUtil::setMessageFlagC() {
    MessageDispatcher::isDisconnectedPending = true;
}

PicturePtr SysUtil::createImage(const std::string& path) {
    return MainCanvas::loadImage(path);
}

std::shared_ptr<FrameStrip> SysUtil::createFrameImage(const std::string& path) {
    auto entry = NamedImageCache::get(path, NamedImageCache::table);
    if (!entry->picture) return nullptr;
    const int32_t height = entry->frameCount == 0 ? 0 : entry->picture->getHeight() / entry->frameCount;
    return std::make_shared<FrameStrip>(entry->picture, entry->picture->getWidth(), height);
}

void SysUtil::fillTranslucentRect(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.fillRectColor(x, y, w + 10, h, 0x000000, 90);
}

namespace {
struct FlyTextForm {
    FontPtr* font;
    bool outlined;
    // Null: the fly-text outline font.
    FontPtr* outline = nullptr;
};

// By colour code 0..10.
const FlyTextForm flyTextForms[11] = {
    {&BitmapFont::number_red, false},
    {&BitmapFont::number_yellow, false},
    {&BitmapFont::number_green, false},
    {&BitmapFont::number_yellow, true},
    {&BitmapFont::tahoma_7b_white, true, &BitmapFont::tahoma_7_grey},
    {&BitmapFont::number_orange, false},
    {&BitmapFont::number_yellow, true},
    {&BitmapFont::tahoma_7b_white, true},
    {&BitmapFont::number_green, true},
    {&BitmapFont::number_red, true},
    {&BitmapFont::tahoma_7_blue1, true},
};

// At zoom 1 the fly texts have no outline font of their own.
FontPtr flyTextOutline(const FlyTextForm& form) {
    if (form.outline) return *form.outline;
    return DrawContext::zoomLevel > 1 ? BitmapFont::staccato_black : nullptr;
}

void paintFlyText(DrawContext& g, const FlyTextForm& form, const std::string& text, int32_t x, int32_t y) {
    const FontPtr& font = *form.font;
    if (!font) return;
    const FontPtr outline = form.outlined ? flyTextOutline(form) : nullptr;
    if (!outline) {
        font->drawStringPlain(g, text, x, y, BitmapFont::ALIGN_CENTER);
    } else if (DrawContext::zoomLevel == 1) {
        // At zoom 1 an outline is a one-pixel shadow.
        font->drawStringShadow(g, text, x, y, BitmapFont::ALIGN_CENTER, outline);
    } else {
        font->drawStringWithOutline(g, text, x, y, BitmapFont::ALIGN_CENTER, outline);
    }
}
}  // namespace

void SysUtil::paintMapEffects(DrawContext& g) {
    for (size_t i = 0; i < GameScreen::flyTextState.size(); ++i) {
        if (GameScreen::flyTextState[i] == -1) continue;
        const int32_t x = GameScreen::flyTextX[i], y = GameScreen::flyTextY[i];
        if (!MainCanvas::isInCamera(x, y)) continue;
        const int32_t code = GameScreen::flyTextKind[i];
        if (code < 0 || code > 10) continue;
        paintFlyText(g, flyTextForms[code], GameScreen::flyTextText[i], x, y);
    }
}

std::string SysUtil::webSite = RPG_WEB_SITE;

void SysUtil::openWebSite() {
    GameApp::platformRequest(webSite);
}
