/*
 * Turns a command byte into the function that reads the message. Three tables of 256 slots are
 * built from the lists below, one for the second dispatcher and two for the dispatcher's own
 * selection, and command 112 has a separate handler. ownEntry makes the choice for the own
 * selection, while routeOf names the place where a command ends up. The tables are shared,
 * changeable state: extEntry and ownEntry hand out references to the slots, so a handler written
 * through them is what later lookups find.
 */
#include "dispatch/CommandTable.h"

#include <initializer_list>
#include <utility>

#include "dispatch/BagMessages.h"
#include "dispatch/BaseStatMessages.h"
#include "dispatch/BeanTreeMessages.h"
#include "dispatch/BossMessages.h"
#include "dispatch/CharStateMessages.h"
#include "dispatch/CharSubCommands.h"
#include "dispatch/ClanMessages.h"
#include "dispatch/ClanSearchMessages.h"
#include "dispatch/CounterMessages.h"
#include "dispatch/DataVersionMessages.h"
#include "dispatch/DeathMessages.h"
#include "dispatch/FightMessages.h"
#include "dispatch/FriendListMessages.h"
#include "dispatch/GroundItemMessages.h"
#include "dispatch/MapContentMessages.h"
#include "dispatch/MapEntryMessages.h"
#include "dispatch/MobMessages.h"
#include "dispatch/NpcTalkMessages.h"
#include "dispatch/PlayerMessages.h"
#include "dispatch/ResourceMessages.h"
#include "dispatch/ScreenNoticeMessages.h"
#include "dispatch/ServerDialogMessages.h"
#include "dispatch/ServerListMessages.h"
#include "dispatch/ServerTextMessages.h"
#include "dispatch/SessionMessages.h"
#include "dispatch/ShopMessages.h"
#include "dispatch/SkillUseMessages.h"
#include "dispatch/TaskMessages.h"
#include "dispatch/TeamClanMessages.h"
#include "dispatch/TradeMessages.h"
#include "dispatch/WorldMessages.h"

namespace {
using Entry = std::pair<int32_t, MessageHandler>;

// Spreads a short list of pairs over one slot per byte value, so that a lookup is a single index
// without a search. If a command is listed twice, the later pair silently replaces the earlier
// one.
std::array<MessageHandler, 256> makeTable(std::initializer_list<Entry> entries) {
    // The braces empty all 256 slots, so a command left out of the list tests as false. ownEntry
    // and routeOf depend on that.
    std::array<MessageHandler, 256> table{};
    // The index must agree with CommandTable::slot. The cast moves negative commands into the
    // upper half: -128 goes to slot 128, -53 to 203 and -1 to 255, while 0 to 127 keep their own
    // number.
    for (const auto& [command, handler] : entries) table[static_cast<uint8_t>(command)] = handler;
    return table;
}
}  // namespace

