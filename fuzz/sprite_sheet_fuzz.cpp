// Feeds arbitrary bytes to every frame-table layout.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/ByteReader.h"
#include "foundation/SpriteSheet.h"

// Pushes one input through three frame-table loaders on the same sheet, so each load meets what
// the previous one left. The final loop looks up every piece id, which exercises ids without a
// matching piece.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int8_t flag = static_cast<int8_t>(data[0]);
    std::vector<int8_t> bytes(data + 1, data + size);
    SpriteSheet sheet;
    sheet.loadData(bytes);
    sheet.loadServerData(bytes, flag);
    ByteReader reader(bytes);
    sheet.readDataUnsigned(reader);
    for (const SpriteFrame& frame : sheet.frames) {
        for (int8_t id : frame.pieceIds) (void)sheet.findPiece(id);
    }
    return 0;
}
