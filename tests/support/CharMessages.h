#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/MessageBuilder.h"

namespace testsupport {

// An item record as the server sends it; template id -1 is an empty slot.
struct ItemRecord {
    int16_t templateId = -1;
    int32_t quantity = 1;
};

// My character's full state (command -30, sub-command 0).
struct MyCharacter {
    int32_t id = 1;
    int8_t planet = 0;
    int16_t head = 64;
    std::string name = "Hero";
    int64_t power = 1000;
    int8_t classIndex = 0;
    std::vector<int16_t> skills;
    int64_t gold = 100;
    int32_t rubies = 2, gems = 3;
    std::vector<ItemRecord> body, bag, box;
    // Fields 29 to 31 (aura, set effect, hat) follow unless left out.
    bool withTail = true;
    int32_t serverSeconds = 60;  // the server's clock
};

void writeItemRecord(MessageBuilder& m, const ItemRecord& item);
// Gold is written 8 bytes wide unless goldIsInt.
MessageBuilder myCharacterMessage(const MyCharacter& me, bool goldIsInt = false);

}  // namespace testsupport
