#include "login/TextTable.h"

void TextTable::setLanguage(int8_t value) {
    language = value;
    millionText = "mil";
    milliardText = "bil";
    chatCaption = "Chat";
    okCaption = "OK";
    closeCaption = "Close";
    yesCaption = "Yes";
    noCaption = "No";
    pleaseWaitText = "Please wait";
    connectFailText = "Connect fail, please try again";
    acceptHintY = "Press Y to accept (";
    acceptHintHash = "Press # to accept (";
    restartText = "Error! please restart game.";
    lostConnectionText = "Lost connection ";
    clearDataText = "Clear data";
}
