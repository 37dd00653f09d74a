/*
 * Turns one message of the character family into changes of characters, screen and panel. The
 * class holds no state: its static methods pass one reader along, and each goes on where the last
 * stopped, so the order of calls is the order of the fields.
 */
#pragma once
#include <memory>

#include "dispatch/MessagePtr.h"

class ByteReader;
class Char;
class Skill;

// The character message family, selected by its sub-command byte.
class CharSubCommands {
  public:
    // Does not let a standard exception out, so a broken message ends here.
    static void messageSubCommand(const MessagePtr& message);
    // A character's looks and state; false when the message ended inside it (what was read stays).
    static bool readCharInfo(Char& c, ByteReader& reader);
    // Appends without looking for a duplicate; the skill must not be null.
    static void addMySkill(const std::shared_ptr<Skill>& skill);

  private:
    static void readSubCommand(int8_t sub, ByteReader& reader);
    static void readMyFullState(ByteReader& reader);
    static void readMyItems(Char& me, ByteReader& reader);
    static void readMyTail(Char& me, ByteReader& reader);
    static void readClassChange(ByteReader& reader);
    static void readMySkills(ByteReader& reader);
    static void readMoneyAndVitals(ByteReader& reader);
    static void readMyHp(ByteReader& reader);
    static void readMyMp(ByteReader& reader);
    static void readOtherFullState(ByteReader& reader);
    static void readCharById(int8_t sub, ByteReader& reader);
    static void readGoldMoved(ByteReader& reader);
    static void readSkillLearnt(ByteReader& reader);
    static void readPkType(ByteReader& reader);
    static void readSkillLayout(ByteReader& reader);
    static void readUpgradedSkill(ByteReader& reader);
    static void readPlayerMenu(ByteReader& reader);
    // Its width depends on the server version.
    static int64_t readGold(ByteReader& reader);
    static void refreshMoneyTexts(Char& me);
};
