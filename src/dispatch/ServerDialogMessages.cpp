/*
 * Turns server messages into dialogs, notices, a destination list, and dragon or captcha effects
 * on the play screen. Each handler that needs data reads its fields in wire order and passes them
 * on to shared objects and static fields of MainCanvas, GameScreen, CaptchaBox and others. The
 * dragon and captcha handlers branch on a leading sub-command byte. Their events span several
 * messages: the first one stores state that a later one relies on to dismiss the dragon or to end
 * the captcha.
 */
#include "dispatch/ServerDialogMessages.h"

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "app/CommandMenu.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/WeakListener.h"
#include "assistant/AutoTravel.h"
#include "foundation/ByteReader.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/ReadError.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "login/CaptchaBox.h"
#include "login/ServerSelectScreen.h"
#include "net/NetMessage.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

namespace {

// Locks a weak reference, so the result is null once the canvas is gone.
std::shared_ptr<ActionListener> canvas() {
    return MainCanvas::instance.lock();
}

// Both parts must match: for a player in map 5, zone 3, the place map 5, zone 2 is not current.
bool isCurrentMap(int32_t mapId, int32_t zoneId) {
    return mapId == TileMap::mapId && zoneId == TileMap::zoneId;
}

struct DragonSummon {
    int16_t mapId = 0, value = 0;
    int32_t zoneId = 0, summonerId = 0;
    int16_t x = 0, y = 0;
    int8_t kind = 0;
};

DragonSummon readDragonSummon(ByteReader& reader) {
    DragonSummon d;
    d.mapId = reader.readShort();
    d.value = reader.readShort();
    // Read unsigned, so the byte 0xC8 gives zone 200 and not -56.
    d.zoneId = reader.readUnsignedByte();
    d.summonerId = reader.readInt();
    // The text still has to be consumed, or x and y would be taken from its bytes.
    reader.readUTF();  // the summoner's name is not shown
    d.x = reader.readShort();
    d.y = reader.readShort();
    d.kind = reader.readByte();
    return d;
}

void summonDragon(const DragonSummon& d) {
    const auto screen = GameScreen::getInstance();
    GameScreen::dragonKindFlag = d.kind == 1;
    screen->dragonX = d.x;
    screen->dragonY = d.y;
    // This test comes before the map test, so the summoner gets the transition wherever the
    // message places the dragon. Others get it, with false, only in the same map and zone.
    // Everyone else has the screen darkened, and that only from zoom level 2 up.
    if (d.summonerId == Char::getOwnCharacter()->id) {
        if (MainCanvas::panel) MainCanvas::panel->hide();
        screen->startDragonTransition(true);
    } else if (isCurrentMap(d.mapId, d.zoneId)) {
        screen->startDragonTransition(false);
    } else if (DrawContext::zoomLevel >= 2) {
        screen->darkenScreen();
    }
    // The place is stored in every branch, because dismissDragon compares it with where the player
    // is at that later moment, which may no longer be where they were at the summons.
    GameScreen::dragonMapId = d.mapId;
    GameScreen::dragonValue = d.value;
    GameScreen::dragonZoneId = d.zoneId;
}

// At the stored place the flash transition is started and the flags are not touched here. Anywhere
// else no transition is played, so the overlay and the kind flag are cleared directly.
void dismissDragon() {
    if (isCurrentMap(GameScreen::dragonMapId, GameScreen::dragonZoneId)) {
        GameScreen::getInstance()->startFlashTransition();
    } else {
        GameScreen::darkOverlay = false;
        GameScreen::dragonKindFlag = false;
    }
}

void startCaptcha(ByteReader& reader) {
    const int32_t length = reader.readUnsignedShort();
    // Checked before the buffer is allocated and before any captcha field is written: a length of
    // 500 with 300 bytes left throws and leaves the earlier state as it was.
    if (length > reader.available()) throw ReadError("captcha picture cut short");
    std::vector<int8_t> png(static_cast<size_t>(length));
    reader.readFully(png);
    GameScreen::captchaPicture = Picture::createImage(png, 0, length);
    GameScreen::captchaText = "-----";
    GameScreen::captchaLetters = reader.readUTF();
    // One zeroed mark for each code point, not each byte, so a letter of several bytes still has a
    // single mark.
    GameScreen::captchaLetterMarks.assign(CodePoints::count(GameScreen::captchaLetters), 0);
    GameScreen::captchaMob = std::make_shared<Mob>();
    // The right command stays empty during the captcha; sub-command 2 of onCommandMinus85 puts
    // savedRightCommand back.
    GameScreen::getInstance()->right = nullptr;
}

}  // namespace

void ServerDialogMessages::onCommandMinus98(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    if (MainCanvas::menu) MainCanvas::menu->close();
    // Only sub-command 0 opens the dialog. For other values the menu is already closed and the
    // remaining bytes stay unread.
    if (reader.readByte() != 0) return;
    const std::string text = reader.readUTF();
    const std::string param = reader.readUTF();
    // The param text travels inside the yes command, so the listener gets it back with the action
    // and nothing has to be remembered here. The no command carries null.
    auto yes = std::make_shared<Command>(TextTable::yesCaption, canvas(), 888397,
                                         std::make_shared<std::string>(param));
    auto no = std::make_shared<Command>(TextTable::noCaption, canvas(), 888396, nullptr);
    MainCanvas::hideKeyboard();
    if (!MainCanvas::messageDialog) return;
    MainCanvas::messageDialog->setInfo(text, std::move(yes), nullptr, std::move(no));
    MainCanvas::messageDialog->show();
}

