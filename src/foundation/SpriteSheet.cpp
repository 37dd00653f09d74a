/*
 * Turns a binary frame table into pieces, frames and a play sequence, then paints single frames
 * from them. The load methods differ only in where the bytes come from and which layout they pick;
 * all end in parse, which reads the three tables in a fixed order. The parts of frame 0 also set
 * width and height, so the pieces must be read before the frames. paintFrame joins the tables
 * again: it finds each part's piece by id, lets placePart work out the position and draws from
 * image, which parsing never sets.
 */
#include "foundation/SpriteSheet.h"

#include <algorithm>
#include <exception>

#include "foundation/ByteReader.h"
#include "foundation/DrawContext.h"
#include "foundation/ReadError.h"
#include "foundation/ResourceDataReader.h"
#include "foundation/ScreenMetrics.h"

namespace {

// A count from the table; a negative one ends the parse like a short read.
int32_t checkedCount(int32_t count) {
    if (count < 0) throw ReadError("negative count in frame table");
    return count;
}

}  // namespace

void SpriteSheet::loadDataFile(const std::string& path) {
    // Opened outside the try in parse, so a failure to open reaches the caller while a bad table
    // does not.
    ResourceDataReader file(path);
    readData(file.reader);
}

void SpriteSheet::loadDataFileUnsigned(const std::string& path) {
    ResourceDataReader file(path);
    readDataUnsigned(file.reader);
}

void SpriteSheet::loadData(const std::vector<int8_t>& data) {
    ByteReader reader(data);
    readData(reader);
}

void SpriteSheet::loadServerData(const std::vector<int8_t>& data, int8_t coordinateFlag) {
    ByteReader reader(data);
    readDataFromServer(reader, coordinateFlag);
}

void SpriteSheet::readData(ByteReader& reader) {
    parse(reader, PieceLayout::Signed);
}

void SpriteSheet::readDataUnsigned(ByteReader& reader) {
    parse(reader, PieceLayout::Unsigned);
}

void SpriteSheet::readDataFromServer(ByteReader& reader, int8_t coordinateFlag) {
    // Any flag other than 1 selects the layout with two-byte source positions.
    parse(reader, coordinateFlag == 1 ? PieceLayout::ServerShort : PieceLayout::ServerWide);
}

void SpriteSheet::parse(ByteReader& reader, PieceLayout layout) {
    try {
        const int32_t pieceCount = checkedCount(reader.readSignedByte());
        // Each table is cleared only after its own count was read. Data cut before the frame count
        // therefore leaves new pieces beside the frames and sequence of an earlier load.
        pieces.clear();
        for (int32_t i = 0; i < pieceCount; ++i) pieces.push_back(readPiece(reader, layout));
        readFrames(reader);
        const int32_t length = checkedCount(reader.readShort());
        sequence.clear();
        for (int32_t i = 0; i < length; ++i) sequence.push_back(reader.readShort());
    } catch (const std::exception&) {
        // A cut or hostile table keeps what was read so far.
    }
}

ImagePiece SpriteSheet::readPiece(ByteReader& reader, PieceLayout layout) {
    ImagePiece piece;
    piece.id = reader.readSignedByte();
    // Read as unsigned, a byte of 200 stays 200 instead of becoming -56. A ServerWide record takes
    // 7 bytes and the others 5, so a wrong layout also shifts everything read after the first
    // piece.
    switch (layout) {
        case PieceLayout::Signed:
            piece.srcX = reader.readSignedByte();
            piece.srcY = reader.readSignedByte();
            piece.width = reader.readSignedByte();
            piece.height = reader.readSignedByte();
            break;
        case PieceLayout::Unsigned:
        case PieceLayout::ServerShort:
            piece.srcX = reader.readUnsignedByte();
            piece.srcY = reader.readUnsignedByte();
            piece.width = reader.readUnsignedByte();
            piece.height = reader.readUnsignedByte();
            break;
        case PieceLayout::ServerWide:
            piece.srcX = reader.readShort();
            piece.srcY = reader.readShort();
            piece.width = reader.readUnsignedByte();
            piece.height = reader.readUnsignedByte();
            break;
    }
    return piece;
}

