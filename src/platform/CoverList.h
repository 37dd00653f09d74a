#pragma once
#include <cstddef>
#include <vector>

#include "platform/DrawSurface.h"

namespace platform {

// The large opaque fills of a held frame, in frame order, so that a draw that one of them paints over
// whole later in the frame can be left out: none of its pixels could show.
class CoverList {
  public:
    // Fills smaller than this many pixels are not worth the look-ups they cost every other draw.
    static constexpr int kMinArea = 64 * 64;
    static constexpr size_t kMaxCovers = 32;

    void clear();
    // The fill at this position of the frame writes every pixel of the area (already cut by its clip).
    void add(size_t position, const IRect& area);
    bool empty() const { return covers_.empty(); }
    // Whether a fill after this position writes every pixel of the area. Asked in frame order.
    bool coversLater(size_t position, const IRect& area);

  private:
    struct Cover {
        size_t position;
        IRect area;
    };
    std::vector<Cover> covers_;
    size_t firstLater_ = 0;  // the first cover after the last position asked about
};

}  // namespace platform
