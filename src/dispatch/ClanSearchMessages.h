#pragma once
#include <memory>

#include "dispatch/MessagePtr.h"

class ByteReader;
class ClanImage;

// Clan search results and clan emblems.
class ClanSearchMessages {
  public:
    static void onCommandMinus47(const MessagePtr& message);
    static void onCommandMinus46(const MessagePtr& message);

  private:
    static void readEmblemSets(ByteReader& reader);
    // Keeps one set per id: a repeated id updates the set already listed.
    static void addEmblemSet(const std::shared_ptr<ClanImage>& set);
    static void setMyEmblem(ByteReader& reader);
};
