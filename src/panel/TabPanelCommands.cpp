/*
 * Turns the numeric action of a chosen command into work: perform() looks the id up in one table
 * and runs its handler with the panel and the command's parameter. Most handlers send a request
 * built from the selected row or from that parameter; others change the panel, hand over to the
 * assistant or close a dialog. The parameter travels as an untyped pointer, so an id and the type
 * stored with it form a fixed pair that the creator of the command must respect. Handlers read the
 * selection at the moment they run, not when the menu was opened.
 */
#include <unordered_map>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ClanInfo.h"
#include "actors/ClanMember.h"
#include "actors/InfoEntry.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "app/ChatInput.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/TextField.h"
#include "app/WaitInfo.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "panel/PanelConfirmArgs.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

namespace {

using Param = std::shared_ptr<void>;
using Action = void (*)(TabPanel&, const Param&);

// Shortens access to the single sender that the handlers share.
RequestSender& req() { return RequestSender::getInstance(); }

template <typename T>
std::shared_ptr<T> as(const Param& p) {
    // The cast is unchecked: it passes null through, but a parameter of another type would be read
    // as if it were T. Each handler must name the type its command was created with.
    return std::static_pointer_cast<T>(p);
}

// Worn items come from the own character's body list; without a character the count is 0.
size_t bodySlots() {
    const auto me = Char::getOwnCharacter();
    return me ? me->bodyItems.size() : 0;
}

// Converts the selected row on the current page to a position in the whole list. It is used for
// chest and worn items, whereas bag rows go through bagIndex.
int32_t listPos(const TabPanel& t) { return TabPanel::listIndexOf(t.selected, t.bagPage); }
bool isWorn(const TabPanel& t) {
    return TabPanel::isWornRow(t.selected, t.bagPage, static_cast<int32_t>(bodySlots()));
}
// Needs the number of body slots because worn items and bag items share one list, so a bag row's
// position is not yet its bag index. Callers that serve both kinds ask isWorn first.
int32_t bagIndex(const TabPanel& t) {
    return TabPanel::bagIndexOf(t.selected, t.bagPage, static_cast<int32_t>(bodySlots()));
}

// Gives -1 for a missing item or template, so callers that send the result must check for null
// themselves if nothing should go out.
int16_t templateIdOf(const Param& p) {
    const auto item = as<Item>(p);
    return item && item->template_ ? item->template_->templateID : int16_t{-1};
}

// Using a bag item of these templates leaves the inventory.
void closeAfterUse(const Param& p) {
    const auto id = templateIdOf(p);
    // A null parameter gives -1, which matches neither id, so the panel stays open.
    if ((id == 193 || id == 194) && MainCanvas::panel) MainCanvas::panel->closeOrBack();
}

// Falls back to -1 when the note or its character is missing. Handlers that check just the
// parameter may therefore pass -1 on, unlike befriend, which sends nothing.
int32_t noteCharId(const Param& p) {
    const auto note = as<CharacterNote>(p);
    return note && note->character ? note->character->id : -1;
}

// Adds (1) or removes (2) the note's character as a friend. A note without a character names nobody,
// and the request would go out without its character id.
void befriend(int8_t action, const Param& p) {
    const auto note = as<CharacterNote>(p);
    if (note && note->character) req().requestFriend(action, note->character->id);
}

void leaveGuestAccount(TabPanel& t) {
    // The connection is closed and the stored account cleared before the login screen is prepared,
    // so the guest's data is gone by the time it appears.
    GameSession::getInstance().close();
    RecordStore::saveString("acc", "");
    RecordStore::saveString("pass", "");
    if (!MainCanvas::loginScreen) MainCanvas::loginScreen = std::make_shared<LoginScreen>();
    // If the screen is of another type, the field reset and the switch are skipped, but the dialog
    // and panel below still close.
    if (const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen)) {
        login->accountField->setText("");
        login->passwordField->setText("");
        login->guestLogin = false;
        login->switchToMe();
    }
    MainCanvas::endDialog();
    t.closeOrBack();
}

