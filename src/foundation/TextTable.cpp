/*
 * Stores the language code and calls the optional hook before the matching pack overwrites the
 * texts; a code other than 0, 1 or 2 changes no text.
 */
#include "foundation/TextTable.h"

#include "foundation/EnglishTexts.h"
#include "foundation/IndonesianTexts.h"
#include "foundation/VietnameseTexts.h"

void TextTable::setLanguage(int8_t code) {
    language = code;
    if (onLanguageSet) onLanguageSet(code);
    switch (code) {
        case 0:
            VietnameseTexts::fill();
            break;
        case 1:
            EnglishTexts::fill();
            break;
        case 2:
            IndonesianTexts::fill();
            break;
        default:
            break;
    }
}
