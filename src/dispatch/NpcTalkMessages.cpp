/*
 * Turns server messages into what the player reads and answers: NPC speech, menus, text prompts,
 * chat lines, notifications and intrinsic tabs. Menu entries built here are Commands that carry an
 * action number, and sometimes a payload, to the canvas as their listener. Speech whose NPC cannot
 * be found comes from a temporary speaker made on the spot. The panel, menu and input popup are
 * shared and may be null, so they are tested before use.
 */
#include "dispatch/NpcTalkMessages.h"

#include "actors/Char.h"
#include "actors/Npc.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "app/TextPopup.h"
#include "app/WaitInfo.h"
#include "assistant/InfoBar.h"
#include "foundation/ByteReader.h"
#include "foundation/GameMath.h"
#include "foundation/ReadError.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "net/NetMessage.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

namespace {

constexpr int32_t kTalkTimeout = 100000;

// The canvas is held weakly; once it is gone this returns null, and commands built then get a null
// listener.
std::shared_ptr<ActionListener> canvas() {
    return MainCanvas::instance.lock();
}

// The payload loses its type here, so the receiver must cast it back to what was stored: an
// int32_t for actions 88818 and 88819, a vector of strings for 88820. Actions 88817 and 88822
// carry none.
CommandPtr canvasCommand(const std::string& caption, int32_t action, std::shared_ptr<void> p = nullptr) {
    return std::make_shared<Command>(caption, canvas(), action, std::move(p));
}

// The count is a signed byte: at most 127 options, and a negative count gives none.
std::vector<std::string> readOptions(ByteReader& reader) {
    const int32_t count = reader.readByte();
    std::vector<std::string> options;
    for (int32_t i = 0; i < count; ++i) options.push_back(reader.readUTF());
    return options;
}

// A stand-in speaker for an NPC that is not on the map, with my planet's speaker face.
std::shared_ptr<Npc> temporarySpeaker(int16_t templateId, int32_t cx, int32_t cy) {
    const auto me = Char::getOwnCharacter();
    const int32_t face = GameScreen::infoBar->faceIcons.at(static_cast<size_t>(me->planet)).at(2);
    return std::make_shared<Npc>(templateId, 0, cx, cy, templateId, face);
}

// The speaker's face when the message still carries one.
void readGuardedAvatar(ByteReader& reader, Npc& speaker) {
    // A short takes two bytes; with fewer left, the speaker keeps the face it was built with.
    if (reader.available() >= 2) speaker.avatar = reader.readShort();
}

// The focused NPC counts only while it is still in the map's list. The cast narrows the stored id
// to the 16 bits of the wire, so a stored 40000 matches a received -25536.
std::shared_ptr<Npc> focusedNpcWithTemplate(int16_t templateId) {
    const auto focus = Char::getOwnCharacter()->npcFocus;
    for (const auto& npc : GameScreen::npcs) {
        if (npc && npc == focus && npc->npcTemplate &&
            static_cast<int16_t>(npc->npcTemplate->npcTemplateId) == templateId)
            return npc;
    }
    return nullptr;
}

void openMenu(const ObjectList<Command>& commands) {
    if (MainCanvas::menu) MainCanvas::menu->open(commands);
}

// Created on first use and kept in MainCanvas, so later calls get the same screen. The cast is
// needed because the shared field has a more general type.
std::shared_ptr<LoginScreen> loginScreen() {
    if (!MainCanvas::loginScreen) MainCanvas::loginScreen = std::make_shared<LoginScreen>();
    return std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
}

// Two lines make the pair, one line pairs with the empty text, other counts give no captions.
std::vector<std::string> captionPair(const std::string& caption) {
    // "A\nB" gives {A, B}, "A" gives {A, ""}, and "A\nB\nC" gives an empty list. The padding must
    // come before the size check, or single lines would be dropped too.
    auto parts = GameMath::split(caption, "\n", 0);
    if (parts.size() == 1) parts.emplace_back();
    if (parts.size() != 2) parts.clear();
    return parts;
}

}  // namespace

void NpcTalkMessages::onCommand32(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t templateId = reader.readShort();
    auto npc = focusedNpcWithTemplate(templateId);
    std::string speech;
    std::vector<std::string> options;
    if (npc) {
        speech = reader.readUTF();
        options = readOptions(reader);
    } else {
        npc = temporarySpeaker(templateId, -100, 100);
        speech = reader.readUTF();
        options = readOptions(reader);
        readGuardedAvatar(reader, *npc);
    }
    GameScreen::getInstance()->openNpcMenu(options, npc);
    NpcTextBubble::show(speech, kTalkTimeout, npc);
}

