#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/ObjectList.h"
#include "foundation/SpriteSheet.h"

class Char;
class DrawContext;

// One running animation drawn from a shared effect sheet, at a map point or following a character.
class Effect {
  public:
    // At a map point; the caller hands it to the effect manager.
    Effect(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t loop, int32_t loopCount);
    // Following a character; the caller adds it to the character's effects.
    Effect(int32_t id, const std::shared_ptr<Char>& c, int32_t layer, int32_t loop, int32_t loopCount,
           int32_t isStand);

    int32_t id;
    // 0 decoration with an idle loop, 1 plain, 2 mirrored at random, 3 hidden at the end, 4 on a character.
    int32_t animType = 1;
    // The idle loop of type 0: indices loopFrom up to loopTo - 1; -1 when not set.
    int32_t loopFrom = -1, loopTo = -1;
    bool triggered = false;
    // Held weakly: the character owns its effects.
    std::weak_ptr<Char> c;
    int32_t frameIndex = 0;
    int32_t frame = 0;
    int32_t x = 0, y = 0;
    // Loops still to play; -1 plays for ever.
    int32_t loop;
    // Ticks to rest at the end of a pass; -1 leaves the manager at the end of the first pass.
    int32_t loopCount;
    int32_t waitTicks = 0;
    bool visible = true;
    // 1 to 4 the play screen's layers; negative: background layer -layer.
    int32_t layer;
    int32_t isStand = 0;
    int32_t transform = 0;
    bool started = false;
    // Ticks spent waiting for a sheet that has no picture yet.
    int32_t dataWaitTicks = 0;

    // Effects 42 to 46 run these ten frames for ever.
    static constexpr int32_t kFirstFixed = 42, kLastFixed = 46;
    static constexpr std::array<std::array<int16_t, 10>, 5> fixedSequences{{
        {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
        {2, 2, 2, 2, 2, 3, 3, 3, 3, 3},
        {4, 4, 4, 4, 4, 5, 5, 5, 5, 5},
        {6, 6, 6, 6, 6, 7, 7, 7, 7, 7},
        {8, 8, 8, 8, 8, 9, 9, 9, 9, 9},
    }};

    // Sheets in load order, each under its effect id.
    static inline ObjectList<SpriteSheet> dataCache;
    // Ids (as text) of the sheets position effects loaded; an id may repeat.
    static inline ObjectList<std::string> loadedDataIds;
    // Ids (as text) of the position effects made since the map loader last emptied it; each once.
    static inline ObjectList<std::string> inUseDataIds;
    // When each data id (files of dataIdOf) was last asked of the server, until its answer comes.
    static inline std::map<int32_t, int64_t> dataAskedAt;

    void update();
    void paint(DrawContext& g) const;
    void paintAt(DrawContext& g, int32_t dx, int32_t dy) const;

    static SpriteSheetPtr findData(int32_t id);
    // Appends and, outside map 130, drops the five oldest sheets once there are eleven.
    static void addData(const SpriteSheetPtr& sheet);
    static void removeData(int32_t id);
    static bool isKeyListed(const std::string& key);
    // The effect whose files a sheet reads: 42 to 46 share effect 106's.
    static int32_t dataIdOf(int32_t id);
    // The server sent the sheet of that effect: its data id may be asked again at once.
    static void dataArrived(int32_t id);

  private:
    // Finds or loads the sheet; true when it was not cached yet.
    bool makeDataAvailable() const;
    // Asks the server for the files, at most once every two seconds per data id.
    static void askForData(int32_t dataId);
    // Counts a tick without the sheet's picture; after 10 s the effect leaves its holder.
    void waitForData();
    void step();
    bool stepFixed();
    void start(int32_t length);
    void advance(int32_t length);
    void advanceDecoration(int32_t length);
    void endOfSequence();
    void endOfCharacterLoop();
    void restOrNextLoop();
    // Takes this effect out of the effect manager's list; nothing when it is not there.
    void leaveManager() const;
};
using EffectPtr = std::shared_ptr<Effect>;
