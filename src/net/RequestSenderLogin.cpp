// Requests of the connection, login, account and data-version family.
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "foundation/ScreenMetrics.h"
#include "foundation/SysUtil.h"
#include "net/ClientInfo.h"
#include "net/RequestSender.h"

// Shared by both client info requests, which differ only in the client type they pass and the
// route they post on. The fields have no tags, so their order and widths are the format.
RequestSender::MessagePtr RequestSender::clientInfoMessage(int32_t clientType) {
    auto m = newNotLoginMessage(2);
    MessageWriter& w = *m->writer;
    w.writeByte(clientType);
    w.writeByte(DrawContext::zoomLevel);
    // This fixed zero holds its place between the zoom level and the canvas size; without it every
    // later field would move by one byte.
    w.writeByte(0);
    w.writeInt(ScreenMetrics::canvasW);
    w.writeInt(ScreenMetrics::canvasH);
    w.writeByte(ClientInfo::isQwerty ? 1 : 0);
    w.writeByte(ClientInfo::isTouch ? 1 : 0);
    // The platform callback is optional; without it the text starts with the separator. Platform
    // "x" with version "1.2" gives "x|1.2".
    const std::string platform = ClientInfo::platformInfo ? ClientInfo::platformInfo() : std::string();
    w.writeUTF(platform + "|" + ClientInfo::version);
    return m;
}

void RequestSender::sendClientInfo() {
    post(Route::main, [&] {
        // A stored -1 leaves the current type alone. Any other value overwrites the static field,
        // so it also holds for later readers of that field.
        const int32_t stored = RecordStore::loadInt("clienttype");
        if (stored != -1) ClientInfo::typeClient = stored;
        return clientInfoMessage(ClientInfo::typeClient);
    });
}

// Reads the same stored key as sendClientInfo but keeps the result in SysUtil::clientType, so each
// route has its own copy of the type.
void RequestSender::sendClientInfoSecond() {
    post(Route::second, [&] {
        const int32_t stored = RecordStore::loadInt("clienttype");
        if (stored != -1) SysUtil::clientType = stored;
        return clientInfoMessage(SysUtil::clientType);
    });
}

void RequestSender::login(const std::string& user, const std::string& password, const std::string& version,
                          int32_t kind) {
    post(Route::main, [&] {
        auto m = newNotLoginMessage(0);
        m->writer->writeUTF(user);
        m->writer->writeUTF(password);
        m->writer->writeUTF(version);
        m->writer->writeByte(kind);
        return m;
    });
}

// The guestPassword and version parameters take no part in the message.
void RequestSender::registerAccount(const std::string& user, const std::string& password,
                                    const std::optional<std::string>& guestUser,
                                    const std::optional<std::string>& /*guestPassword*/,
                                    const std::string& /*version*/) {
    post(Route::main, [&] {
        auto m = newNotLoginMessage(1);
        m->writer->writeUTF(user);
        m->writer->writeUTF(password);
        // A missing guest name and an empty one are treated alike: the body ends after user and
        // password. Otherwise the guest name and a fixed constant follow.
        if (guestUser && !guestUser->empty()) {
            m->writer->writeUTF(*guestUser);
            m->writer->writeUTF(kGuestTakeoverPassword);
        }
        return m;
    });
}

void RequestSender::login2(const std::string& text) {
    post(Route::main, [&] {
        auto m = message(-101);
        m->writer->writeUTF(text);
        m->writer->writeByte(1);
        return m;
    });
}

// The message is built outside post, so that the catch here, and not post, deals with a failing
// field.
void RequestSender::createCharacter(const std::string& name, int32_t classIndex, int32_t lookId) {
    // Sent even when a field fails part-way: the fields written before the failure go out.
    MessagePtr m;
    try {
        // The assignment comes before the writes, so m still holds the message if a later write
        // throws.
        m = message(-28);
        m->writer->writeByte(2);
        m->writer->writeUTF(name);
        m->writer->writeByte(classIndex);
        m->writer->writeByte(lookId);
    } catch (const std::exception&) {
    }
    // m is null only when creating the message itself failed.
    if (!m) return;
    post(Route::main, [&] { return m; });
}

void RequestSender::sendForm42(const std::string& t1, const std::string& t2, const std::string& t3,
                               const std::string& t4, const std::string& t5, const std::string& t6,
                               const std::string& t7, const std::string& t8, const std::string& t9) {
    post(Route::main, [&] {
        auto m = message(42);
        // Looping over pointers avoids copying the nine strings, and the list order is the order
        // on the wire.
        for (const std::string* t : {&t1, &t2, &t3, &t4, &t5, &t6, &t7, &t8, &t9}) m->writer->writeUTF(*t);
        return m;
    });
}

void RequestSender::request38() {
    postEmpty(-38);
}

// Nothing is sent while no device text is set.
void RequestSender::sendDeviceText() {
    if (!SysUtil::deviceText) return;
    postText(126, *SysUtil::deviceText);
}

// Same message as sendDeviceText, but posted on the chooser route.
void RequestSender::sendDeviceTextSecond() {
    if (!SysUtil::deviceText) return;
    post(Route::chooser, [&] {
        auto m = message(126);
        m->writer->writeUTF(*SysUtil::deviceText);
        return m;
    });
}

void RequestSender::sendTimeMarkA() {
    postEmpty(-120);
    // The time is taken once postEmpty has returned, so time spent inside that call does not count
    // towards the interval measured from here. The -121 mark has its own field, so the two do not
    // overwrite each other.
    lastEcho120Time = SysUtil::nowMillis();
}

void RequestSender::sendTimeMarkB() {
    postEmpty(-121);
    lastEcho121Time = SysUtil::nowMillis();
}

// Only kind 1 has more than the kind byte. Missing data ends the body after the id, while present
// but empty data adds a length of 0, so the two cases differ on the wire.
void RequestSender::sendServerData(int32_t kind, int32_t id, const std::optional<std::vector<int8_t>>& data) {
    post(Route::main, [&] {
        auto m = message(-110);
        m->writer->writeByte(kind);
        if (kind == 1) {
            m->writer->writeInt(id);
            if (data) {
                // The length goes into two bytes, so the size is checked before it is narrowed.
                checkFits(data->size(), kMaxShortCount, "server data");
                m->writer->writeShort(static_cast<int32_t>(data->size()));
                m->writer->write(*data, 0, static_cast<int32_t>(data->size()));
            }
        }
        return m;
    });
}

void RequestSender::request87() {
    postEmpty(-87, Route::chooser);
}

void RequestSender::sendNotMap6() {
    post(Route::chooser, [] { return newNotMapMessage(6); });
}

void RequestSender::sendNotMap7() {
    post(Route::chooser, [] { return newNotMapMessage(7); });
}

void RequestSender::sendNotMap8() {
    post(Route::chooser, [] { return newNotMapMessage(8); });
}

// Goes out on the main route, as sendNotMap10 does, while 6, 7 and 8 use the chooser route.
void RequestSender::sendNotMap13() {
    post(Route::main, [] { return newNotMapMessage(13); });
}

void RequestSender::sendNotMap10(int32_t mapId) {
    post(Route::main, [&] {
        auto m = newNotMapMessage(10);
        m->writer->writeByte(mapId);
        return m;
    });
}

void RequestSender::requestLevelCaptions(int32_t value) {
    postByte(-41, value);
}

void RequestSender::request69() {
    postEmpty(69);
}
