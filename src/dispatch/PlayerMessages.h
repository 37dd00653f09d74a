#pragma once
#include <cstdint>

#include "dispatch/MessagePtr.h"

class ByteReader;
class Char;

// Other players on the map.
class PlayerMessages {
  public:
    static void onCommandMinus14(const MessagePtr& message);
    static void onCommandMinus8(const MessagePtr& message);
    static void onCommandMinus7(const MessagePtr& message);
    static void onCommandMinus6(const MessagePtr& message);
    static void onCommandMinus5(const MessagePtr& message);
    static void onCommandMinus4(const MessagePtr& message);
    static void onCommand18(const MessagePtr& message);
    static void onCommand54(const MessagePtr& message);
    static void onCommand58(const MessagePtr& message);

  private:
    // -5 after the looks: the arrival, the summoned monster, the map list, the form and the mount.
    static void placeArrival(const std::shared_ptr<Char>& c, ByteReader& reader);
    static void readMount(Char& c, int16_t mount);
    // At most ten character targets of -4, until the message ends.
    static void readCharTargets(Char& attacker, ByteReader& reader);
    // Index of the first character of the map with that id, or -1.
    static int32_t indexOfChar(int32_t charId);
};