// This table has neither a range check nor a fallback: an empty slot simply gives an empty
// handler. A command added here should not also be given to the tables below, because routeOf
// looks here first and would report ext for it.
CommandTable::Table& CommandTable::extTable() {
    // Built on the first call and kept until the program ends, so its use does not depend on the
    // order in which globals of different source files are initialised. As a reference is
    // returned, a changed slot stays changed.
    static Table table = makeTable({
        {-128, &CharStateMessages::onCommandMinus128},
        {-127, &ScreenNoticeMessages::onCommandMinus127},
        {-126, &ScreenNoticeMessages::onCommandMinus126},
        {-125, &ScreenNoticeMessages::onCommandMinus125},
        {-124, &CharStateMessages::onCommandMinus124},
        {-123, &CharStateMessages::onCommandMinus123},
        {-122, &ScreenNoticeMessages::onCommandMinus122},
        {-121, &SessionMessages::onCommandMinus121},
        {-120, &SessionMessages::onCommandMinus120},
        {-119, &CharStateMessages::onCommandMinus119},
        {-117, &ScreenNoticeMessages::onCommandMinus117},
        {-116, &ScreenNoticeMessages::onCommandMinus116},
        {-115, &CharStateMessages::onCommandMinus115},
        {-113, &ScreenNoticeMessages::onCommandMinus113},
        {-111, &SessionMessages::onCommandMinus111},
        {-110, &SessionMessages::onCommandMinus110},
        {-106, &CharStateMessages::onCommandMinus106},
        {-105, &ScreenNoticeMessages::onCommandMinus105},
        {-103, &ScreenNoticeMessages::onCommandMinus103},
        {-102, &SessionMessages::onCommandMinus102},
        {-101, &SessionMessages::onCommandMinus101},
        {-100, &ScreenNoticeMessages::onCommandMinus100},
        {-89, &ScreenNoticeMessages::onCommandMinus89},
        {31, &CharStateMessages::onCommand31},
        {42, &SessionMessages::onCommand42},
        {48, &SessionMessages::onCommand48},
        {51, &CharStateMessages::onCommand51},
        {52, &CharStateMessages::onCommand52},
        {93, &ScreenNoticeMessages::onCommand93},
        {100, &ScreenNoticeMessages::onCommand100},
        {101, &BossMessages::onCommand101},
        {102, &BossMessages::onCommand102},
        {113, &CharStateMessages::onCommand113},
        {114, &SessionMessages::onCommand114},
        {121, &SessionMessages::onCommand121},
        {122, &SessionMessages::onCommand122},
        {123, &CharStateMessages::onCommand123},
        {124, &ScreenNoticeMessages::onCommand124},
        {125, &CharStateMessages::onCommand125},
        {127, &ScreenNoticeMessages::onCommand127},
    });
    return table;
}

