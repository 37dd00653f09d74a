#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// The rows of a picture (0xAARRGGBB) as runs of pixels that hide what lies under them and runs that
// let some of it through; what lies between the runs shows nothing. A copy then skips the clear
// pixels, moves the opaque ones and blends only the rest, bit for bit as SDL's per-pixel blend.
class PixelRuns {
  public:
    // Forgets the runs of a picture too scattered to gain by them (empty() then says so).
    void build(const uint32_t* pixels, int width, int height);
    void clear();
    bool empty() const { return rowStarts_.empty(); }
    // Columns [x, x + w) of row y: srcRow holds the row from its column 0, dstRow the w destination pixels.
    void drawRow(int y, int x, int w, const uint32_t* srcRow, uint32_t* dstRow) const;
    // SDL's blend of a pixel whose alpha lies between 0 and 255 over a 32-bit frame pixel (its fourth
    // byte blended as if the picture's were 255).
    static uint32_t blend(uint32_t src, uint32_t dst) {
        // Each channel as SDL computes it, (s * a >> 8) + (d * (255 - a) >> 8), two channels at a time.
        const uint32_t a = src >> 24, keep = 255 - a, s = src | 0xFF000000u, m = 0xFF00FFu;
        const uint32_t rb = ((((s & m) * a) >> 8) & m) + ((((dst & m) * keep) >> 8) & m);
        const uint32_t ag = (((((s >> 8) & m) * a) >> 8) & m) + (((((dst >> 8) & m) * keep) >> 8) & m);
        return rb | (ag << 8);
    }

  private:
    struct Run {
        uint16_t x, length;
        bool opaque;
    };
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStarts_;  // each row's first run, then the end of the last row's
};

}  // namespace platform
