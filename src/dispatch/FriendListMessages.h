#pragma once
#include <memory>

#include "dispatch/MessagePtr.h"

class ByteReader;
class CharacterNote;

// Friend, enemy and top lists.
class FriendListMessages {
  public:
    // Enemies.
    static void onCommandMinus99(const MessagePtr& message);
    // A top list.
    static void onCommandMinus96(const MessagePtr& message);
    // Friends: the whole list, a removal, an online state.
    static void onCommandMinus80(const MessagePtr& message);

  private:
    static void readFriends(ByteReader& reader);
    static void removeFriend(ByteReader& reader);
    static void setFriendOnline(ByteReader& reader);
    static std::shared_ptr<CharacterNote> readEnemy(ByteReader& reader);
};
