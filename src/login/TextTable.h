#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Interface texts. Stub: the entries the shell uses; the texts work completes the table and its three
// language packs (all texts are empty before the first fill).
class TextTable {
  public:
    static inline std::string millionText;
    static inline std::string milliardText;
    // Captions and messages the shell shows.
    static inline std::string chatCaption;
    static inline std::string okCaption;
    static inline std::string closeCaption;
    static inline std::string yesCaption;
    static inline std::string noCaption;
    static inline std::string pleaseWaitText;
    static inline std::string connectFailText;
    static inline std::string acceptHintY;
    static inline std::string acceptHintHash;
    static inline std::string clearCaption;
    static inline std::string selectCaption;
    static inline std::string fillAllFieldsText;
    // Words of the clan message list.
    static inline std::string agoText;
    static inline std::string requestBeanText;
    static inline std::string requestJoinText;
    static inline std::string restartText;
    static inline std::string lostConnectionText;
    static inline std::string clearDataText;
    static inline std::string cancelCaption;
    static inline std::string acceptCaption;
    static inline std::string chatPlayerCaption;
    // The prize game's shortage line: notEnoughText + " " + goldText or gemText.
    static inline std::string notEnoughText;
    static inline std::string goldText;
    static inline std::string gemText;
    static inline std::string selectClanIconText;
    // The canvas's message and private-password prompts.
    static inline std::string sentMessageText;
    static inline std::string notDeliveredText;
    static inline std::string messageDeliveredText;
    static inline std::string cannotSendText;
    static inline std::string predictedSentText;
    static inline std::string sendFailedText;
    static inline std::string passwordLengthText;
    static inline std::string passwordNumberText;
    static inline std::string enterPasswordText;
    static inline std::string cancelProtectionText;

    // The main panel's tab captions: four tabs, and five with the clan tab.
    static inline std::vector<std::vector<std::string>> mainTabCaptions, mainTabCaptionsClan;
    // Clan roles.
    static inline std::string clanLeaderText;
    static inline std::string clanCoLeaderText;
    static inline std::string memberText;

    // 0 Vietnamese, 1 English, 2 Indonesian.
    static inline int8_t language = 0;
    // Stub: makes the language current and fills the shell's entries with the English texts.
    static void setLanguage(int8_t value);
};