void NpcTalkMessages::onCommand38(const MessagePtr& message) {
    WaitInfo::hide();
    ByteReader& reader = *message->reader;
    const int16_t templateId = reader.readShort();
    const std::string text = GameMath::filterText(reader.readUTF());
    // Unlike command 32, the NPC need not be focused: one found by its template id is enough.
    auto npc = GameScreen::findNpcByTemplateId(templateId);
    if (!npc) {
        // Its id is the template id already, so template 5 keeps the guide's id 5.
        npc = temporarySpeaker(templateId, 0, 0);
        readGuardedAvatar(reader, *npc);
    }
    NpcTextBubble::showTalk(text, kTalkTimeout, npc);
    if (MainCanvas::panel) MainCanvas::panel->hide();
}

void NpcTalkMessages::onCommand33(const MessagePtr& message) {
    WaitInfo::hide();
    MainCanvas::clearKeyHold();
    MainCanvas::clearKeyPressed();
    ObjectList<Command> commands;
    try {
        // No count is sent, so the loop ends only when a read fails; the texts read before that
        // are kept.
        for (;;) commands.add(canvasCommand(message->reader->readUTF(), 88822));
    } catch (const ReadError&) {
        // The texts run to the end of the message.
    }
    const auto focus = Char::getOwnCharacter()->npcFocus;
    // Without a focused NPC no menu opens, and the texts just read are discarded.
    if (!focus) return;
    if (focus->npcTemplate) {
        for (const auto& row : focus->npcTemplate->menu) {
            if (row.empty()) continue;
            // The template's rows follow the server's texts. A row's first string is the caption
            // and a copy of the whole row is the payload: {Shop, Buy, Sell} shows "Shop" and
            // carries all three.
            commands.add(canvasCommand(row.front(), 88820, std::make_shared<std::vector<std::string>>(row)));
        }
    }
    openMenu(commands);
}

void NpcTalkMessages::onCommand57(const MessagePtr& message) {
    ObjectList<Command> commands;
    commands.add(canvasCommand(message->reader->readUTF(), 88817));
    openMenu(commands);
}

void NpcTalkMessages::onCommand27(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    reader.readUTF();  // the title is not shown
    const int32_t count = reader.readByte();
    ObjectList<Command> commands;
    for (int32_t i = 0; i < count; ++i) {
        // Read in its own statement because C++ does not fix the order in which call arguments are
        // evaluated; the caption must leave the reader before the short.
        const std::string caption = reader.readUTF();
        commands.add(canvasCommand(caption, 88819, std::make_shared<int32_t>(reader.readShort())));
    }
    if (MainCanvas::menu) MainCanvas::menu->openFromServer(commands);
}

void NpcTalkMessages::onCommand7(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t kind = reader.readByte();
    const int16_t id = reader.readShort();
    const std::string text = reader.readUTF();
    // The wire order is kind, id, text, while confirmSale takes the id last.
    if (MainCanvas::panel) MainCanvas::panel->confirmSale(kind, text, id);
}

void NpcTalkMessages::onCommand88(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const std::string text = reader.readUTF();
    const int16_t id = reader.readShort();
    if (!MainCanvas::inputPopup) return;
    // The id travels as the payload of the accept command, so it is at hand when the player
    // confirms the text.
    MainCanvas::inputPopup->show(
        text, canvasCommand(TextTable::acceptCaption, 88818, std::make_shared<int32_t>(id)),
        TextField::TYPE_ANY);
}

void NpcTalkMessages::onCommand1(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    // False is followed by a text to show; true carries nothing more and starts a login.
    if (!reader.readBool()) {
        MainCanvas::startOKDialog(reader.readUTF());
        return;
    }
    const auto login = loginScreen();
    login->guestLogin = false;
    // The record is kept per server: selected server 2 gives the key "userAo2". It and guestLogin
    // are set before doLogin runs.
    RecordStore::saveString("userAo" + std::to_string(ServerSelectScreen::selectedServer), "");
    MainCanvas::endDialog();
    login->doLogin();
}

void NpcTalkMessages::onCommand44(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t charId = reader.readInt();
    const std::string text = reader.readUTF();
    const auto me = Char::getOwnCharacter();
    // My own id is compared first, and the map is searched only for others. A speaker found
    // nowhere is skipped.
    const auto speaker = charId == me->id ? me : GameScreen::findCharInMap(charId);
    if (speaker) speaker->addChatBubble(text);
}

