/*
 * Formats amounts and remaining times as short texts and passes other calls on to the clock, the
 * image cache or hooks installed from outside. A hook that is not set turns its call into a no-op
 * or a null result. The connection flags are only raised here; clearing them is left to whoever
 * reads them.
 */
#include "foundation/SysUtil.h"

#include "foundation/ByteArrayConv.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameStrip.h"
#include "foundation/NamedImageCache.h"
#include "foundation/Wrapping.h"
#include "platform/Clock.h"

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
    // The fraction is the two digits right after the whole part: 12345678 splits into 12 and 34
    // and gives 12,34m.
    const std::string whole = std::to_string(value / divisor);
    const int f = std::stoi(digits.substr(whole.size(), 2));  // truncated, never rounded
    std::string text = sign + whole;
    // A trailing zero is dropped: 1500 gives 1,5k and 2000 gives 2k. Here the digits come from the
    // text, not from f, which would lose the leading zero in 1,05k.
    if (f % 10 != 0) {
        text += "," + digits.substr(whole.size(), 2);
    } else if (f != 0) {
        text += "," + std::to_string(f / 10);
    }
    return text + unit;
}

std::string SysUtil::formatTimeLeft(int64_t endTime, int32_t extraSeconds, bool secondsOnly, bool compact) {
    // extraSeconds is widened before the multiplication, which could overflow 32 bits.
    const int64_t left = Wrapping::sub(Wrapping::add(endTime, int64_t{extraSeconds} * 1000), nowMillis());
    // Also catches times already past, so s is at least 1 from here on.
    if (left < 1000) return "";
    const int64_t s = left / 1000;
    if (secondsOnly) return std::to_string(s);
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    // Only the two largest units are filled and the rest is cut off: 90061 seconds counts as 1 day
    // and 1 hour.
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
    // A zero second unit is left out after days and hours but kept after minutes: 86400 seconds
    // gives 1d, 90061 gives 1d01h, 120 gives 2m00, and 5 gives a bare 05.
    if (days > 0) return std::to_string(days) + "d" + (hours == 0 ? "" : twoDigits(hours) + "h");
    if (hours > 0) return std::to_string(hours) + "h" + (minutes == 0 ? "" : twoDigits(minutes) + "m");
    if (minutes > 0) return std::to_string(minutes) + "m" + twoDigits(seconds);
    return twoDigits(seconds);
}

std::vector<int8_t> SysUtil::toSBytes(const std::vector<uint8_t>& data) {
    return ByteArrayConv::toSBytes(data);
}

// Raising a flag that is already up changes nothing, so repeated calls before it is cleared count
// once.
void SysUtil::setMessageFlagB() {
    connectOKPending = true;
}
void SysUtil::setMessageFlagA() {
    connectFailPending = true;
}
void SysUtil::setMessageFlagC() {
    disconnectedPending = true;
}

PicturePtr SysUtil::createImage(const std::string& path) {
    return onCreateImage ? onCreateImage(path) : nullptr;
}

std::shared_ptr<FrameStrip> SysUtil::createFrameImage(const std::string& path) {
    auto entry = NamedImageCache::get(path, NamedImageCache::table);
    if (!entry->picture) return nullptr;
    // A picture 96 high with 4 frames gives 24; a frame count of 0 gives height 0 instead of a
    // division by zero.
    const int32_t height = entry->frameCount == 0 ? 0 : entry->picture->getHeight() / entry->frameCount;
    return std::make_shared<FrameStrip>(entry->picture, entry->picture->getWidth(), height);
}

void SysUtil::fillTranslucentRect(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.fillRectColor(x, y, w + 10, h, 0x000000, 90);
}

void SysUtil::paintMapEffects(DrawContext& g) {
    if (onPaintMapEffects) onPaintMapEffects(g);
}

std::string SysUtil::webSite = RPG_WEB_SITE;

void SysUtil::openWebSite() {
    if (onOpenUrl) onOpenUrl(webSite);
}
