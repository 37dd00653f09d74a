/*
 * Prepares a ship when it is built: it finds the ground below the start point, loads the picture
 * for its planet and may start the ship music. The first update hands the ship to AutoTravel.
 * Pictures are shared by all ships, loaded on first need and kept until reset.
 */
#include "actors/TransportShip.h"

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "assistant/AutoTravel.h"
#include "foundation/DrawContext.h"
#include "foundation/SoundEffects.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

TransportShip::TransportShip(int32_t xIn, int32_t yIn, int32_t headIdIn, int32_t dirIn, int32_t typeIn,
                             bool isMeIn, int32_t planetIn)
    : x(xIn), groundY(yIn), headId(headIdIn), dir(dirIn), type(typeIn), isMe(isMeIn), planet(planetIn) {
    findGround();
    if (planet >= 3) groundY += 4;
    loadPictures();
    const bool onScreen = GameScreen::cmx < x && x < GameScreen::cmx + MainCanvas::w;
    // Needs the groundY that findGround has set. The flag marks only a ship that started the music
    // itself.
    if (onScreen && groundY > 100 && !SoundEffects::isMusicPlaying()) {
        shipSoundOn = true;
        SoundEffects::playShipMusic();
    }
}

// Looks down in steps of 12, at most 1200 pixels, and snaps a hit to the top of its 24-pixel row:
// 148 becomes 144. Without a hit groundY stays 1200 below the start.
void TransportShip::findGround() {
    for (int32_t i = 0; i < 100; ++i) {
        groundY += 12;
        if (TileMap::tileTypeAt(x, groundY, 2)) {
            groundY = groundY / 24 * 24;
            return;
        }
    }
}

void TransportShip::loadPictures() const {
    if (planet >= 3) {
        if (!pictures[3]) pictures[3] = MainCanvas::loadImage("/mainImage/myTexture2dmaybay4a.png");
        if (!pictures[4]) pictures[4] = MainCanvas::loadImage("/mainImage/myTexture2dmaybay4b.png");
        if (!holePicture) holePicture = MainCanvas::loadImage("/mainImage/hole.png");
    } else if (planet >= 0 && !pictures[static_cast<size_t>(planet)]) {
        pictures[static_cast<size_t>(planet)] =
            MainCanvas::loadImage("/mainImage/myTexture2dmaybay" + std::to_string(planet + 1) + ".png");
    }
}

const std::shared_ptr<Picture>& TransportShip::picture() const {
    // Static, so the reference returned for a negative planet stays valid after the call.
    static const std::shared_ptr<Picture> none;
    if (planet >= 3) return pictures[3];
    return planet >= 0 ? pictures[static_cast<size_t>(planet)] : none;
}

void TransportShip::add(std::shared_ptr<TransportShip> ship) { ships.add(std::move(ship)); }

void TransportShip::reset() {
    ships.clear();
    // A ship still held elsewhere then paints nothing, because paint skips a null picture; the
    // next ship built loads its own again.
    pictures.fill(nullptr);
    holePicture.reset();
}

void TransportShip::update() { AutoTravel::processRemoval(*this); }

void TransportShip::paint(DrawContext& g) {
    if (Char::isLoadingMap || x < GameScreen::cmx || x > GameScreen::cmx + MainCanvas::w) return;
    const auto& shown = picture();
    if (!shown) return;
    g.drawRegion(shown, 0, 0, DrawContext::getImageWidth(shown), DrawContext::getImageHeight(shown),
                 dir == 1 ? 2 : 0, x, y, DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_CENTER_X);
}

// The hole shows once a drilling ship has landed; ships finish before they move, so it never does.
void TransportShip::paintUnder(DrawContext&) {}