// Commands listed here have to lie between kMainFirst and kMainLast, which are exactly the lowest
// and highest entries, -112 and 94. A pair outside these bounds would fill a slot that is not
// chosen, because ownEntry and routeOf also require isMainRange. Extending the list beyond either
// end therefore means moving the constant too.
CommandTable::Table& CommandTable::mainTable() {
    // An entry may stand for a whole family of messages: messageNotMap, under -28, reads one more
    // byte and selects among its own sub-commands.
    static Table table = makeTable({
        {-112, &FightMessages::onCommandMinus112},
        {-107, &CounterMessages::onCommandMinus107},
        {-99, &FriendListMessages::onCommandMinus99},
        {-98, &ServerDialogMessages::onCommandMinus98},
        {-97, &CounterMessages::onCommandMinus97},
        {-96, &FriendListMessages::onCommandMinus96},
        {-95, &FightMessages::onCommandMinus95},
        {-94, &CounterMessages::onCommandMinus94},
        {-93, &ResourceMessages::onCommandMinus93},
        {-92, &ServerDialogMessages::onCommandMinus92},
        {-91, &ServerDialogMessages::onCommandMinus91},
        {-90, &FightMessages::onCommandMinus90},
        {-88, &ServerDialogMessages::onCommandMinus88},
        {-87, &ResourceMessages::onCommandMinus87},
        {-86, &TradeMessages::onCommandMinus86},
        {-85, &ServerDialogMessages::onCommandMinus85},
        {-84, &FightMessages::onCommandMinus84},
        {-83, &ServerDialogMessages::onCommandMinus83},
        {-82, &ResourceMessages::onCommandMinus82},
        {-81, &TradeMessages::onCommandMinus81},
        {-80, &FriendListMessages::onCommandMinus80},
        {-79, &CounterMessages::onCommandMinus79},
        {-77, &ResourceMessages::onCommandMinus77},
        {-76, &TradeMessages::onCommandMinus76},
        {-74, &ResourceMessages::onCommandMinus74},
        {-70, &ServerDialogMessages::onCommandMinus70},
        {-69, &CounterMessages::onCommandMinus69},
        {-68, &CounterMessages::onCommandMinus68},
        {-67, &ResourceMessages::onCommandMinus67},
        {-66, &ResourceMessages::onCommandMinus66},
        {-65, &FightMessages::onCommandMinus65},
        {-64, &FightMessages::onCommandMinus64},
        {-63, &ResourceMessages::onCommandMinus63},
        {-62, &ResourceMessages::onCommandMinus62},
        {-61, &FightMessages::onCommandMinus61},
        {-60, &FightMessages::onCommandMinus60},
        {-59, &ServerDialogMessages::onCommandMinus59},
        {-57, &ServerDialogMessages::onCommandMinus57},
        {-53, &ClanMessages::onCommandMinus53},
        {-52, &ClanMessages::onCommandMinus52},
        {-51, &ClanMessages::onCommandMinus51},
        {-50, &ClanMessages::onCommandMinus50},
        {-47, &ClanSearchMessages::onCommandMinus47},
        {-46, &ClanSearchMessages::onCommandMinus46},
        {-45, &SkillUseMessages::onCommandMinus45},
        {-44, &ShopMessages::onCommandMinus44},
        {-43, &ShopMessages::onCommandMinus43},
        {-42, &BaseStatMessages::onCommandMinus42},
        {-41, &BaseStatMessages::onCommandMinus41},
        {-37, &BagMessages::onCommandMinus37},
        {-36, &BagMessages::onCommandMinus36},
        {-35, &BagMessages::onCommandMinus35},
        {-34, &BeanTreeMessages::onCommandMinus34},
        {-32, &MapEntryMessages::onCommandMinus32},
        {-31, &MapEntryMessages::onCommandMinus31},
        {-30, &CharSubCommands::messageSubCommand},
        {-29, &ServerListMessages::messageNotLogin},
        {-28, &DataVersionMessages::messageNotMap},
        {-26, &ServerTextMessages::onCommandMinus26},
        {-25, &ServerTextMessages::onCommandMinus25},
        {-24, &MapEntryMessages::onCommandMinus24},
        {-22, &MapEntryMessages::onCommandMinus22},
        {-21, &GroundItemMessages::onCommandMinus21},
        {-20, &GroundItemMessages::onCommandMinus20},
        {-19, &GroundItemMessages::onCommandMinus19},
        {-18, &GroundItemMessages::onCommandMinus18},
        {-14, &PlayerMessages::onCommandMinus14},
        {-4, &PlayerMessages::onCommandMinus4},
        {1, &NpcTalkMessages::onCommand1},
        {2, &WorldMessages::onCommand2},
        {6, &DeathMessages::onCommand6},
        {7, &NpcTalkMessages::onCommand7},
        {11, &WorldMessages::onCommand11},
        {20, &TeamClanMessages::onCommand20},
        {24, &TeamClanMessages::onCommand24},
        {27, &NpcTalkMessages::onCommand27},
        {29, &WorldMessages::onCommand29},
        {32, &NpcTalkMessages::onCommand32},
        {33, &NpcTalkMessages::onCommand33},
        {38, &NpcTalkMessages::onCommand38},
        {39, &WorldMessages::onCommand39},
        {40, &TaskMessages::onCommand40},
        {41, &TaskMessages::onCommand41},
        {43, &TaskMessages::onCommand43},
        {46, &DeathMessages::onCommand46},
        {47, &DeathMessages::onCommand47},
        {50, &NpcTalkMessages::onCommand50},
        {54, &PlayerMessages::onCommand54},
        {56, &DeathMessages::onCommand56},
        {57, &NpcTalkMessages::onCommand57},
        {58, &PlayerMessages::onCommand58},
        {62, &DeathMessages::onCommand62},
        {63, &DeathMessages::onCommand63},
        {64, &DeathMessages::onCommand64},
        {65, &WorldMessages::onCommand65},
        {66, &MapContentMessages::onNamedImage},
        {68, &WorldMessages::onCommand68},
        {69, &NpcTalkMessages::onCommand69},
        {81, &MobMessages::onCommand81},
        {82, &MobMessages::onCommand82},
        {83, &MobMessages::onCommand83},
        {84, &DeathMessages::onCommand84},
        {85, &MobMessages::onCommand85},
        {86, &MobMessages::onCommand86},
        {87, &MobMessages::onCommand87},
        {88, &NpcTalkMessages::onCommand88},
        {90, &TeamClanMessages::onCommand90},
        {92, &NpcTalkMessages::onCommand92},
        {94, &NpcTalkMessages::onCommand94},
    });
    return table;
}