void ServerDialogMessages::onCommandMinus70(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t avatar = reader.readShort();
    const std::string text = reader.readUTF();
    const int8_t buttons = reader.readByte();
    std::string param, caption;
    // These two texts are read only for the two-button form; otherwise they stay empty and unused.
    if (buttons == 1) {
        param = reader.readUTF();
        caption = reader.readUTF();
    }
    MainCanvas::endDialog();
    // Made here just to carry the avatar into showNotice.
    auto npc = std::make_shared<Npc>(-1, 0, 0, 0, 0, 0);
    npc->avatar = avatar;
    NpcTextBubble::showNotice(text, 100000, npc);
    // The buttons go to whichever notice is open, also one that an earlier message left.
    const auto bubble = NpcTextBubble::notice;
    if (!bubble) return;
    const int32_t y = MainCanvas::h - 35;
    // The bubble owns its commands, so they reach it without keeping it alive.
    const auto listener = std::make_shared<WeakListener>(std::static_pointer_cast<ActionListener>(bubble));
    // Zero gives a single close button, one gives the server's action on the left and close on the
    // right, and other values leave the bubble's commands as they are. On a canvas 320 wide the
    // single button gets x 125, the pair 85 and 171.
    if (buttons == 0) {
        bubble->leftCommand = std::make_shared<Command>(TextTable::closeCaption, listener, 1001, nullptr,
                                                        MainCanvas::w / 2 - 35, y);
    } else if (buttons == 1) {
        bubble->leftCommand = std::make_shared<Command>(
            caption, listener, 1000, std::make_shared<std::string>(param), MainCanvas::w / 2 - 75, y);
        bubble->rightCommand = std::make_shared<Command>(TextTable::closeCaption, listener, 1001, nullptr,
                                                         MainCanvas::w / 2 + 11, y);
    }
}

void ServerDialogMessages::onCommandMinus57(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const std::string text = reader.readUTF();
    const int32_t a = reader.readInt();
    const int32_t b = reader.readInt();
    GameScreen::getInstance()->showYesNoRequest(text, a, b);
}

void ServerDialogMessages::onCommandMinus59(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t type = reader.readByte();
    const int32_t charId = reader.readInt();
    const int32_t kind = reader.readInt();
    const std::string text = reader.readUTF();
    // The type comes first on the wire but is the last argument here.
    GameScreen::getInstance()->showInviteDialog(charId, kind, text, type);
}

void ServerDialogMessages::onCommandMinus91(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const auto& panel = MainCanvas::panel;
    if (!panel) return;
    // A negative count becomes 0, which empties both lists and still opens the panel.
    const size_t count = static_cast<size_t>(std::max<int32_t>(reader.readByte(), 0));
    // Both lists get their full size first, so that one index addresses a name and its info. If a
    // read throws midway, the remaining entries are empty strings.
    panel->mapNames.assign(count, "");
    panel->mapInfos.assign(count, "");
    for (size_t i = 0; i < count; ++i) {
        panel->mapNames[i] = reader.readUTF();
        panel->mapInfos[i] = reader.readUTF();
    }
    panel->showDestinations();
    panel->show();
    AutoTravel::refreshScreen();
}

void ServerDialogMessages::onCommandMinus83(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    switch (reader.readUnsignedByte()) {
        case 0:
            summonDragon(readDragonSummon(reader));
            break;
        case 1:
            dismissDragon();
            break;
        default:
            break;
    }
}

void ServerDialogMessages::onCommandMinus85(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    // Sub-command 0 sets the captcha up, 1 only raises the hold flag, and 2 marks it finished and
    // restores the right command. Other values are ignored.
    switch (reader.readUnsignedByte()) {
        case 0:
            startCaptcha(reader);
            break;
        case 1:
            CaptchaBox::hold = true;
            break;
        case 2:
            CaptchaBox::finished = true;
            GameScreen::getInstance()->right = GameScreen::savedRightCommand;
            break;
        default:
            break;
    }
}

void ServerDialogMessages::onCommandMinus88(const MessagePtr& /*message*/) {
    MainCanvas::endDialog();
    // No screen is created here; without one, the message only closes the dialog.
    if (MainCanvas::serverSelectScreen) MainCanvas::serverSelectScreen->switchToMe();
}

void ServerDialogMessages::onCommandMinus92(const MessagePtr& message) {
    const int8_t type = message->reader->readByte();
    Main::typeClient = type;
    // The wipe has to come before the two saves, or it would delete the values they write.
    RecordStore::clearAll();
    RecordStore::saveInt("clienttype", type);
    RecordStore::saveInt("lastZoomlevel", DrawContext::zoomLevel);
    MainCanvas::startOKDialogAction(TextTable::restartText, 8885, nullptr);
}
