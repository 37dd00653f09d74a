#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dispatch/MessagePtr.h"
#include "foundation/Picture.h"

class ByteReader;

// Map contents, arrival and named pictures.
class MapContentMessages {
  public:
    static void onNamedImage(const MessagePtr& message);
    // Reads the map body at the reader's position and applies it; a failure ends as a reload.
    static void loadMapInfo(const MessagePtr& message);
    // The last step of every map load.
    static void finishMapLoad(int8_t arrivalKind);
    // After a map body that could not be read: ends the load and asks the server for the map again.
    static void requestReload();
    // One key and value of the map's effect list.
    static void parseMapEffects(const std::string& key, const std::string& value);
    // A picture decoded from the whole byte array; null instead of failing.
    static PicturePtr createImageFromBytes(const std::vector<int8_t>& bytes);

  private:
    static void applyMapBody(ByteReader& reader);
    static void placeArrival(ByteReader& reader);
    static void readExits(ByteReader& reader);
    static void readMobs(ByteReader& reader);
    static void addSummonedMob();
    static void readNpcs(ByteReader& reader);
    static bool isNpcHidden(int32_t templateId);
    static void readItems(ByteReader& reader);
    static void readDecorations(ByteReader& reader);
    static void skipDecorations(ByteReader& reader);
    static void readMapEffects(ByteReader& reader);
    static void dropUnusedEffectData();
    static void endMapBody(ByteReader& reader);
    static void resetMyCharacter();
    static void playArrival(int8_t arrivalKind);
};
