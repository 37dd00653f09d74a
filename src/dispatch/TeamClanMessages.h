#pragma once
#include <cstdint>
#include <memory>

#include "dispatch/MessagePtr.h"

class ByteReader;
class PanelMessage;

// Team match, the accessories setting, a worn item's details and the clan message records.
class TeamClanMessages {
  public:
    static void onCommand20(const MessagePtr& message);
    static void onCommand24(const MessagePtr& message);
    static void onCommand90(const MessagePtr& message);
    // Reads one clan message record and files it: at the end for index -1, at the top for 0.
    static void readClanMessages(ByteReader& reader, int32_t index);

  private:
    static void readTeamMatch(ByteReader& reader, int32_t type);
    // Reads what the record's type adds; whether it asks to be moved to the top.
    static bool readClanMessageBody(ByteReader& reader, PanelMessage& entry);
    static void readClanMessage(ByteReader& reader, int32_t index);
    static void readClanChat(ByteReader& reader, PanelMessage& entry);
    // The clan tab is in view, so the notice would only repeat what the player sees.
    static bool isClanTabInView();
};
