#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ImagePiece.h"
#include "foundation/SpriteFrame.h"

class ByteReader;
class DrawContext;
class Picture;

// An animation cut from one picture: a piece table, frames placing pieces around an anchor point,
// and the play order of the frames.
class SpriteSheet {
  public:
    // How one piece record is laid out in a frame table.
    enum class PieceLayout { Signed, Unsigned, ServerShort, ServerWide };

    // Where one part of a frame lands for a paint transform.
    struct Placement {
        int32_t transform;
        int32_t x;
        int32_t y;
        int32_t anchor;
    };

    std::shared_ptr<Picture> image;
    std::vector<ImagePiece> pieces;
    std::vector<SpriteFrame> frames;
    std::vector<int16_t> sequence;
    int32_t id = 0;
    int32_t width = 0;
    int32_t height = 0;
    int8_t frameKind = 0;

    // Packaged frame tables at "res" + path; a missing file throws ReadError.
    void loadDataFile(const std::string& path);
    void loadDataFileUnsigned(const std::string& path);
    void loadImageFile(const std::string& path) { loadDataFileUnsigned(path); }
    // Server bytes: the signed layout, or the server layout with its coordinate flag.
    void loadData(const std::vector<int8_t>& data);
    void loadServerData(const std::vector<int8_t>& data, int8_t coordinateFlag);

    // A bad table ends the parse; what was read so far stays.
    void readData(ByteReader& reader);
    void readDataUnsigned(ByteReader& reader);
    void readDataFromServer(ByteReader& reader, int8_t coordinateFlag);

    void paintFrame(DrawContext& g, int32_t frameIndex, int32_t x, int32_t y, int32_t transform,
                    int32_t layer) const;
    const ImagePiece* findPiece(int8_t pieceId) const;

    // Placement of a part at (dx, dy) for the anchor point (x, y); none for an unknown transform.
    static std::optional<Placement> placePart(int32_t transform, int32_t dx, int32_t dy, int32_t x, int32_t y,
                                              int32_t lift);
    // The canvas lift for layers 1 to 3, else 0.
    static int32_t liftOf(int32_t layer);

  private:
    void parse(ByteReader& reader, PieceLayout layout);
    static ImagePiece readPiece(ByteReader& reader, PieceLayout layout);
    void readFrames(ByteReader& reader);
    void addToFrameSize(const SpriteFrame& frame0, size_t part, int32_t& right, int32_t& left,
                        int32_t& bottom, int32_t& top);
};
using SpriteSheetPtr = std::shared_ptr<SpriteSheet>;
