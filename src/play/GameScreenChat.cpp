/*
 * Trims and lower-cases a finished chat line, offers it to the typed-command hook and then sends
 * it to the server. The caption decides whether it goes out as a private line to the last speaker
 * or as map chat.
 */
#include <string>

#include "actors/Char.h"
#include "app/ChatInput.h"
#include "foundation/CodePoints.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"

namespace {

std::string workingText(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return CodePoints::toLower(std::string_view(text).substr(first, last - first + 1));
}

}  // namespace

void GameScreen::onChatText(const std::string& text, const std::string& caption) {
    std::string line = workingText(text);
    // When the hook returns false, the line ends here: nothing is sent and the chat input keeps
    // its shown flag.
    if (onTypedCommand && !onTypedCommand(line)) return;
    ChatInput::getInstance()->isShown = false;
    auto& sender = RequestSender::getInstance();
    if (caption == TextTable::chatPlayerCaption) {
        // A private line, also an emptied command, goes only to the last speaker, never to myself.
        const int32_t speaker = chatBar ? chatBar->speakerId : Char::getOwnCharacter()->id;
        if (speaker != Char::getOwnCharacter()->id) sender.sendPrivateChat(line, speaker);
        return;
    }
    if (!line.empty()) sender.sendMapChat(line);
}
