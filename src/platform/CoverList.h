#pragma once
#include <cstddef>
#include <vector>

#include "platform/DrawSurface.h"

namespace platform {

// The large opaque fills of a held frame, in frame order, so that a draw that they paint over whole later
// in the frame can be left out, and a fill cut to what they leave: none of those pixels could show. Also
// tells whether opaque areas together cover a target.
class CoverList {
  public:
    // Fills smaller than this many pixels are not worth the look-ups they cost every other draw.
    static constexpr int kMinArea = 32 * 32;
    static constexpr size_t kMaxCovers = 64;

    void clear();
    // The fill at this position of the frame writes every pixel of the area (already cut by its clip).
    void add(size_t position, const IRect& area);
    bool empty() const { return covers_.empty(); }
    // Whether the fills after this position together write every pixel of the area. Asked in frame order.
    bool coversLater(size_t position, const IRect& area);
    // The area less what the fills after this position write over whole from its left and right sides.
    IRect trimLater(size_t position, const IRect& area);
    // Whether the areas together hold every pixel of the target.
    static bool holdTogether(const std::vector<IRect>& areas, const IRect& target);

  private:
    struct Cover {
        size_t position;
        IRect area;
    };
    void skipTo(size_t position);

    std::vector<Cover> covers_;
    size_t firstLater_ = 0;  // the first cover after the last position asked about
    std::vector<IRect> meeting_;
};

}  // namespace platform