void NpcTalkMessages::onCommand92(const MessagePtr& message) {
    // The null test comes first, so that two null screens do not count as a match.
    if (MainCanvas::currentScreen && MainCanvas::currentScreen == GameScreen::instance)
        MainCanvas::endDialog();
    ByteReader& reader = *message->reader;
    const std::string name = reader.readUTF();
    const std::string text = GameMath::filterText(reader.readUTF());
    CharPtr speaker;
    bool plain = false;
    // The sender's fields are on the wire only after a non-empty name. The Char made here is not
    // added to the map; it just carries name and looks to the chat bar. Without a name the text
    // goes to the info bar.
    if (!name.empty()) {
        speaker = std::make_shared<Char>();
        speaker->id = reader.readInt();
        speaker->head = reader.readShort();
        speaker->headIcon = reader.readShort();
        speaker->body = reader.readShort();
        speaker->bag = reader.readShort();
        speaker->leg = reader.readShort();
        plain = reader.readByte() == 0;
        speaker->name = name;
    }
    WaitInfo::hide();
    if (!speaker) {
        GameScreen::infoBar->addInfo(text, 0);
        return;
    }
    GameScreen::chatBar->addChatLine(text, speaker, plain);
    const auto& panel = MainCanvas::panel;
    // An open panel of kind 8 has its message list set up again after the new line was added.
    if (panel && panel->isShow && panel->kind == 8) panel->initMessageList();
}

void NpcTalkMessages::onCommand94(const MessagePtr& message) {
    GameScreen::infoBar->addInfo(message->reader->readUTF(), 0);
}

void NpcTalkMessages::onCommand50(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t count = reader.readByte();
    // The message replaces the whole list; notifications from before are not merged.
    TabPanel::notifications.clear();
    for (int32_t i = 0; i < count; ++i) {
        auto entry = std::make_shared<FlaggedEntry>();
        entry->id = reader.readShort();
        entry->title = reader.readUTF();
        entry->text = reader.readUTF();
        // The read mark is stored locally under the bare id: notification 12 looks up record "12",
        // and -1 there means unread.
        entry->isRead = RecordStore::loadInt(std::to_string(entry->id)) != -1;
        TabPanel::notifications.add(entry);
    }
}

void NpcTalkMessages::onCommand69(const MessagePtr& message) {
    SoundEffects::isDeleteAccountShown = message->reader->readByte() != 0;
}

void NpcTalkMessages::onCommand112(const MessagePtr& message) {
    // This read consumes the kind byte, so the chosen handler starts at the field after it. Other
    // kinds are ignored.
    switch (message->reader->readByte()) {
        case 0:
            onCommand112Kind0(message);
            break;
        case 1:
            onCommand112Kind1(message);
            break;
        default:
            break;
    }
}

void NpcTalkMessages::onCommand112Kind0(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    TabPanel::intrinsicIcon = reader.readShort();
    TabPanel::intrinsicText = reader.readUTF();
}

void NpcTalkMessages::onCommand112Kind1(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const auto me = Char::getOwnCharacter();
    const auto& panel = MainCanvas::panel;
    // Clamped before the cast, since -1 as a size_t would be an enormous size for the assigns
    // below.
    const size_t tabCount = static_cast<size_t>(std::max<int32_t>(reader.readByte(), 0));
    me->intrinsicTexts.assign(tabCount, {});
    me->intrinsicIds.assign(tabCount, {});
    // Without a panel the captions go to this throwaway, so the reads stay the same and my
    // character still gets the texts and ids.
    TabPanel::TabCaptions unshown;
    TabPanel::TabCaptions& tabs = panel ? panel->intrinsicTabs : unshown;
    tabs.assign(tabCount, {});
    for (size_t tab = 0; tab < tabCount; ++tab) {
        tabs[tab] = captionPair(reader.readUTF());
        const size_t rowCount = static_cast<size_t>(std::max<int32_t>(reader.readByte(), 0));
        auto& texts = me->intrinsicTexts[tab];
        auto& ids = me->intrinsicIds[tab];
        // Texts and ids are sized together before filling, so index row means the same entry in
        // both even if the message breaks off; the rest stay blank and 0.
        texts.assign(rowCount, "");
        ids.assign(rowCount, 0);
        for (size_t row = 0; row < rowCount; ++row) {
            ids[row] = reader.readShort();
            texts[row] = reader.readUTF();
        }
    }
    if (!panel) return;
    // The tab names are copied once all captions are read, and before the panel is told to show
    // them.
    panel->kindTabNames.at(TabPanel::PANEL_INTRINSIC) = tabs;
    panel->showIntrinsics();
    panel->show();
}
