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
    cancelCaption = "Cancel";
    acceptCaption = "Accept";
    chatPlayerCaption = "Chat player";
    notEnoughText = "Not enough";
    goldText = "gold";
    gemText = "gem";
    selectClanIconText = "Select clan's icon";
    sentMessageText = "Sent message, please wait for confirmed message.";
    notDeliveredText = "Message can not be delivered. Please check your account and restart game.";
    messageDeliveredText = "Message delivered";
    cannotSendText = "Can not send message";
    predictedSentText = "Congratulation, you have just send predicted message successfully.";
    sendFailedText = "Message sending failed.";
    passwordLengthText = "Password must be 6 characters length.";
    passwordNumberText = "Enter number for private password only.";
    enterPasswordText = "Enter private password";
    cancelProtectionText = "Do you want to cancel account protection function ?";
    mainTabCaptions = {{"Quest", ""}, {"Inven-", "tory"}, {"Skill", ""}, {"Func-", "tion"}};
    mainTabCaptionsClan = {{"Quest", ""}, {"Inven-", "tory"}, {"Skill", ""}, {"Clan", ""}, {"Func-", "tion"}};
    clanLeaderText = "Clan Leader";
    clanCoLeaderText = "Clan coleader";
    memberText = "Member";
}
