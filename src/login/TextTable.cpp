/*
 * Makes a language current together with what depends on it: the login logo, the interface texts
 * and the web address drawn on the server screen.
 */
#include "login/TextTable.h"

#include "app/MainCanvas.h"
#include "login/EnglishTexts.h"
#include "login/IndonesianTexts.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "login/VietnameseTexts.h"

void TextTable::setLanguage(int8_t code) {
    // Set before the switch, so a code outside 0 to 2 is recorded too, while logo, texts and
    // address stay as they were.
    language = code;
    switch (code) {
        case 0:
            LoginScreen::logo = MainCanvas::loadImage("/mainImage/logo1.png");
            VietnameseTexts::fill();
            ServerSelectScreen::webAddress = kVietnameseWebAddress;
            break;
        case 1:
            LoginScreen::logo = MainCanvas::loadImage("/mainImage/logo1E.png");
            EnglishTexts::fill();
            ServerSelectScreen::webAddress = kEnglishWebAddress;
            break;
        case 2:
            LoginScreen::logo = MainCanvas::loadImage("/mainImage/logo1E.png");
            IndonesianTexts::fill();
            ServerSelectScreen::webAddress = kIndonesianWebAddress;
            break;
        default:
            break;
    }
}
