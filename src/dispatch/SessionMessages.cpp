/*
 * Handles messages that steer the session: logins, replies to the server's requests, image source
 * lists, and the move to another server. Most handlers read a few fields, update static state of
 * the login screens and answer through RequestSender. RecordStore holds what must outlast a
 * message, namely the account, the guest names and the data blocks the server stores on the client
 * and asks for again.
 */
#include "dispatch/SessionMessages.h"

#include <vector>

#include "actors/Char.h"
#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "foundation/ReadError.h"
#include "foundation/RecordStore.h"
#include "foundation/SysUtil.h"
#include "login/LoginScreen.h"
#include "login/RegistrationScreen.h"
#include "login/ServerSelectScreen.h"
#include "net/GameSession.h"
#include "net/ImageSourceList.h"
#include "net/RequestSender.h"

namespace {
constexpr int8_t kStore = 0;
// Serves both as the sub-command that asks for stored bytes and as the kind sent in the reply.
constexpr int8_t kGiveBack = 1;
constexpr int32_t kUnknownId = -1;
constexpr int32_t kGuestLogin = 1;
constexpr int32_t kAccountLogin = 0;
}  // namespace

// Id 12 gives "sd12". Storing and giving back both build their key here, so a changed format would
// no longer find records saved before.
std::string SessionMessages::serverDataKey(int32_t id) {
    return "sd" + std::to_string(id);
}

// Creates the screen on first use. The cast gives null for another type of screen and callers use
// the result unchecked, so MainCanvas::loginScreen must hold a LoginScreen.
std::shared_ptr<LoginScreen> SessionMessages::loginScreen() {
    if (!MainCanvas::loginScreen) MainCanvas::loginScreen = std::make_shared<LoginScreen>();
    return std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
}

void SessionMessages::onCommandMinus121(const MessagePtr& /*message*/) {
    RequestSender::getInstance().sendTimeMarkB();
}

void SessionMessages::onCommandMinus120(const MessagePtr& /*message*/) {
    RequestSender::getInstance().sendTimeMarkA();
}

void SessionMessages::onCommandMinus111(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t count = reader.readShort();
    // The new list replaces the old one entirely. A count of zero or less leaves it empty, and the
    // request and save below still run.
    ImageSourceList::serverList.clear();
    for (int32_t i = 0; i < count; ++i) {
        std::string id = reader.readUTF();
        const int8_t version = reader.readByte();
        ImageSourceList::serverList.add(std::make_shared<ImageSourceList>(std::move(id), version));
    }
    ImageSourceList::requestMissing();
    ImageSourceList::save();
}

void SessionMessages::onCommandMinus110(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t kind = reader.readByte();
    if (kind == kStore) {
        const int32_t id = reader.readInt();
        const int16_t length = reader.readShort();
        // The sign is tested too, because a negative length cast to size_t would ask for an
        // enormous buffer.
        if (length < 0 || length > reader.available()) throw ReadError("server data runs past the message");
        std::vector<int8_t> bytes(static_cast<size_t>(length));
        reader.readFully(bytes);
        RecordStore::saveBytes(serverDataKey(id), bytes);
    } else if (kind == kGiveBack) {
        const int32_t id = reader.readInt();
        const auto bytes = RecordStore::loadBytes(serverDataKey(id));
        // A reply goes out either way. When nothing is stored under the id, it carries -1 and no
        // bytes instead of the id asked for.
        if (bytes)
            RequestSender::getInstance().sendServerData(kGiveBack, id, bytes);
        else
            RequestSender::getInstance().sendServerData(kGiveBack, kUnknownId, std::nullopt);
    }
}

void SessionMessages::onCommandMinus102(const MessagePtr& message) {
    if (message->reader->readByte() != 1) return;
    // Cleared before the account is looked up, so the guest flag is off even when no login
    // follows.
    loginScreen()->guestLogin = false;
    // Without a stored account there is nothing to log in with.
    const auto account = RecordStore::loadString("acc");
    if (!account) return;
    // A missing password is sent as an empty one; only a missing account stops the login.
    const std::string password = RecordStore::loadString("pass").value_or("");
    RequestSender::getInstance().login(*account, password, GameApp::version, kAccountLogin);
}

void SessionMessages::onCommandMinus101(const MessagePtr& message) {
    loginScreen()->guestLogin = true;
    MainCanvas::connect();
    const std::string user = message->reader->readUTF();
    // Kept separately for each server: with server 3 selected the key is "userAo3".
    RecordStore::saveString("userAo" + std::to_string(ServerSelectScreen::selectedServer), user);
    RequestSender& sender = RequestSender::getInstance();
    sender.sendClientInfo();
    sender.login(user, "", GameApp::version, kGuestLogin);
}

void SessionMessages::onCommand42(const MessagePtr& message) {
    MainCanvas::endDialog();
    Char::isLoadingMap = false;
    LoginScreen::isWaiting = false;
    const int8_t haveName = message->reader->readByte();
    if (!MainCanvas::registrationScreen)
        MainCanvas::registrationScreen = std::make_shared<RegistrationScreen>(haveName);
    MainCanvas::registrationScreen->switchToMe();
}

void SessionMessages::onCommand48(const MessagePtr& message) {
    const int8_t index = message->reader->readByte();
    // A server the list does not have would leave the client without one to log in to.
    if (index < 0 || index >= static_cast<int32_t>(ServerSelectScreen::serverHosts.size())) return;
    ServerSelectScreen::selectedServer = index;
    if (!MainCanvas::serverSelectScreen)
        MainCanvas::serverSelectScreen = std::make_shared<ServerSelectScreen>();
    // If the canvas is gone only the screen reset is skipped; the session is still closed and the
    // automatic login still prepared.
    if (const auto canvas = MainCanvas::instance.lock())
        canvas->doResetToLoginScr(MainCanvas::serverSelectScreen);
    GameSession::getInstance().close();
    MainCanvas::endDialog();
    // No login is sent here. The handler only sets the pending flag and starts its tick count from
    // zero.
    ServerSelectScreen::autoLoginPending = true;
    ServerSelectScreen::autoLoginTicks = 0;
}

// The fields are read and dropped, so this message changes no client state.
void SessionMessages::onCommand114(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    reader.readUTF();
    reader.readByte();
    reader.readByte();
}

void SessionMessages::onCommand121(const MessagePtr& message) {
    message->reader->readUTF();
    message->reader->readUTF();
}

void SessionMessages::onCommand122(const MessagePtr& message) {
    LoginScreen::reloginSeconds = message->reader->readShort();
    // Both fields take the same reading of the clock, so the time between them starts at exactly
    // zero.
    LoginScreen::reloginLastTick = LoginScreen::reloginStart = SysUtil::nowMillis();
    MainCanvas::endDialog();
}
