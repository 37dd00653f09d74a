#pragma once
#include <cstdint>
#include <memory>

#include "dispatch/MessagePtr.h"

class ByteReader;
class Char;
class SkillPaint;

// Skill use, charge and stun states of my character or another one.
class SkillUseMessages {
  public:
    static void onCommandMinus45(const MessagePtr& message);

  private:
    // The stun skills hold their targets for the seconds sent.
    static bool isStunSkill(int16_t skillPaintId) { return skillPaintId >= 42 && skillPaintId <= 48; }
    static std::shared_ptr<SkillPaint> skillPaintAt(int16_t skillPaintId);
    // My character, or another one of the map; none when it is not there.
    static std::shared_ptr<Char> findChar(int32_t charId);
    // Another character that must be on the map.
    static std::shared_ptr<Char> requireOther(int32_t charId);
    static void useSkillWithTargets(ByteReader& reader, int32_t charId, int16_t skillPaintId);
    static void stunTargetMobs(ByteReader& reader, bool stun);
    static void stunTargetChars(ByteReader& reader, bool stun);
    static void regenerate(int32_t charId, bool on);
    static void startCharging(ByteReader& reader, int32_t charId, int16_t skillPaintId);
    static void startRising(ByteReader& reader, int32_t charId);
    static void autoSkillPaint(int32_t charId, int16_t skillPaintId, bool mineToo);
};
