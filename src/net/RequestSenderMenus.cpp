// Requests of the NPC menu, server form, canvas dialog and panel action family.
#include "net/RequestSender.h"

void RequestSender::openNpcMenu(int32_t npcId) {
    postShort(33, npcId);
}

void RequestSender::confirmMenu(int32_t npcId, int32_t option) {
    post(Route::main, [&] {
        auto m = message(32);
        m->writer->writeShort(npcId);
        m->writer->writeByte(option);
        return m;
    });
}

// The npc id takes one byte here but a short in openNpcMenu and confirmMenu, so the layouts are
// not interchangeable.
void RequestSender::selectMenu(int32_t npcId, int32_t menuId, int32_t optionId) {
    post(Route::main, [&] {
        auto m = message(22);
        m->writer->writeByte(npcId);
        m->writer->writeByte(menuId);
        m->writer->writeByte(optionId);
        return m;
    });
}

// The fields are identified only by position, so the caller's order must be the order the form
// expects. An empty list still sends a message, with a count of 0.
void RequestSender::sendInputForm(const std::vector<std::string>& fields) {
    post(Route::main, [&] {
        auto m = message(-125);
        // The count is a single byte, so a list that is too long has to be caught before the cast.
        checkFits(fields.size(), kMaxByteCount, "form field count");
        m->writer->writeByte(static_cast<int32_t>(fields.size()));
        for (const std::string& field : fields) m->writer->writeUTF(field);
        return m;
    });
}

void RequestSender::sendTwoTexts(const std::string& first, const std::string& second) {
    post(Route::main, [&] {
        auto m = newNotMapMessage(16);
        m->writer->writeUTF(first);
        m->writer->writeUTF(second);
        return m;
    });
}

// The id is written before the text, the reverse of the parameter order.
void RequestSender::sendNotMap18(const std::string& text, int32_t id) {
    post(Route::main, [&] {
        auto m = newNotMapMessage(18);
        m->writer->writeInt(id);
        m->writer->writeUTF(text);
        return m;
    });
}

void RequestSender::sendNotMap37(int32_t number) {
    postNotMapInt(37, number);
}

void RequestSender::sendNotMap39(int32_t number) {
    postNotMapInt(39, number);
}

void RequestSender::sendNotMap41(int32_t number) {
    postNotMapInt(41, number);
}

void RequestSender::sendText53(const std::string& text) {
    postText(53, text);
}

void RequestSender::sendText17(const std::string& text) {
    postText(17, text);
}

void RequestSender::sendInt76(int32_t value) {
    postInt(76, value);
}

void RequestSender::sendInt77(int32_t value) {
    postInt(77, value);
}

// This is the plain command 37, a different message from the one sendNotMap37 sends, which is
// wrapped as a not-map message.
void RequestSender::sendInt37(int32_t value) {
    postInt(37, value);
}

void RequestSender::request50() {
    postEmpty(50);
}

void RequestSender::sendShort27(int32_t value) {
    postShort(27, value);
}

void RequestSender::sendShortText88(int32_t value, const std::string& text) {
    post(Route::main, [&] {
        auto m = message(88);
        m->writer->writeShort(value);
        m->writer->writeUTF(text);
        return m;
    });
}

// Here the text comes first and the number after it, the opposite of sendShortText88.
void RequestSender::sendText96(const std::string& text, int32_t index) {
    post(Route::main, [&] {
        auto m = message(-96);
        m->writer->writeUTF(text);
        m->writer->writeByte(index);
        return m;
    });
}

// Type 0 is sent alone and its value is ignored; for other types the value is written even when it
// is 0.
void RequestSender::requestFlag(int32_t type, int32_t value) {
    post(Route::main, [&] {
        auto m = message(-103);
        m->writer->writeByte(type);
        if (type != 0) m->writer->writeByte(value);
        return m;
    });
}

// A fixed 0 byte precedes the character, which has one byte: 'A' is sent as 0, 65.
void RequestSender::sendCaptchaChar(int32_t c) {
    post(Route::main, [&] {
        auto m = message(-85);
        m->writer->writeByte(0);
        m->writer->writeByte(c);
        return m;
    });
}

// Zero means that there is no value: kind 1 with value 0 sends one byte, and with value 3 it sends
// 1, 3. A reader therefore cannot tell an explicit zero from an absent value.
void RequestSender::sendByte127(int32_t kind, int32_t value) {
    post(Route::main, [&] {
        auto m = message(-127);
        m->writer->writeByte(kind);
        if (value != 0) m->writer->writeByte(value);
        return m;
    });
}

// The body is one zero byte, not empty as in request50.
void RequestSender::request24() {
    postByte(24, 0);
}

void RequestSender::sendByteShort127(int32_t action, int32_t cardId) {
    post(Route::main, [&] {
        // The command is positive 127, while sendByte127 uses -127. The message is constructed
        // directly here instead of through message().
        auto m = std::make_shared<NetMessage>(int8_t{127});
        m->writer->writeByte(action);
        // The marker for no card is -1, so card id 0 is a real value and is written.
        if (cardId != -1) m->writer->writeShort(cardId);
        return m;
    });
}
