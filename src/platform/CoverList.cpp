#include "platform/CoverList.h"

namespace platform {
namespace {
bool holds(const IRect& outer, const IRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
}  // namespace

void CoverList::clear() {
    covers_.clear();
    firstLater_ = 0;
}

void CoverList::add(size_t position, const IRect& area) {
    if (covers_.size() >= kMaxCovers || area.w <= 0 || area.h <= 0) return;
    if (static_cast<long long>(area.w) * area.h < kMinArea) return;
    covers_.push_back({position, area});
}

bool CoverList::coversLater(size_t position, const IRect& area) {
    while (firstLater_ < covers_.size() && covers_[firstLater_].position <= position) ++firstLater_;
    for (size_t i = firstLater_; i < covers_.size(); ++i)
        if (holds(covers_[i].area, area)) return true;
    return false;
}

}  // namespace platform
