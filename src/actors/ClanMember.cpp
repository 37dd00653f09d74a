/*
 * Maps role numbers 0 to 2 to their captions in TextTable, and other numbers to empty text.
 */
#include "actors/ClanMember.h"

#include "foundation/TextTable.h"

std::string ClanMember::getRoleText(int32_t role) {
    switch (role) {
        case 0:
            return TextTable::clanLeaderText;
        case 1:
            return TextTable::clanCoLeaderText;
        case 2:
            return TextTable::memberText;
        default:
            return "";
    }
}
