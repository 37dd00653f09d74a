/*
 * Applies the clan messages to the own character's clan and to the member lists of the shared tab
 * panel. Command -53 replaces the whole clan state or drops it, -52 changes one row of the own
 * list, -50 fills the list of a viewed clan and -51 takes in a message. The handlers share
 * readClanMember, which consumes one row, so fields must be read in exactly the order they are
 * sent. State is changed first and the tab is laid out afterwards, and only if it is on screen.
 */
#include "dispatch/ClanMessages.h"

#include "actors/Char.h"
#include "actors/ClanInfo.h"
#include "actors/ClanMember.h"
#include "actors/PanelMessage.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "dispatch/TeamClanMessages.h"
#include "foundation/ByteReader.h"
#include "foundation/TextFormat.h"
#include "net/NetMessage.h"
#include "panel/TabPanel.h"

namespace {

using MemberList = std::vector<std::shared_ptr<ClanMember>>;

// Re-lays out the clan tab when it is the list on screen; another list keeps its rows.
void refreshIfShown(TabPanel& panel) {
    if (panel.isClanTabShown()) panel.refreshClanTab();
}

}  // namespace

// The flag has to match the sender's layout: the long form has one more int before the join date.
// With the wrong flag the date and the rows after it would be read from the wrong position. Only
// readMyClan asks for the long form.
std::shared_ptr<ClanMember> ClanMessages::readClanMember(ByteReader& reader, bool isLong) {
    auto member = std::make_shared<ClanMember>();
    member->id = reader.readInt();
    member->head = reader.readShort();
    member->headIcon = reader.readShort();
    member->leg = reader.readShort();
    member->body = reader.readShort();
    member->name = reader.readUTF();
    member->role = reader.readByte();
    member->powerText = reader.readUTF();
    member->beansGiven = reader.readInt();
    member->beansReceived = reader.readInt();
    member->clanCapsules = reader.readInt();
    if (isLong) member->personalCapsules = reader.readInt();
    member->joinDateText = TextFormat::formatDate(reader.readInt());
    return member;
}

void ClanMessages::onCommandMinus53(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    WaitInfo::hide();
    const int32_t clanId = reader.readInt();
    if (clanId == -1) {
        // Nothing after the id is read in this case.
        leaveClan();
    } else {
        readMyClan(reader, clanId);
    }
}

void ClanMessages::leaveClan() {
    Char::getOwnCharacter()->clan = nullptr;
    PanelMessage::messages.clear();
    const auto& panel = MainCanvas::panel;
    // The lists are emptied in place, so whoever shares them sees them empty too.
    if (panel->otherClanMembers) panel->otherClanMembers->clear();
    if (panel->clanMembers) panel->clanMembers->clear();
    if (panel->isClanTabShown()) panel->initClanTab();
}

void ClanMessages::readMyClan(ByteReader& reader, int32_t clanId) {
    const auto& panel = MainCanvas::panel;
    const auto me = Char::getOwnCharacter();
    panel->iconChooser = nullptr;
    // An existing ClanInfo is filled again rather than replaced, so other holders of it see the
    // new values.
    if (!me->clan) me->clan = std::make_shared<ClanInfo>();
    ClanInfo& clan = *me->clan;
    clan.clanId = clanId;
    clan.name = reader.readUTF();
    clan.slogan = reader.readUTF();
    clan.imageId = reader.readUnsignedByte();
    clan.powerText = reader.readUTF();
    clan.leaderName = reader.readUTF();
    clan.memberCount = reader.readUnsignedByte();
    clan.maxMembers = reader.readUnsignedByte();
    me->clanRole = reader.readByte();
    clan.clanCapsules = reader.readInt();
    clan.level = reader.readByte();
    // A fresh list drops the former rows. The loop relies on memberCount, read above: too few or
    // too many rows would leave the reader off the message count that follows.
    panel->clanMembers = std::make_shared<MemberList>();
    for (int32_t i = 0; i < clan.memberCount; ++i) panel->clanMembers->push_back(readClanMember(reader, true));
    const int32_t messageCount = reader.readUnsignedByte();
    for (int32_t i = 0; i < messageCount; ++i) TeamClanMessages::readClanMessages(reader, -1);
    if (panel->isClanTabShown()) panel->initClanTab();
}

void ClanMessages::onCommandMinus52(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const auto& panel = MainCanvas::panel;
    switch (reader.readByte()) {
        case 0: {
            auto member = readClanMember(reader, false);
            // The row was read before this point, so a failing read leaves the list as it was. The
            // first joining member creates the list.
            if (!panel->clanMembers) panel->clanMembers = std::make_shared<MemberList>();
            panel->clanMembers->push_back(std::move(member));
            refreshIfShown(*panel);
            return;
        }
        case 1:
            removeMember(reader);
            return;
        case 2:
            replaceMember(reader);
            return;
        default:
            return;
    }
}

void ClanMessages::removeMember(ByteReader& reader) {
    // This is a position in the list, not a member id, so the rows must stay in the order in which
    // they were received and appended. A negative or too large index removes nothing.
    const int32_t index = reader.readByte();
    const auto& panel = MainCanvas::panel;
    auto& members = panel->clanMembers;
    if (members && index >= 0 && static_cast<size_t>(index) < members->size())
        members->erase(members->begin() + index);
    refreshIfShown(*panel);
}

void ClanMessages::replaceMember(ByteReader& reader) {
    auto member = readClanMember(reader, false);
    const auto& members = MainCanvas::panel->clanMembers;
    if (!members) return;
    for (auto& entry : *members) {
        // Rows are matched by id and keep their position, which later removals by index depend on.
        // An unknown id adds no row.
        if (!entry || entry->id != member->id) continue;
        const auto me = Char::getOwnCharacter();
        // The own role is also kept on the character, so it is copied here, before the move below
        // empties the member pointer.
        if (member->id == me->id) me->clanRole = member->role;
        entry = std::move(member);
        return;
    }
}

void ClanMessages::onCommandMinus50(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    WaitInfo::hide();
    const auto& panel = MainCanvas::panel;
    panel->otherClanMembers = std::make_shared<MemberList>();
    const int32_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) panel->otherClanMembers->push_back(readClanMember(reader, false));
    // The three flags select one view, so setting one goes with clearing the other two, before the
    // refresh.
    panel->isClanMemberView = true;
    panel->isClanListView = false;
    panel->isClanMessageView = false;
    refreshIfShown(*panel);
}

void ClanMessages::onCommandMinus51(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    WaitInfo::hide();
    TeamClanMessages::readClanMessages(reader, 0);
    const auto& panel = MainCanvas::panel;
    // The message has been read by now whichever view is open; only the layout is skipped for the
    // others.
    if (panel->isClanMessageView) refreshIfShown(*panel);
}
