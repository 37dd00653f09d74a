#include "net/RequestSender.h"

#include <exception>

#include "actors/Char.h"
#include "net/GameSession.h"
#include "net/NetMessage.h"

RequestSender::RequestSender() : session(&GameSession::getInstance()) {}

RequestSender& RequestSender::getInstance() {
    static RequestSender instance;
    return instance;
}

void RequestSender::send(const std::shared_ptr<NetMessage>& message) {
    try {
        if (session) session->sendMessage(message);
    } catch (const std::exception&) {
        // A failed request is dropped; the caller carries on.
    }
}

void RequestSender::requestIcon(int32_t iconId) {
    auto m = std::make_shared<NetMessage>(int8_t{-67});
    m->writer->writeInt(iconId);
    send(m);
}

void RequestSender::requestImageByName(const std::string& name) {
    auto m = std::make_shared<NetMessage>(int8_t{66});
    m->writer->writeUTF(name);
    send(m);
}

void RequestSender::sendImageSources(const std::vector<std::string>& sources) {
    auto m = std::make_shared<NetMessage>(int8_t{-111});
    m->writer->writeShort(static_cast<int32_t>(sources.size()));
    for (const std::string& name : sources) m->writer->writeUTF(name);
    send(m);
}

void RequestSender::sendByte127(int32_t kind, int32_t value) {
    auto m = std::make_shared<NetMessage>(int8_t{-127});
    m->writer->writeByte(kind);
    if (value != 0) m->writer->writeByte(value);
    send(m);
}

void RequestSender::sendAction46(int32_t action, int32_t value, const std::string& text) {
    auto m = std::make_shared<NetMessage>(int8_t{-46});
    m->writer->writeByte(action);
    if (action == 2 || action == 4) {
        m->writer->writeByte(value);
        m->writer->writeUTF(text);
    }
    send(m);
}

void RequestSender::sendCharMove() {
    auto me = Char::getOwnCharacter();
    if (Char::exitRequested) return;
    auto m = std::make_shared<NetMessage>(int8_t{-7});
    m->writer->writeByte(0);
    m->writer->writeShort(me->cx);
    m->writer->writeShort(me->cy);
    send(m);
}

void RequestSender::requestMapExit() {
    send(std::make_shared<NetMessage>(int8_t{-23}));
}

void RequestSender::requestMapExitAlt() {
    send(std::make_shared<NetMessage>(int8_t{-33}));
}
