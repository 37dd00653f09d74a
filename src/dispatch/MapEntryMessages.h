#pragma once
#include "dispatch/MessagePtr.h"

class ByteReader;

// Map entry and map decorations.
class MapEntryMessages {
  public:
    // A decoration picture.
    static void onCommandMinus32(const MessagePtr& message);
    // The decoration templates.
    static void onCommandMinus31(const MessagePtr& message);
    // A map's header and contents.
    static void onCommandMinus24(const MessagePtr& message);
    // My character leaves the map.
    static void onCommandMinus22(const MessagePtr& message);

  private:
    static void clearMapState();
    static void readMapHeader(ByteReader& reader);
};
