/*
 * Handles the result of a clan search and the messages about clan emblems. A search result
 * replaces the panel's list and switches the clan tab to its list view. Emblem sets are collected
 * in the shared ClanImage::requested, an image is requested for each newly listed id, and the
 * chooser opens once the whole list has been read.
 */
#include "dispatch/ClanSearchMessages.h"

#include <stdexcept>

#include "actors/Char.h"
#include "actors/ClanImage.h"
#include "actors/ClanInfo.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "foundation/ByteReader.h"
#include "foundation/TextTable.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"

void ClanSearchMessages::onCommandMinus47(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    WaitInfo::hide();
    const int32_t count = reader.readByte();
    const auto& panel = MainCanvas::panel;
    if (count == 0) {
        panel->clanWaitText = TextTable::cannotFindClanText;
        panel->clanSearchResults.clear();
    } else {
        // Thrown before the old results are cleared and before the view flags change.
        if (count < 0) throw std::length_error("negative clan count");
        auto& results = panel->clanSearchResults;
        results.clear();
        // All the entries exist before the first one is filled. If a read fails midway, the list
        // still has its full length, with the remaining entries unfilled.
        for (int32_t i = 0; i < count; ++i) results.push_back(std::make_shared<ClanInfo>());
        for (const auto& clan : results) {
            clan->clanId = reader.readInt();
            clan->name = reader.readUTF();
            clan->slogan = reader.readUTF();
            clan->imageId = reader.readUnsignedByte();
            clan->powerText = reader.readUTF();
            clan->leaderName = reader.readUTF();
            clan->memberCount = reader.readUnsignedByte();
            clan->maxMembers = reader.readUnsignedByte();
            clan->foundedAt = reader.readInt();
        }
    }
    panel->isClanListView = true;
    panel->isClanMemberView = false;
    panel->isClanMessageView = false;
    if (panel->isClanTabShown()) panel->refreshClanTab();
}

void ClanSearchMessages::onCommandMinus46(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    WaitInfo::hide();
    const int32_t action = reader.readByte();
    // Actions 1 and 3 share one layout. Any other action except 4 has no effect beyond hiding the
    // wait display.
    if (action == 1 || action == 3) readEmblemSets(reader);
    if (action == 4) setMyEmblem(reader);
}

void ClanSearchMessages::readEmblemSets(ByteReader& reader) {
    MainCanvas::endDialog();
    // Starting from an empty list means the duplicate check in addEmblemSet covers just the sets
    // of this message.
    ClanImage::requested.clear();
    const int32_t count = reader.readUnsignedByte();
    for (int32_t i = 0; i < count; ++i) {
        auto set = std::make_shared<ClanImage>();
        set->id = reader.readUnsignedByte();
        set->name = reader.readUTF();
        set->coinPrice = reader.readInt();
        set->gemPrice = reader.readInt();
        addEmblemSet(set);
    }
    // Without a clan the sets stay listed but no chooser opens.
    if (Char::getOwnCharacter()->clan) MainCanvas::panel->showClanIconChooser();
}

void ClanSearchMessages::addEmblemSet(const std::shared_ptr<ClanImage>& set) {
    for (const auto& listed : ClanImage::requested) {
        // For the ids 5, 9, 5 the third set ends here: it renews the name and prices of the first,
        // and the image of 5 is requested once.
        if (!listed || listed->id != set->id) continue;
        listed->name = set->name;
        listed->coinPrice = set->coinPrice;
        listed->gemPrice = set->gemPrice;
        return;
    }
    ClanImage::requested.push_back(set);
    RequestSender::getInstance().requestClanImage(set->id);
}

void ClanSearchMessages::setMyEmblem(ByteReader& reader) {
    const int32_t imageId = reader.readUnsignedByte();
    std::string slogan = reader.readUTF();
    const auto& clan = Char::getOwnCharacter()->clan;
    // Both values are read before this test, and neither is stored when it fails.
    if (!clan) throw std::logic_error("emblem change without a clan");
    clan->imageId = imageId;
    clan->slogan = std::move(slogan);
}
