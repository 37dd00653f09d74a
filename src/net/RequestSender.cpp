/*
 * Builds outgoing messages and routes each to the main or the second session. The post helpers
 * wrap the building in a lambda; post runs it, then deliver checks for a refused field and asks
 * sessionFor for the target. Exceptions derived from std::exception, thrown on the way, end in
 * post, which drops the message and returns false.
 */
#include "net/RequestSender.h"

#include <stdexcept>
#include <string>

#include "net/GameSession.h"
#include "net/SecondSession.h"
#include "platform/Log.h"

RequestSender& RequestSender::getInstance() {
    static RequestSender instance;
    return instance;
}

RequestSender::RequestSender() : session(&GameSession::getInstance()), secondSession(gameSecondSession()) {}

RequestSender::SecondRoute RequestSender::gameSecondSession() {
    // The state is asked through functions at each send, so the choice follows the connection as
    // it changes.
    return {&SecondSession::getInstance(), [] { return SecondSession::getInstance().isConnected(); },
            [] { return SecondSession::getInstance().isConnecting(); }};
}

RequestSender::MessagePtr RequestSender::message(int32_t command) {
    return std::make_shared<NetMessage>(command);
}

RequestSender::MessagePtr RequestSender::newSubCommandMessage(int32_t sub) {
    auto m = message(-30);
    m->writer->writeByte(sub);
    return m;
}

RequestSender::MessagePtr RequestSender::newNotLoginMessage(int32_t sub) {
    auto m = message(-29);
    m->writer->writeByte(sub);
    return m;
}

RequestSender::MessagePtr RequestSender::newNotMapMessage(int32_t sub) {
    auto m = message(-28);
    m->writer->writeByte(sub);
    return m;
}

void RequestSender::checkFits(size_t count, size_t max, const char* what) {
    // The limit itself passes: with a maximum of 255, a count of 256 throws, where a single byte
    // would have carried 0.
    if (count <= max) return;
    // A wrapped count would desynchronise the server's reader: refuse the whole message instead.
    const std::string line =
        std::string(what) + " of " + std::to_string(count) + " is too long for its field";
    platform::Log::error(line);
    throw std::length_error(line);
}

ISession& RequestSender::sessionFor(Route route) {
    // The choice stays in a local and leaves the session member untouched, so requests on other
    // threads are not redirected.
    ISession* target = session;
    if (route == Route::second) {
        target = secondSession.session;
    } else if (route == Route::chooser || route == Route::chooserWithFallback) {
        const SecondRoute& second = secondSession;
        // The function objects are tested before they are called, since calling an empty
        // std::function throws. A second session that is still connecting does not count as
        // usable, and the main one serves instead.
        if (second.session && second.isConnected && second.isConnecting && second.isConnected() &&
            !second.isConnecting()) {
            target = second.session;
        } else if (route == Route::chooserWithFallback) {
            isMainSessionFallback = true;
        }
    }
    // Reached with a null main session, or with Route::second and no second session, which has no
    // fallback to the main one.
    if (!target) throw std::logic_error("no session to send through");
    return *target;
}

bool RequestSender::deliver(const MessagePtr& message, Route route) {
    // The writer has already logged the field it refused.
    if (message->isRefused()) return false;
    sessionFor(route).sendMessage(message);
    return true;
}

void RequestSender::postEmpty(int32_t command, Route route) {
    // Capturing by reference is sound here and in the helpers below because post calls the lambda
    // before it returns.
    post(route, [&] { return message(command); });
}

void RequestSender::postByte(int32_t command, int32_t value) {
    post(Route::main, [&] {
        auto m = message(command);
        m->writer->writeByte(value);
        return m;
    });
}

void RequestSender::postShort(int32_t command, int32_t value) {
    post(Route::main, [&] {
        auto m = message(command);
        m->writer->writeShort(value);
        return m;
    });
}

void RequestSender::postInt(int32_t command, int32_t value) {
    post(Route::main, [&] {
        auto m = message(command);
        m->writer->writeInt(value);
        return m;
    });
}

void RequestSender::postText(int32_t command, const std::string& text) {
    post(Route::main, [&] {
        auto m = message(command);
        m->writer->writeUTF(text);
        return m;
    });
}

void RequestSender::postNotMapInt(int32_t sub, int32_t value) {
    post(Route::main, [&] {
        // The message already holds the sub byte, so the value follows it in the payload.
        auto m = newNotMapMessage(sub);
        m->writer->writeInt(value);
        return m;
    });
}
