// Requests of the picture, template and resource family.
#include <charconv>
#include <stdexcept>

#include "net/RequestSender.h"

namespace {
// A decimal 16-bit number with an optional sign and nothing else; anything else fails the request.
int16_t parseShort(const std::string& text) {
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over by hand.
    size_t start = (!text.empty() && text[0] == '+') ? 1 : 0;
    // With the plus skipped, "+-5" would otherwise parse as -5.
    if (start == 1 && text.size() > 1 && text[1] == '-') throw std::invalid_argument("not a number");
    int32_t value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "12a" gives 12 with end short of
    // last and is rejected. Parsing into 32 bits lets "40000" be read and then refused by the
    // range test.
    if (error != std::errc() || end != last || first == last || value < INT16_MIN || value > INT16_MAX)
        throw std::invalid_argument("not a 16-bit number: " + text);
    return static_cast<int16_t>(value);
}
}  // namespace

void RequestSender::requestMonsterTemplate(int32_t templateId) {
    postByte(11, templateId);
}

void RequestSender::requestEffectData(int32_t effectId) {
    postShort(-66, effectId);
}

void RequestSender::requestImageByName(const std::string& name) {
    postText(66, name);
}

// The onConnect callback, if set, runs before the message is created; requestBackgroundItemImage
// uses the same route without calling it.
void RequestSender::requestIcon(int32_t iconId) {
    post(Route::chooser, [&] {
        if (onConnect) onConnect();
        auto m = message(-67);
        m->writer->writeInt(iconId);
        return m;
    });
}

void RequestSender::requestBagImage(int32_t bagId) {
    postByte(-63, bagId);
}

void RequestSender::requestClanImage(int32_t imageId) {
    postByte(-62, imageId);
}

void RequestSender::requestBackgroundItemImage(int32_t itemId) {
    post(Route::chooser, [&] {
        auto m = message(-32);
        m->writer->writeShort(itemId);
        return m;
    });
}

void RequestSender::sendImageSources(const ObjectList<ImageSourceList>& sources) {
    post(Route::chooserWithFallback, [&] {
        auto m = message(-111);
        checkFits(static_cast<size_t>(sources.size()), kMaxShortCount, "image source count");
        m->writer->writeShort(sources.size());
        for (const auto& source : sources) {
            // The count is already in the body, so a missing source fails the whole request;
            // skipping it would leave fewer names than announced.
            if (!source) throw std::invalid_argument("missing image source");
            m->writer->writeUTF(source->id);
        }
        return m;
    });
}

void RequestSender::requestResource(int32_t action, const std::optional<std::vector<std::string>>& list) {
    post(Route::chooserWithFallback, [&] {
        auto m = message(-74);
        m->writer->writeByte(action);
        // Action 2 without a list sends only the action byte, while an empty list adds a count of
        // 0. The entries "12" and "-3" are written as the shorts 2, 12, -3.
        if (action == 2 && list) {
            checkFits(list->size(), kMaxShortCount, "resource count");
            m->writer->writeShort(static_cast<int32_t>(list->size()));
            // One entry that does not parse throws out of the builder, so the list is not sent
            // without it.
            for (const std::string& entry : *list) m->writer->writeShort(parseShort(entry));
        }
        return m;
    });
}
