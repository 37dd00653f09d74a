#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Picture.h"
#include "support/TempFolder.h"

namespace testsupport {

// A headless frame of w x h screen pixels for paint code, with the zoom level and canvas size
// the drawing context reads, and a temporary resource folder. Restores them when it goes away.
class DrawingCanvas {
  public:
    DrawingCanvas(int width, int height, int zoomLevel);
    ~DrawingCanvas();
    DrawingCanvas(const DrawingCanvas&) = delete;
    DrawingCanvas& operator=(const DrawingCanvas&) = delete;

    // Clears the frame.
    void clear();
    // 0xRRGGBB of a screen pixel.
    static uint32_t pixel(int x, int y);
    // Saves the frame under the build folder; returns the path.
    static std::string save(const std::string& name);
    const std::filesystem::path& res() const { return folders_.res(); }
    // Writes PNG bytes of pixels (0xAARRGGBB, rows from the top) to the resource folder.
    void writeResource(const std::string& name, const std::vector<uint8_t>& png) const;

  private:
    TempAppFolders folders_;
};

// PNG bytes of a w x h picture whose pixels come from colorAt(x, y) (0xAARRGGBB).
std::vector<uint8_t> pngOf(int w, int h, uint32_t (*colorAt)(int x, int y));

}  // namespace testsupport
