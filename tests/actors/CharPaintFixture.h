/*
 * Sets up a camera, an image store and three character parts in which a character can be painted
 * and each draw call looked at afterwards. Pictures made through icon are entered in ids under
 * their texture, and drawn uses that map to turn recorded calls back into small image ids. paint
 * empties the record before it paints, so the queries describe one painting at a time. Much of the
 * painted state is static, which is why SetUp and TearDown both reset it.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "actors/ActorState.h"
#include "actors/Char.h"
#include "actors/PartTemplate.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "platform/Texture.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"
#include "world/TileMap.h"

namespace charpaint {

using testsupport::RecordingSurface;

// Part ids of the test character; frame k of a part draws small image base + k.
constexpr int32_t kHead = 10, kBody = 11, kLeg = 12;
// The bases lie 100 apart, so id / 100 tells which part an image belongs to: 1116 / 100 = 11 is
// the body.
constexpr int32_t kHeadBase = 1000, kBodyBase = 1100, kLegBase = 1200;

// A 400 x 300 camera at the map origin, three parts whose frames have their own small images, and a record
// of every small image drawn.
class CharPaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        BitmapFont::init();
        GameScreen::screenWidth = 400;
        GameScreen::screenHeight = 300;
        GameScreen::cmx = GameScreen::cmy = 0;
        SmallImageStore::images.assign(8000, nullptr);
        // Both tables get their size before addPart runs, because it stores by index: leg id 12
        // needs at least 13 entries here.
        GameScreen::partTemplates.assign(1000, nullptr);
        addPart(kHead, 0, kHeadBase);
        addPart(kBody, 1, kBodyBase);
        addPart(kLeg, 2, kLegBase);
        Char::mountPicturesLoaded = true;
    }
    // This also runs after a failed ASSERT in a test, so the statics listed here need no cleaning
    // by the test that sets them.
    void TearDown() override {
        SmallImageStore::images.clear();
        GameScreen::partTemplates.clear();
        GameScreen::screenWidth = GameScreen::screenHeight = 0;
        GameScreen::hideOtherChars = false;
        Char::mountPicturesLoaded = false;
        Char::mountPictures = {};
        Char::dragonPicture.reset();
        Char::dragonWingPicture.reset();
        Char::blinkPictures = {};
        Char::isPaintAura = true;
        MainCanvas::blueImages = {};
        MainCanvas::violetImages = {};
        TileMap::shadowPicture.reset();
        TileMap::mapId = 0;
        testsupport::HeadlessHost::resetClientState();
    }

    // Frame k: small image base + k, dx k % 3, dy k % 5.
    void addPart(int32_t id, int32_t type, int32_t base) {
        auto part = std::make_shared<PartTemplate>(type);
        for (size_t k = 0; k < part->images->size(); ++k) {
            auto& image = (*part->images)[k];
            image.imageId = static_cast<int16_t>(base + static_cast<int32_t>(k));
            // The periods 3 and 5 differ, so a pair of offsets comes back only after 15 frames.
            // Body frame 7 is image 1107 with dx 1 and dy 2; a wrong frame or swapped axes would
            // move it visibly.
            image.dx = static_cast<int8_t>(k % 3);
            image.dy = static_cast<int8_t>(k % 5);
            icon(image.imageId);
        }
        GameScreen::partTemplates[static_cast<size_t>(id)] = part;
    }
    // Registers a w x h picture for a small image id.
    PicturePtr icon(int32_t id, int32_t w = 8, int32_t h = 8) {
        auto picture = Picture::createImage(w, h);
        SmallImageStore::setImage(id, picture);
        // The key is the raw texture address, so an entry means something only while its picture
        // is alive.
        ids[picture->texture.get()] = id;
        return picture;
    }
    // A character standing at (x, y) with the test parts.
    CharPtr standing(int32_t x, int32_t y, bool mine = false) {
        CharPtr c = mine ? Char::getOwnCharacter() : std::make_shared<Char>();
        c->id = mine ? 1 : 7;
        c->head = kHead, c->body = kBody, c->leg = kLeg;
        // No back item; a test that wants one sets an id such as 44.
        c->bag = -1;
        c->cx = x, c->cy = y;
        c->state = 1;
        c->frame = 0;
        c->hp = c->maxHp = 100;
        return c;
    }

    struct Drawn {
        int32_t id;
        RecordingSurface::Call call;
        // A mirrored picture is recorded from its right edge with a negative width: x 210 and w -8
        // give left 202 and right 210.
        float left() const { return std::min(call.rect.x, call.rect.x + call.rect.w); }
        float right() const { return std::max(call.rect.x, call.rect.x + call.rect.w); }
        float top() const { return std::min(call.rect.y, call.rect.y + call.rect.h); }
        bool mirrored() const { return call.rect.w < 0; }
    };
    // The small images drawn since the last clear, in order.
    std::vector<Drawn> drawn() const {
        std::vector<Drawn> found;
        for (const auto& call : surface.calls) {
            const auto it = ids.find(call.texture);
            // Calls with an unregistered texture, such as a named strip or a mount picture, are
            // passed over; callsWith finds those.
            if (it != ids.end()) found.push_back({it->second, call});
        }
        return found;
    }
    std::vector<int32_t> drawnIds() const {
        std::vector<int32_t> out;
        for (const auto& d : drawn()) out.push_back(d.id);
        return out;
    }
    int32_t count(int32_t id) const {
        const auto all = drawnIds();
        return static_cast<int32_t>(std::count(all.begin(), all.end(), id));
    }
    // The calls that drew this picture.
    std::vector<RecordingSurface::Call> callsWith(const PicturePtr& picture) const {
        // A null picture matches no call, so an empty result can also mean that the picture was
        // never made.
        std::vector<RecordingSurface::Call> found;
        for (const auto& call : surface.calls)
            if (picture && call.texture == picture->texture.get()) found.push_back(call);
        return found;
    }
    void paint(Char& c) {
        surface.clear();
        c.paint(g);
    }

    actortest::ActorState actors;
    testsupport::TempAppFolders folders;
    testsupport::FakeClock clock;
    // Members are built in this order and destroyed in reverse, so the surface exists before the
    // draw context and outlives it.
    RecordingSurface surface;
    DrawContext g;
    std::map<const platform::Texture*, int32_t> ids;
};

}  // namespace charpaint
