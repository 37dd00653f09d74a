/*
 * Opens a headless host and sets the global zoom, canvas and GUI sizes that paint code reads, so
 * drawn pixels can be checked or saved. These are shared by the process, so only one canvas can be
 * in use at a time.
 */
#include "support/DrawingCanvas.h"

#include <fstream>
#include <stdexcept>

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/GuiScale.h"
#include "platform/Host.h"
#include "platform/SdlSurface.h"
#include "platform/Texture.h"

namespace testsupport {

DrawingCanvas::DrawingCanvas(int width, int height, int zoomLevel) {
    // Throws before any global is changed, as the destructor does not run for a half-built object.
    if (!platform::Host::openHeadless(width, height)) throw std::runtime_error("no headless host");
    DrawContext::zoomLevel = zoomLevel;
    DrawContext::textureCache.clear();
    // Whole-number division: 801 pixels at zoom 2 give a canvas 400 wide, while GuiScale keeps the
    // full 801.
    MainCanvas::w = width / zoomLevel;
    MainCanvas::h = height / zoomLevel;
    GuiScale::screenWidth = static_cast<float>(width);
    GuiScale::screenHeight = static_cast<float>(height);
    clear();
}

DrawingCanvas::~DrawingCanvas() {
    // Cached textures are released while the host is still open.
    DrawContext::textureCache.clear();
    DrawContext::zoomLevel = 1;
    MainCanvas::w = MainCanvas::h = 0;
    GuiScale::screenWidth = GuiScale::screenHeight = 0;
    platform::Host::close();
}

void DrawingCanvas::clear() {
    platform::SdlSurface::instance().beginFrame();
}

uint32_t DrawingCanvas::pixel(int x, int y) {
    return platform::Host::framePixel(x, y);
}

std::string DrawingCanvas::save(const std::string& name) {
    const std::filesystem::path dir = RPG_TEST_FRAMES_DIR;
    std::filesystem::create_directories(dir);
    std::string path = (dir / name).string();
    platform::Host::saveFramePng(path);
    return path;
}

void DrawingCanvas::writeResource(const std::string& name, const std::vector<uint8_t>& png) const {
    std::filesystem::path file = res() / name;
    // The name may include subfolders, and ofstream does not create them.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

std::vector<uint8_t> pngOf(int w, int h, uint32_t (*colorAt)(int x, int y)) {
    platform::Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.setPixel(x, y, colorAt(x, y));
    return *t.encodePng();
}

}  // namespace testsupport