void showSkillHint(const Param& p) {
    const auto skill = as<Skill>(p);
    // Actions 9002 and 9004 both arrive here without a check, so a null skill is caught at this
    // point.
    if (!skill) return;
    MainCanvas::startOKDialog(TextTable::whenYouHaveText + std::to_string(skill->requiredPower) +
                              TextTable::upgradeForFreeText + skill->extraText +
                              TextTable::skillRecipeSellerText);
}

// The text before the percent sign, less the four characters of the value in front of it.
void chooseIntrinsic(TabPanel& t, const Param& p) {
    const auto text = as<std::string>(p);
    if (!text) return;
    const auto percent = text->find('%');
    if (percent == std::string::npos) return;
    // find() gives a byte offset, yet the text is cut in characters, since accented letters take
    // several bytes in UTF-8. For "Power +15%" nine characters precede the sign; less four leaves
    // five, which gives "Power".
    const size_t before = CodePoints::count(std::string_view(*text).substr(0, percent));
    if (before < 4) return;
    // The name is stored before the input box opens, because the box asks just for the percentage
    // that goes with it.
    AutoAssistant::wantedIntrinsic = CodePoints::cut(*text, 0, before - 4);
    if (MainCanvas::panel) MainCanvas::panel->closeOrBack();
    t.openInputBox("Nhập Chỉ Số Nội Tại", "Chỉ Được Nhập Số (% Nội Tại Cần Mở)");
}

void consignAction(int32_t action, const Param& p) {
    const auto item = as<Item>(p);
    // Without an item there is no request, and so no wait display is raised for an answer that
    // would not come.
    if (!item) return;
    req().sendConsignment(action, item->shopId, 255, -1, -1);
    WaitInfo::showWait();
}

void buyConsigned(bool byGem, const Param& p) {
    const auto item = as<Item>(p);
    if (!item) return;
    // The currency flag and the price must agree. For an item priced 5 gems or 2000 gold, a gem
    // purchase sends 1 and 5, a gold purchase 0 and 2000.
    req().sendConsignment(3, item->shopId, byGem ? 1 : 0, byGem ? item->gemPrice : item->goldPrice, -1);
    WaitInfo::showWait();
}

void sendGemConsignment(TabPanel& t, bool withQuantity) {
    // The dialog closes even when no item is set; the request alone depends on it.
    MainCanvas::endDialog();
    const auto& item = t.infoItem;
    if (!item) return;
    // The price and quantity come from infoItem, not from the command's parameter, so infoItem
    // must still be the item being offered. Without a quantity, exactly 1 is sent.
    req().sendConsignment(0, item->shopId, 1, item->consignPrice, withQuantity ? item->consignQuantity : 1);
}

void memberOrder(const Param& p, int32_t type) {
    // The type separates the actions 5001 to 5004, which pass 0, 1, 2 and 255; a null member sends
    // nothing.
    if (const auto member = as<ClanMember>(p)) req().sendIdType56(member->id, type);
}

void addStats(const TabPanel& t, int32_t count) {
    // The selected row serves directly as the number of the stat, so the order of rows on that tab
    // is part of the request.
    req().addStatPoints(t.selected, count);
    MainCanvas::endDialog();
    WaitInfo::showWait();
}

void openSlotMenu(const Param& p) {
    const auto skillTemplate = as<SkillTemplate>(p);
    // The on-screen slots are offered only on a touch device that is not a PC; a PC gets the key
    // menu even when touch is reported.
    if (Main::isPC || !MainCanvas::isTouch) {
        GameScreen::openKeySlotMenu(skillTemplate);
    } else {
        GameScreen::openOnScreenSlotMenu(skillTemplate);
    }
}

