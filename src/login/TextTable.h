#pragma once
#include <string>

// Interface texts. Only the unit words of the short amounts exist yet; the texts work completes the table
// and its language packs fill every entry (all texts are empty before the first fill).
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
};
