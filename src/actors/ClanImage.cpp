#include "actors/ClanImage.h"

#include "net/RequestSender.h"

void ClanImage::request(const std::shared_ptr<ClanImage>& ci) {
    if (!ci) return;
    RequestSender::getInstance().requestClanImage(ci->id);
    requested.push_back(ci);
}

namespace {
std::shared_ptr<ClanImage> firstOf(int32_t id) {
    for (const auto& entry : ClanImage::requested)
        if (entry && entry->id == id) return entry;
    return nullptr;
}
}  // namespace

bool ClanImage::isKnown(int32_t id) {
    return firstOf(id) != nullptr;
}

std::shared_ptr<ClanImage> ClanImage::find(int8_t id) {
    return firstOf(id);
}
