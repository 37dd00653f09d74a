// Requests of the chat, friend, enemy and clan family.
#include "net/RequestSender.h"

void RequestSender::sendMapChat(const std::string& text) {
    // The return type is spelled out because nullptr and the message pointer would otherwise be
    // deduced as different types. The chat callback sees the text first, and the message is built
    // only if it is unset or returns false.
    post(Route::main, [&]() -> MessagePtr {
        // The assistant's typed commands are handled here and never reach the map.
        if (onChatCommand && onChatCommand(text)) return nullptr;
        auto m = message(44);
        m->writer->writeUTF(text);
        return m;
    });
}

void RequestSender::sendPrivateChat(const std::string& text, int32_t charId) {
    post(Route::main, [&] {
        auto m = message(-72);
        m->writer->writeInt(charId);
        m->writer->writeUTF(text);
        return m;
    });
}

void RequestSender::sendText71(const std::string& text) {
    postText(-71, text);
}

// Type 0 carries the text and type 2 the id. Any other type sends the type byte alone, so text and
// id are never both in one message.
void RequestSender::sendClanChannel(int32_t type, const std::string& text, int32_t id) {
    post(Route::main, [&] {
        auto m = message(-51);
        m->writer->writeByte(type);
        if (type == 0) m->writer->writeUTF(text);
        if (type == 2) m->writer->writeInt(id);
        return m;
    });
}

void RequestSender::answerClanMessage(int32_t messageId) {
    postInt(-54, messageId);
}

void RequestSender::answerClanMessageChoice(int32_t messageId, int32_t choice) {
    post(Route::main, [&] {
        auto m = message(-49);
        m->writer->writeInt(messageId);
        m->writer->writeByte(choice);
        return m;
    });
}

// Actions 1 and 2 send the last two numbers and ignore charId; action 0 sends only charId. Other
// actions are a single byte.
void RequestSender::sendClanAction(int32_t action, int32_t charId, int32_t a, int32_t b) {
    post(Route::main, [&] {
        auto m = message(-57);
        m->writer->writeByte(action);
        if (action == 1 || action == 2) {
            m->writer->writeInt(a);
            m->writer->writeInt(b);
        } else if (action == 0) {
            m->writer->writeInt(charId);
        }
        return m;
    });
}

void RequestSender::searchClan(const std::string& text) {
    postText(-47, text);
}

void RequestSender::requestClanMembers(int32_t clanId) {
    postInt(-50, clanId);
}

// Value and text belong to actions 2 and 4 only and are dropped for the others: action 1 sends one
// byte whatever is passed.
void RequestSender::sendAction46(int32_t action, int32_t value, const std::string& text) {
    post(Route::main, [&] {
        auto m = message(-46);
        m->writer->writeByte(action);
        if (action == 2 || action == 4) {
            m->writer->writeByte(value);
            m->writer->writeUTF(text);
        }
        return m;
    });
}

void RequestSender::request55() {
    postEmpty(-55);
}

// Here the id itself decides whether it is sent: -1 leaves it out, whatever the action.
void RequestSender::requestFriend(int32_t action, int32_t charId) {
    post(Route::main, [&] {
        auto m = message(-80);
        m->writer->writeByte(action);
        if (charId != -1) m->writer->writeInt(charId);
        return m;
    });
}

// Here the action decides, not the id: requestEnemy(0, 5) drops the 5, where requestFriend(0, 5)
// would write it. With action 1 or 2 even an id of -1 is written.
void RequestSender::requestEnemy(int32_t action, int32_t charId) {
    post(Route::main, [&] {
        auto m = message(-99);
        m->writer->writeByte(action);
        if (action == 1 || action == 2) m->writer->writeInt(charId);
        return m;
    });
}
