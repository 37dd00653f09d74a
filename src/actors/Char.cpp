#include "actors/Char.h"

#include <mutex>

namespace {
// Assistant threads ask for my character too.
std::mutex ownCharMutex;
CharPtr ownChar;
}  // namespace

CharPtr Char::getOwnCharacter() {
    std::lock_guard<std::mutex> lock(ownCharMutex);
    if (!ownChar) {
        ownChar = std::make_shared<Char>();
        ownChar->isMe = true;
    }
    return ownChar;
}

void Char::clearOwnCharacter() {
    std::lock_guard<std::mutex> lock(ownCharMutex);
    ownChar.reset();
}
