#include "foundation/NamedImageCache.h"

#include "foundation/SysUtil.h"
#include "net/RequestSender.h"

std::shared_ptr<FrameImage> NamedImageCache::get(const std::string& name, ObjectMap<FrameImage>& table) {
    auto entry = table.get(name);
    if (!entry) {
        entry = std::make_shared<FrameImage>();
        table.put(name, entry);
    }
    entry->lastUsed = SysUtil::nowMillis() / 1000;
    if (!entry->picture) {
        entry->retryCountdown -= 1;
        if (entry->retryCountdown <= 0) {
            RequestSender::getInstance().requestImageByName(name);
            entry->retryCountdown = 200;
        }
    }
    return entry;
}
