#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "foundation/ObjectList.h"

class DrawContext;
class Picture;

// A character arriving on the map by ship or leaving it by ship. The move is finished on the ship's
// first tick; the ship is drawn at most once, at its start height.
class TransportShip {
  public:
    TransportShip(int32_t x, int32_t y, int32_t headId, int32_t dir, int32_t type, bool isMe, int32_t planet);
    virtual ~TransportShip() = default;

    int32_t x = 0, y = 5;
    int32_t groundY = 0;
    int32_t headId = 0;
    // 1 draws the pictures mirrored.
    int32_t dir = 1;
    // 0 a departure; anything else an arrival.
    int32_t type = 0;
    bool isMe = false;
    int32_t charId = 0;
    // 0 to 2 pick a ship picture; 3 and more the drilling form.
    int32_t planet = 0;
    bool descending = true;
    bool moving = false;
    bool shipSoundOn = false;

    static inline ObjectList<TransportShip> ships;
    static inline std::array<std::shared_ptr<Picture>, 5> pictures{};
    static inline std::shared_ptr<Picture> holePicture;

    static void add(std::shared_ptr<TransportShip> ship);
    // Forgets the running ships and the pictures.
    static void reset();
    virtual void update();
    void paint(DrawContext& g);
    void paintUnder(DrawContext& g);

  private:
    void findGround();
    void loadPictures() const;
    const std::shared_ptr<Picture>& picture() const;
};
using TransportShipPtr = std::shared_ptr<TransportShip>;