// Serves commands that the main table leaves open. Most of them lie within the main range, such as
// -75 or 74, and get here because their main slot is empty; 95, 96 and 97 lie above kMainLast and
// come here directly. Adding a main entry for one of these commands would hide the entry here.
CommandTable::Table& CommandTable::secondTable() {
    // The pair for 66 takes effect only if the main slot of 66 is emptied, since a filled main
    // slot wins.
    static Table table = makeTable({
        {-75, &FightMessages::onCommandMinus75},
        {-73, &FightMessages::onCommandMinus73},
        {-17, &DeathMessages::onCommandMinus17},
        {-16, &DeathMessages::onCommandMinus16},
        {-13, &MobMessages::onCommandMinus13},
        {-12, &MobMessages::onCommandMinus12},
        {-11, &MobMessages::onCommandMinus11},
        {-10, &MobMessages::onCommandMinus10},
        {-9, &MobMessages::onCommandMinus9},
        {-8, &PlayerMessages::onCommandMinus8},
        {-7, &PlayerMessages::onCommandMinus7},
        {-6, &PlayerMessages::onCommandMinus6},
        {-5, &PlayerMessages::onCommandMinus5},
        {-3, &DeathMessages::onCommandMinus3},
        {-2, &DeathMessages::onCommandMinus2},
        {-1, &DeathMessages::onCommandMinus1},
        {18, &PlayerMessages::onCommand18},
        {19, &DeathMessages::onCommand19},
        {44, &NpcTalkMessages::onCommand44},
        {45, &MobMessages::onCommand45},
        {74, &MobMessages::onCommand74},
        {95, &DeathMessages::onCommand95},
        {96, &TaskMessages::onCommand96},
        {97, &TaskMessages::onCommand97},
        {66, &CommandTable::ignore},
    });
    return table;
}

// Command 112 lies above kMainLast and is kept in a variable of its own instead of a table slot.
// Being static and returned by reference, it can be replaced in the same way as the slots.
MessageHandler& CommandTable::own112() {
    static MessageHandler handler = &NpcTalkMessages::onCommand112;
    return handler;
}

// Doing nothing is not the same as an empty slot: a command with this handler counts as handled,
// whereas an empty slot makes routeOf answer none.
void CommandTable::ignore(const MessagePtr& /*message*/) {}

// Returns a copy, so a handler fetched earlier is unaffected when the slot is replaced later. The
// caller has to test it before calling it: command 0, for one, has no entry and gives an empty
// handler.
MessageHandler CommandTable::extHandler(int8_t command) {
    return extEntry(command);
}

// Also a copy, chosen by ownEntry. The ext table is not asked here, so command -128 gives an empty
// handler although extHandler finds one.
MessageHandler CommandTable::ownHandler(int8_t command) {
    return ownEntry(command);
}

// There is a slot to return for every command byte. If nothing handles the command, the result is
// the empty slot of the second table, and writing to it installs a handler there.
MessageHandler& CommandTable::ownEntry(int8_t command) {
    // Tested before the tables, so what slot 112 of either one holds makes no difference.
    if (command == kOwnCommand) return own112();
    // A command of the main range without an entry there goes on to the second selection.
    MessageHandler& main = mainTable()[slot(command)];
    // Both conditions are needed. Command 1 has a main entry and ends here; 74 is in range but its
    // main slot is empty, so it goes on to the second table; 95 already fails the range test.
    if (isMainRange(command) && main) return main;
    return secondTable()[slot(command)];
}

// Follows the same order as ownEntry but returns the name of the place instead of the slot. A
// change to the selection in one of the two has to be made in the other as well, or the reported
// route will differ from the handler that runs.
CommandTable::Route CommandTable::routeOf(int8_t command) {
    if (extHandler(command)) return Route::ext;
    // Answered without looking at the handler itself, so emptying own112 does not change the
    // route, unlike emptying a table slot.
    if (command == kOwnCommand) return Route::own112;
    if (isMainRange(command) && mainTable()[slot(command)]) return Route::main;
    return secondTable()[slot(command)] ? Route::second : Route::none;
}