void SpriteSheet::readFrames(ByteReader& reader) {
    const int32_t frameCount = checkedCount(reader.readShort());
    frames.clear();
    // Starting at zero keeps the anchor point inside the box: a single part at dx 5 with a piece
    // 20 wide gives left 0, right 25 and width 25.
    int32_t right = 0, left = 0, bottom = 0, top = 0;
    for (int32_t i = 0; i < frameCount; ++i) {
        const int32_t partCount = checkedCount(reader.readSignedByte());
        // Added before its parts are read, so a frame that is cut short stays with the parts it
        // already has.
        SpriteFrame& frame = frames.emplace_back();
        for (int32_t k = 0; k < partCount; ++k) {
            // All three values are read before any is stored, so a short read cannot leave the
            // lists with different lengths; paintFrame indexes them together.
            const int16_t dx = reader.readShort();
            const int16_t dy = reader.readShort();
            const int8_t pieceId = reader.readSignedByte();
            frame.dx.push_back(dx);
            frame.dy.push_back(dy);
            frame.pieceIds.push_back(pieceId);
            if (i == 0) addToFrameSize(frame, frame.dx.size() - 1, right, left, bottom, top);
        }
    }
}

void SpriteSheet::addToFrameSize(const SpriteFrame& frame0, size_t part, int32_t& right, int32_t& left,
                                 int32_t& bottom, int32_t& top) {
    const int32_t position = frame0.pieceIds[part];
    // The size looks a part's piece up by its position; ids outside the table add nothing.
    if (position < 0 || position >= static_cast<int32_t>(pieces.size())) return;
    const ImagePiece& piece = pieces[position];
    const int32_t dx = frame0.dx[part], dy = frame0.dy[part];
    right = std::max(right, dx + piece.width);
    left = std::min(left, dx);
    bottom = std::max(bottom, dy + piece.height);
    top = std::min(top, dy);
    // Written after each part, so the size fits what was read even if the data ends inside frame
    // 0. When no part gets this far, the earlier size stays.
    width = right - left;
    height = bottom - top;
}

// The first piece with the id wins over later duplicates. The pointer leads into pieces and must
// not be kept across another load.
const ImagePiece* SpriteSheet::findPiece(int8_t pieceId) const {
    for (const ImagePiece& piece : pieces) {
        if (piece.id == pieceId) return &piece;
    }
    return nullptr;
}

int32_t SpriteSheet::liftOf(int32_t layer) {
    return (layer <= 0 || layer > 3) ? 0 : ScreenMetrics::groundOffset;
}

std::optional<SpriteSheet::Placement> SpriteSheet::placePart(int32_t transform, int32_t dx, int32_t dy,
                                                             int32_t x, int32_t y, int32_t lift) {
    // The caller's transform picks the draw transform, the anchor and the sign of dx. With x 100,
    // dx 5 and a piece 20 wide, transform 0 covers 105 to 125; transform 1 puts the right edge at
    // 95 and covers 75 to 95, the same distance on the other side of x.
    switch (transform) {
        case 0:
            return Placement{0, x + dx, y + dy - lift, 0};
        case 1:
            return Placement{2, x - dx, y + dy - lift, DrawContext::ANCHOR_RIGHT + DrawContext::ANCHOR_TOP};
        case 2:
            return Placement{7, x - dx, y + dy - lift,
                             DrawContext::ANCHOR_CENTER_X + DrawContext::ANCHOR_CENTER_Y};
        // Places like transform 0 but ignores the lift, whatever the layer.
        case -1:
            return Placement{0, x + dx, y + dy, 0};
        default:
            return std::nullopt;
    }
}

void SpriteSheet::paintFrame(DrawContext& g, int32_t frameIndex, int32_t x, int32_t y, int32_t transform,
                             int32_t layer) const {
    if (frameIndex < 0 || frameIndex >= static_cast<int32_t>(frames.size())) return;
    const SpriteFrame& frame = frames[frameIndex];
    const int32_t lift = liftOf(layer);
    // Parts are drawn in table order, so later ones cover earlier ones where they overlap.
    for (size_t k = 0; k < frame.pieceIds.size(); ++k) {
        try {
            const ImagePiece* piece = findPiece(frame.pieceIds[k]);
            auto placement = placePart(transform, frame.dx[k], frame.dy[k], x, y, lift);
            if (!piece || !placement) continue;
            g.drawRegion(image, piece->srcX, piece->srcY, piece->width, piece->height, placement->transform,
                         placement->x, placement->y, placement->anchor);
        } catch (const std::exception&) {
            // A part that fails to draw is skipped; the others still show.
        }
    }
}
