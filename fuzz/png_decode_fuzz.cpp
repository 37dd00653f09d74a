// PNG decoding as the pictures do it, with the size cap on the announced header.
#include <vector>

#include "foundation/Picture.h"
#include "fuzz_support.h"
#include "platform/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    const std::vector<uint8_t> bytes(data, data + size);
    if (auto texture = platform::Texture::decodePng(bytes)) {
        if (texture->width() > platform::Texture::maxPngSide || texture->height() > platform::Texture::maxPngSide)
            __builtin_trap();
    }
    Picture::createImage(std::vector<int8_t>(data, data + size));
    return 0;
}
