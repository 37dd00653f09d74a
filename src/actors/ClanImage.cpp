/*
 * Sends clan picture requests and remembers them in one shared list; a repeated id is sent and
 * listed again.
 */
#include "actors/ClanImage.h"

#include "net/RequestSender.h"

void ClanImage::request(const std::shared_ptr<ClanImage>& ci) {
    if (!ci) return;
    RequestSender::getInstance().requestClanImage(ci->id);
    requested.push_back(ci);
}

bool ClanImage::isKnown(int32_t id) {
    for (const auto& entry : requested)
        if (entry && entry->id == id) return true;
    return false;
}