void resetForLargerScreen() {
    // Clearing has to come first, as it would otherwise wipe the value saved next. That value is 1
    // for a zoom above 1 and 0 for the rest, and it is written before the game exits.
    RecordStore::clearAll();
    RecordStore::saveInt("levelScreenKN", DrawContext::zoomLevel > 1 ? 1 : 0);
    if (GameApp::instance) GameApp::instance->exitGame();
}

const std::unordered_map<int32_t, Action>& actions() {
    // Built once, on the first call. The handlers capture nothing, which lets them be stored as
    // plain function pointers, so whatever they need must come from the panel, the parameter or
    // global state. The map holds one entry per id, and a repeated id would silently lose one of
    // its handlers.
    static const std::unordered_map<int32_t, Action> table{
        {1000, [](TabPanel& t, const Param&) { req().sendItemMove(TabPanel::MOVE_CHEST_TO_BAG, listPos(t)); }},
        {1001, [](TabPanel& t, const Param&) { req().sendItemMove(TabPanel::MOVE_BAG_TO_CHEST, bagIndex(t)); }},
        {1002, [](TabPanel& t, const Param&) { req().sendItemMove(TabPanel::MOVE_BODY_TO_CHEST, listPos(t)); }},
        {1003, [](TabPanel& t, const Param&) { t.closeOrBack(); }},
        {2000, [](TabPanel& t, const Param&) { req().sendItemMove(TabPanel::MOVE_BAG_TO_BODY, bagIndex(t)); }},
        {2001,
         [](TabPanel& t, const Param& p) {
             // The second argument tells where the item lies, 0 for worn and 1 for the bag, and it
             // decides which numbering the position uses. The two must be changed together.
             if (isWorn(t)) {
                 req().useItem(0, 0, listPos(t), -1);
             } else {
                 req().useItem(0, 1, bagIndex(t), -1);
             }
             // Runs after the request, since closing the panel may change the selection the
             // position was read from.
             closeAfterUse(p);
         }},
        {2002, [](TabPanel& t, const Param&) { req().sendItemMove(TabPanel::MOVE_BODY_TO_BAG, listPos(t)); }},
        {2003,
         [](TabPanel& t, const Param&) {
             // Same choice of place and position as in 2001, with 1 instead of 0 as the first
             // argument.
             if (isWorn(t)) {
                 req().useItem(1, 0, listPos(t), -1);
             } else {
                 req().useItem(1, 1, bagIndex(t), -1);
             }
         }},
        {2004,
         [](TabPanel&, const Param& p) {
             // The position comes from the confirm arguments rather than the selection, so it
             // stays the one asked about even if the selection has moved. With no arguments the
             // dialog is left open.
             const auto args = as<PanelConfirmArgs>(p);
             if (!args) return;
             MainCanvas::endDialog();
             req().useItem(args->kind != 0 ? 2 : 3, args->second, args->third, -1);
         }},
        {2005, [](TabPanel& t, const Param&) { req().sendItemMove(TabPanel::MOVE_BAG_TO_DISCIPLE, bagIndex(t)); }},
        {2006,
         [](TabPanel& t, const Param&) {
             static_cast<void>(Char::getOwnDisciple());
             // Sends the selected row as it is, without the page conversion that listPos makes for
             // the other lists.
             req().sendItemMove(TabPanel::MOVE_DISCIPLE_TO_BAG, t.selected);
         }},
        {2010,
         [](TabPanel& t, const Param& p) {
             // Place 2 is a third source beside worn and bag, and its position is always taken
             // from the whole list.
             req().useItem(0, 2, listPos(t), -1);
             if (p) closeAfterUse(p);
         }},
        {2011, [](TabPanel& t, const Param&) { req().useItem(1, 2, listPos(t), -1); }},
        {3000,
         [](TabPanel&, const Param& p) {
             // The check covers a missing item; an item without a template would still be sent, as
             // -1.
             if (p) req().sendShorts6(0, templateIdOf(p), 0);
         }},
        {3001,
         [](TabPanel&, const Param& p) {
             if (!p) return;
             if (MainCanvas::messageDialog) MainCanvas::messageDialog->showTimedNotice();
             req().sendShorts6(1, templateIdOf(p), 0);
         }},
        {3002,
         [](TabPanel& t, const Param&) {
             MainCanvas::endDialog();
             // First of two steps: this sends 0 with the item's place and position, and 3003 sends
             // 1 with the values held in the confirm arguments.
             if (isWorn(t)) {
                 req().sendByteByteShort7(0, 0, listPos(t));
             } else {
                 req().sendByteByteShort7(0, 1, bagIndex(t));
             }
         }},
        {3003,
         [](TabPanel&, const Param& p) {
             const auto args = as<PanelConfirmArgs>(p);
             if (!args) return;
             MainCanvas::endDialog();
             req().sendByteByteShort7(1, args->kind, args->second);
         }},
        {3004, [](TabPanel&, const Param& p) { if (p) req().sendShorts6(3, templateIdOf(p), 0); }},
        {3005, [](TabPanel&, const Param& p) { if (p) req().sendShorts6(3, templateIdOf(p), 0); }},
        {4000,
         [](TabPanel&, const Param& p) {
             const auto clan = as<ClanInfo>(p);
             if (!clan) return;
             MainCanvas::endDialog();
             req().sendClanChannel(2, "", clan->clanId);
         }},
        {4001,
         [](TabPanel& t, const Param& p) {
             const auto clan = as<ClanInfo>(p);
             if (!clan) return;
             WaitInfo::showWait();
             // The wait text is put on the panel before the member list is requested, so it is in
             // place while the answer is pending.
             t.clanWaitText = TextTable::pleaseWaitText;
             req().requestClanMembers(clan->clanId);
         }},
        {4005, [](TabPanel&, const Param&) { MainCanvas::endDialog(); }},
        {4007, [](TabPanel&, const Param&) { MainCanvas::endDialog(); }},
        {5001, [](TabPanel&, const Param& p) { memberOrder(p, 0); }},
        {5002, [](TabPanel&, const Param& p) { memberOrder(p, 1); }},
        {5003, [](TabPanel&, const Param& p) { memberOrder(p, 2); }},
        {5004, [](TabPanel&, const Param& p) { memberOrder(p, 255); }},
        {6000, [](TabPanel& t, const Param& p) { t.placeForCombine(as<Item>(p)); }},
        {6001, [](TabPanel& t, const Param& p) { t.takeOutOfCombine(as<Item>(p)); }},
        {7000, [](TabPanel& t, const Param& p) { t.offerForTrade(as<Item>(p)); }},
        {7002, [](TabPanel& t, const Param&) { t.acceptTrade(); }},
        {8000, [](TabPanel&, const Param&) {}},
        {8001, [](TabPanel& t, const Param& p) { t.openPrivateChat(as<CharacterNote>(p)); }},
        {8002, [](TabPanel&, const Param& p) { befriend(2, p); }},
        {8003, [](TabPanel&, const Param& p) { befriend(1, p); }},
        {8004, [](TabPanel&, const Param& p) { if (p) AutoAssistant::useSpecialWearSkill(noteCharId(p)); }},
        {8005,
         [](TabPanel&, const Param& p) {
             // Here the parameter is the character id itself, while 8004 passes a note and has its
             // id looked up.
             if (const auto id = as<int32_t>(p)) AutoAssistant::useSpecialWearSkill(*id);
         }},
        {8006,
         [](TabPanel&, const Param& p) {
             if (!p) return;
             // The id is read now and captured by value, so the task does not depend on the note
             // staying alive or unchanged.
             const int32_t id = noteCharId(p);
             AssistantTasks::start(AssistantTasks::Kind::CarryToCharacter,
                                   [id] { return AutoAssistant::teleportToCharThread(id); });
         }},
        {8007, chooseIntrinsic},
        {8009, [](TabPanel& t, const Param&) { AutoAssistant::toggleAutoItem(t.infoItem); }},
        {8010, [](TabPanel& t, const Param&) { t.openInputBox("Nhập Số Sao Cần Đập", "Chỉ Được Nhập Số"); }},
        {9000, [](TabPanel& t, const Param&) { addStats(t, 1); }},
        {9006, [](TabPanel& t, const Param&) { addStats(t, 10); }},
        {9007, [](TabPanel& t, const Param&) { addStats(t, 100); }},
        {9002, [](TabPanel&, const Param& p) { showSkillHint(p); }},
        {9004, [](TabPanel&, const Param& p) { showSkillHint(p); }},
        {9003, [](TabPanel&, const Param& p) { if (p) openSlotMenu(p); }},
        {9999,
         [](TabPanel&, const Param& p) {
             // The duel request is skipped when the command carries no entry.
             if (const auto entry = as<InfoEntry>(p)) req().requestDuel(entry->playerId);
         }},
        {10000,
         [](TabPanel&, const Param& p) {
             if (!p) return;
             // Actions 10000 and 10001 differ in their first argument and in what follows: this
             // one hides the panel, the other keeps it and shows the wait display.
             req().requestEnemy(1, noteCharId(p));
             if (MainCanvas::panel) MainCanvas::panel->hide();
         }},
        {10001,
         [](TabPanel&, const Param& p) {
             if (!p) return;
             req().requestEnemy(2, noteCharId(p));
             WaitInfo::showWait();
         }},
        {10012, [](TabPanel& t, const Param&) { t.openConsignInput(true); }},
        {10013, [](TabPanel& t, const Param&) { t.openConsignInput(false); }},
        {10014, [](TabPanel&, const Param& p) { consignAction(1, p); }},
        {10015, [](TabPanel&, const Param& p) { consignAction(2, p); }},
        {10018, [](TabPanel&, const Param& p) { consignAction(5, p); }},
        {10016, [](TabPanel&, const Param& p) { buyConsigned(false, p); }},
        {10017, [](TabPanel&, const Param& p) { buyConsigned(true, p); }},
        {10019, [](TabPanel& t, const Param&) { leaveGuestAccount(t); }},
        {10020, [](TabPanel&, const Param&) { MainCanvas::endDialog(); }},
        {10030,
         [](TabPanel& t, const Param&) {
             // The selected row is the flag number, and it is read before the panel is hidden.
             req().requestFlag(1, t.selected);
             if (MainCanvas::panel) MainCanvas::panel->hide();
         }},
        // The flag menu's "Back" only lets the menu close; the connection stays.
        {10031, [](TabPanel&, const Param&) {}},
        {11000, [](TabPanel& t, const Param&) { sendGemConsignment(t, false); }},
        {11001, [](TabPanel& t, const Param&) { sendGemConsignment(t, true); }},
        {11002,
         [](TabPanel& t, const Param&) {
             // The input box may not have been created yet, but the dialog is closed in either
             // case.
             if (t.inputBox) t.inputBox->isShown = false;
             MainCanvas::endDialog();
         }},
        {30001, [](TabPanel& t, const Param&) { req().sendShorts6(0, t.selected, 0); }},
        {30002, [](TabPanel& t, const Param&) { req().sendShorts6(1, t.selected, 0); }},
        {30003, [](TabPanel& t, const Param&) { req().sendShorts6(2, t.selected, 0); }},
        {170391, [](TabPanel&, const Param&) { resetForLargerScreen(); }},
    };
    // Returning a reference is sound because the table is static and outlives the call.
    return table;
}

}  // namespace

// An id without an entry is ignored silently, so a new command needs its row in the table to have
// an effect. The parameter is taken by value, which keeps the object alive until the handler ends,
// even if the handler closes the menu or dialog that held the command.
void TabPanel::perform(int32_t action, std::shared_ptr<void> p) {
    const auto& table = actions();
    const auto found = table.find(action);
    if (found != table.end()) found->second(*this, p);
}
