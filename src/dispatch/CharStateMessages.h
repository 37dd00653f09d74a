#pragma once
#include <cstdint>
#include <memory>

#include "dispatch/MessagePtr.h"

class ByteReader;
class Char;
class EffectCharacter;

// Character states and effects: holds, binds, shields, follower popups, titles, timed items and effects.
class CharStateMessages {
  public:
    // Effects on a character: added, removed by id, or all removed.
    static void onCommandMinus128(const MessagePtr& message);
    // Holds and binds of characters and monsters, switched on and off.
    static void onCommandMinus124(const MessagePtr& message);
    // The MP percentage another character's info bar shows.
    static void onCommandMinus123(const MessagePtr& message);
    static void onCommandMinus119(const MessagePtr& message);
    // My timed title.
    static void onCommandMinus115(const MessagePtr& message);
    // An icon timer of mine: restarted when one of that icon runs, else added.
    static void onCommandMinus106(const MessagePtr& message);
    // The follower popup of a character: made, or closed.
    static void onCommand31(const MessagePtr& message);
    // An action of an effect-drawn character.
    static void onCommand51(const MessagePtr& message);
    // Held in place, released, or grabbed by an effect-drawn character.
    static void onCommand52(const MessagePtr& message);
    static void onCommand113(const MessagePtr& message);
    // Teleport out: the character moves on its next update.
    static void onCommand123(const MessagePtr& message);
    static void onCommand125(const MessagePtr& message);

  private:
    // My own character for my id, else one of the map; none when it is nowhere.
    static std::shared_ptr<Char> resolveChar(int32_t charId);
    static std::shared_ptr<EffectCharacter> findEffectChar(int32_t id);
    static void makeFollower(ByteReader& reader, const std::shared_ptr<Char>& c);
    static void switchCharState(ByteReader& reader, bool start);
    static void startCharState(ByteReader& reader, int32_t letter, const std::shared_ptr<Char>& a);
    static void endCharState(int32_t letter, const std::shared_ptr<Char>& a);
    static void switchMobState(ByteReader& reader, bool start);
};
