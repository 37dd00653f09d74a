#pragma once
#include <cstdint>
#include <memory>
#include <string>

class PanelMessage;

// The clan remote control: while linked, once a second, obeys the newest plain clan-chat line of
// another member (move to the writer, to a map or a zone; answer my power, potential or bosses).
class ChatRemoteControl {
  public:
    static inline bool isLinked = false;
    static inline int64_t lastRunMs = 0;
    // The entry whose question was answered last: each question gets one answer per entry.
    static inline std::shared_ptr<PanelMessage> answeredEntry;

    static void update();
    // The first line of the newest plain entry not written by my character; empty when none.
    static std::string getCommandText();
    // The sender id of that entry; -1 when none.
    static int32_t getCommandSender();
    // The names of the map's bosses (not starting with "Đ"), each followed by " - ".
    static std::string listBossesInZone();

  private:
    static std::shared_ptr<PanelMessage> commandEntry();
    static void obeyMove(const std::string& text, int32_t sender);
    // The answer to my name and " sm", " tn" or " cb"; empty for any other text.
    static std::string answerFor(const std::string& text);
};
