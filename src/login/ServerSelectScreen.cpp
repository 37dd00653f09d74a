/*
 * Keeps the list of game servers and runs the menu from which a player starts a game, changes
 * account or server, or downloads the data pack. A list comes from text or from a stored record,
 * is read completely into temporary entries, and then replaces the shared parallel vectors that
 * selectedServer indexes. Menu entries and buttons are commands whose action numbers return
 * through the listener to perform. Two flags, resourcesReady and resourcesChecked, decide whether
 * input and painting deal with the menu or the download prompt; showMenu and reset set them up.
 */
#include "login/ServerSelectScreen.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "app/CommandMenu.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DataWriter.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "foundation/ResourceDataReader.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/CommandListScreen.h"
#include "login/LoginScreen.h"
#include "login/ScreenListener.h"
#include "login/SplashScreen.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "platform/Log.h"
#include "play/GameScreen.h"

namespace {
constexpr const char* kListRecord = "VLlink2";

// Text of nothing but whitespace gives an empty string; the early return also keeps npos out of
// the substr arithmetic.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Keeps empty parts and returns at least one part: "a,,b" gives three, and an empty text gives one
// empty part. Callers can therefore take back() of the result.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A signed decimal that must fit [min, max]; throws otherwise.
int32_t parseNumber(const std::string& text, int32_t min, int32_t max) {
    size_t used = 0;
    // std::stoi stops at the first character that is no digit, so the consumed length is compared
    // with the trimmed length: "12x" uses 2 of 3 characters and is refused. Text without digits,
    // or beyond int, makes stoi itself throw.
    const int32_t value = std::stoi(trim(text), &used);
    if (used != trim(text).size() || value < min || value > max) throw std::invalid_argument("bad number");
    return value;
}

// Holds one server while a list is being read, so that a failure halfway leaves the shared vectors
// untouched. The port is kept as a signed 16-bit value: 40000 is stored as -25536, and portAt
// turns it back.
struct Entry {
    std::string name, host;
    int16_t port;
    int8_t language;
};
}  // namespace

namespace {
// The largest value of a signed byte, matching the count byte of the stored record.
constexpr int32_t kMaxServers = 127;
constexpr int32_t kLanguageCount = 3;
constexpr size_t kPlayCaptionLimit = 24;

bool isLanguage(int32_t code) {
    return code >= 0 && code < kLanguageCount;
}

// Gives an empty name when the selection lies outside the list, so captions can be built before a
// server is chosen.
std::string selectedServerName() {
    const int32_t i = ServerSelectScreen::selectedServer;
    if (i < 0 || i >= static_cast<int32_t>(ServerSelectScreen::serverNames.size())) return "";
    return ServerSelectScreen::serverNames.at(static_cast<size_t>(i));
}

// The key contains the selected index, for example "userAo3", so guest accounts are kept per
// server. Whatever was derived from this record is stale once selectedServer changes.
std::string guestRecordKey() {
    return "userAo" + std::to_string(ServerSelectScreen::selectedServer);
}

// A missing record and one stored empty count alike.
bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// "ResVersion" holds a positive number once the data pack is stored; anything else counts as missing.
bool isResourceVersionStored() {
    const auto text = RecordStore::loadString("ResVersion");
    if (!hasText(text)) return false;
    try {
        // The full int range leaves parseNumber to check the syntax; zero and negative numbers
        // then fail the comparison.
        return parseNumber(*text, INT32_MIN, INT32_MAX) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Reuses the current login screen or makes one, and brings it to the front. After showMenu has
// dropped the old screen, the next call here starts with a fresh one.
std::shared_ptr<LoginScreen> shownLoginScreen() {
    auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    if (!login) {
        login = std::make_shared<LoginScreen>();
        MainCanvas::loginScreen = login;
    }
    login->switchToMe();
    return login;
}

// The play caption names the stored account, cut so it fits the button.
std::string playCaption(const std::optional<std::string>& account, bool hasGuest) {
    if (!hasText(account)) return hasGuest ? TextTable::continuePlayText : TextTable::newGameText;
    const std::string caption = TextTable::playAccountText + ": " + *account;
    // Counts code points rather than bytes, so an accented letter is not cut in half. A caption of
    // 23 passes unchanged; one of 24 is cut to 23 and gets the dots, 26 in all.
    if (CodePoints::count(caption) < kPlayCaptionLimit) return caption;
    return CodePoints::cut(caption, 0, kPlayCaptionLimit - 1) + "...";
}
}  // namespace

// Going through uint16_t undoes the signed storage: -25536 becomes 40000 again. An index outside
// the list throws.
int32_t ServerSelectScreen::portAt(int32_t index) {
    return static_cast<uint16_t>(serverPorts.at(index));
}

// The four vectors and the language counts describe the same servers and must be emptied together.
void ServerSelectScreen::clearList() {
    serverNames.clear();
    serverHosts.clear();
    serverPorts.clear();
    serverLanguages.clear();
    languageCounts.fill(0);
}

// Position i in all four vectors is one server, so a server is added here with one push to each. A
// language outside 0 to 2 is stored but not counted.
void ServerSelectScreen::addServer(const std::string& name, const std::string& host, int16_t port,
                                   int8_t language) {
    serverNames.push_back(name);
    serverHosts.push_back(host);
    serverPorts.push_back(port);
    serverLanguages.push_back(language);
    if (isLanguage(language)) languageCounts.at(language) += 1;
}

// Reads comma-separated servers, each as name:host:port:language, followed by the list language
// and the default index. "A:h1:7000:0,B:h2:7001:1,0,1" has four tokens: two servers, list language
// 0 and default server 1. Parts after a server's fourth are ignored.
void ServerSelectScreen::parseServerList(const std::string& text) {
    std::vector<Entry> entries;
    int8_t listLanguage = 0;
    int8_t defaultIndex = 0;
    try {
        const auto tokens = split(trim(text), ',');
        // At least one server, and no more than the record's one-byte count holds.
        if (tokens.size() < 3 || tokens.size() - 2 > kMaxServers) return;
        // The last two tokens are not servers. The size test above makes the subtraction below
        // valid and ensures one pass at least.
        for (size_t i = 0; i + 2 < tokens.size(); ++i) {
            const auto fields = split(trim(tokens[i]), ':');
            // One short entry rejects the whole list, since dropping it would shift the indexes
            // that the default server refers to.
            if (fields.size() < 4) return;
            entries.push_back({fields[0], fields[1], static_cast<int16_t>(parseNumber(fields[2], 1, 65535)),
                               static_cast<int8_t>(parseNumber(fields[3], 0, kLanguageCount - 1))});
        }
        listLanguage = static_cast<int8_t>(parseNumber(tokens[tokens.size() - 2], -128, 127));
        defaultIndex = static_cast<int8_t>(parseNumber(tokens.back(), -128, 127));
    } catch (const std::exception&) {
        // A malformed list replaces nothing.
        return;
    }
    // Shared state changes from here on, when nothing in the text is left to parse.
    TextTable::setLanguage(listLanguage);
    clearList();
    for (const auto& e : entries) addServer(e.name, e.host, e.port, e.language);
    retryFlags.assign(2, false);
    defaultServer = defaultIndex;
    // Closed before the choice, so that the choice's own error dialog stays open.
    MainCanvas::endDialog();
    saveServerList();
}

// Stores the list and then has a server chosen. The two steps have separate try blocks, so a
// failed write still leads on to the choice.
void ServerSelectScreen::saveServerList() {
    try {
        // The record's count is one byte.
        if (serverNames.size() > kMaxServers) throw std::length_error("too many servers");
        DataWriter writer;
        // The order of writes is the record's format: list language, count, then name, host, port
        // and language per server, and the default index last. loadServerList reads in the same
        // order, so both must change together.
        writer.writeByte(TextTable::language);
        writer.writeByte(static_cast<int32_t>(serverNames.size()));
        for (size_t i = 0; i < serverNames.size(); ++i) {
            writer.writeUTF(serverNames[i]);
            writer.writeUTF(serverHosts[i]);
            writer.writeShort(serverPorts[i]);
            writer.writeByte(serverLanguages[i]);
        }
        writer.writeByte(defaultServer);
        if (const auto bytes = writer.toByteArray()) RecordStore::saveBytes(kListRecord, *bytes);
        writer.close();
    } catch (const std::exception& e) {
        // An unwritable data folder must not keep the player from playing: the list in memory serves.
        platform::Log::error("cannot store the server list in " + RecordStore::getDataPath() + ": " +
                             e.what());
    }
    try {
        SplashScreen::selectServer();
    } catch (const std::exception&) {
        // No server chosen.
    }
}

// Restores the list from the record, or falls back to builtInList. The fallback goes through
// parseServerList, which also saves the list and chooses a server; hence the return right after
// it.
void ServerSelectScreen::loadServerList() {
    const auto bytes = RecordStore::loadBytes(kListRecord);
    int8_t language = 0;
    int8_t defaultIndex = 0;
    std::vector<Entry> entries;
    try {
        if (!bytes) throw std::runtime_error("no stored list");
        ResourceDataReader reader(*bytes);
        language = reader.readByte();
        const int32_t count = reader.readByte();
        // Catches a negative count as well as zero, either of which would otherwise skip the loop
        // and yield an empty list.
        if (count < 1) throw std::runtime_error("empty list");
        for (int32_t i = 0; i < count; ++i) {
            Entry e;
            e.name = reader.readUTF();
            e.host = reader.readUTF();
            e.port = reader.readShort();
            e.language = reader.readByte();
            // A single language outside 0 to 2 discards the whole record and leads to the built-in
            // list.
            if (!isLanguage(e.language)) throw std::runtime_error("bad language");
            entries.push_back(std::move(e));
        }
        defaultIndex = reader.readByte();
        reader.close();
    } catch (const std::exception&) {
        // A missing or unreadable record must not keep the client from connecting.
        parseServerList(builtInList);
        return;
    }
    TextTable::setLanguage(language);
    clearList();
    for (const auto& e : entries) addServer(e.name, e.host, e.port, e.language);
    defaultServer = defaultIndex;
    SplashScreen::selectServer();
}

// Sets the text that loadServerList falls back to, without parsing it. Region 1 has one list for
// all client types, region 2 has two forms depending on clientType, and other regions take what
// AutoAssistant loads.
void ServerSelectScreen::chooseBuiltInList(int8_t region) {
    const bool byAddress = SysUtil::clientType == 1;
    if (region == 1) {
        builtInList = kEnglishServerList;
    } else if (region == 2) {
        builtInList = byAddress ? kIndonesianServerListByAddress : kIndonesianServerList;
    } else {
        builtInList = AutoAssistant::loadExtraServer();
    }
}

// Creates the screen on first use and shares it through MainCanvas. The constructor must not call
// this: the pointer is still empty while it runs, so the call would build another screen without
// end.
std::shared_ptr<ServerSelectScreen> ServerSelectScreen::instance() {
    if (!MainCanvas::serverSelectScreen)
        MainCanvas::serverSelectScreen = std::make_shared<ServerSelectScreen>();
    return MainCanvas::serverSelectScreen;
}

// The listener is made before the body runs because buildMenu and newCommand hand it to the
// commands they create.
ServerSelectScreen::ServerSelectScreen() : listener(std::make_shared<ScreenListener>(this)) {
    buildMenu();
    GameScreen::loadCamera(true, -1, -1);
    GameScreen::cmx = 100;
    GameScreen::cmy = 200;
    hotlineCommand = newCommand("Gọi hotline", 13);
    hotlineCommand->x = MainCanvas::w - 75;
    hotlineCommand->y = 8;
    chooseBuiltInList(SysUtil::serverListKind);
}

ServerSelectScreen::~ServerSelectScreen() {
    listener->detach();
}

// The action number alone tells these commands apart, which is why perform ignores its second
// argument.
CommandPtr ServerSelectScreen::newCommand(const std::string& caption, int32_t action) const {
    return std::make_shared<Command>(caption, listener, action, nullptr);
}

// Rebuilds the menu from the stored account and the guest record of the selected server, so it has
// to run again when one of these changes. The focus returns to the first entry.
void ServerSelectScreen::buildMenu() {
    const auto account = RecordStore::loadString("acc");
    const bool hasGuest = RecordStore::loadString(guestRecordKey()).has_value();
    hasAccount = hasText(account) || hasGuest ? 1 : 0;
    startMenu.clear();
    menuFocus = 0;
    startMenu.push_back(newCommand(playCaption(account, hasGuest), 3));
    // Without a stored account or guest, the first entry already reads as a new game, so this one
    // is left out.
    if (hasAccount == 1) startMenu.push_back(newCommand(TextTable::newGameText, 10100));
    startMenu.push_back(newCommand(TextTable::changeAccountText, 7));
    // The caption stays empty here; showMenu finds the entry by its action 17 and fills in the
    // server name.
    startMenu.push_back(newCommand("", 17));
    startMenu.push_back(newCommand(TextTable::optionText, 8));
    const auto count = static_cast<int32_t>(startMenu.size());
    for (int32_t i = 0; i < count; ++i) {
        Command& c = *startMenu.at(static_cast<size_t>(i));
        c.setWide();
        c.x = MainCanvas::w / 2 - c.halfWidth;
        // Centres the column with entries 30 apart. With height 320 and five entries the first is
        // at 160 - 75 + 28 = 113 and the last at 233.
        c.y = MainCanvas::h / 2 - count * 15 + 28 + i * 30;
    }
}

void ServerSelectScreen::switchToMe() {
    MainCanvas::connect();
    showMenu();
}

// Shows the menu as switchToMe does, but without connecting.
void ServerSelectScreen::checkResVersion() {
    instance()->showMenu();
}

void ServerSelectScreen::showMenu() {
    GameScreen::cmx = 0;
    GameScreen::cmy = 0;
    buildMenu();
    MainCanvas::loginScreen.reset();
    // This raises resourcesReady but does not lower it; reset does that. resourcesChecked is set
    // either way, which ends the download prompt.
    if (isResourceVersionStored()) {
        resourcesReady = true;
        MainCanvas::loadBackground(0);
    }
    resourcesChecked = true;
    const std::string serverCaption = TextTable::serverText + ": " + selectedServerName();
    for (const auto& c : startMenu) {
        if (c->action == 17) c->caption = serverCaption;
        if (c->action == 7) c->caption = TextTable::changeAccountText;
        if (c->action == 8) c->caption = TextTable::optionText;
    }
    // The centre key repeats the first entry's action, in step with the focus that buildMenu set
    // to 0. moveMenuFocus keeps the two matched later.
    center = newCommand("", startMenu.front()->action);
    SysUtil::clearPendingFlag();
    ScreenBase::switchToMe();
}

// Returns to the download prompt, also when a running download is cancelled through action 4. The
// centre key then gets action 2, so pressing it starts the download again.
void ServerSelectScreen::showStart() {
    const auto screen = instance();
    isStartMenu = false;
    filesReceived = 0;
    downloadPercent = 0;
    downloadCancelled = true;
    screen->reset();
    downloading = false;
    if (downloadCommand) downloadCommand->isFocused = true;
    screen->center = screen->newCommand("", 2);
}

void ServerSelectScreen::reset() {
    GameScreen::cmx = 0;
    GameScreen::cmy = 0;
    buildMenu();
    // With both flags false, paint shows the download prompt instead of the menu.
    resourcesReady = resourcesChecked = downloading = false;
    downloadPercent = filesReceived = 0;
    downloadCommand = newCommand(TextTable::downloadCaption, 2);
    downloadCommand->isFocused = true;
    downloadCommand->x = MainCanvas::w / 2 - cmdW / 2;
    // The second bound keeps the button on low canvases: height 320 gives min(205, 294) = 205,
    // height 120 gives min(105, 94) = 94.
    downloadCommand->y = std::min(MainCanvas::h / 2 + 45, MainCanvas::h - 26);
    ScreenBase::switchToMe();
}

// Until this has run there is no clear-data command, and both the key handling and the label in
// paint skip it. The caption is empty because paint draws the text itself.
void ServerSelectScreen::layout() {
    const auto screen = instance();
    clearDataCommand = screen->newCommand("", 14);
    clearDataCommand->x = MainCanvas::w - 78;
    clearDataCommand->y = MainCanvas::h - 26;
}

void ServerSelectScreen::updateCommand() {
    if (clearDataCommand && clearDataCommand->isPressed()) clearDataCommand->perform();
}

// Moves the connection to the selected server. The old session is closed and host and port are set
// before connect, which comes last.
void ServerSelectScreen::applyServer() {
    dialogCloseTicks = 30;
    MainCanvas::startCancelDialog(TextTable::pleaseWaitText);
    GameSession& session = GameSession::getInstance();
    if (session.isConnected()) session.close();
    // With no valid selection the wait dialog is already open; the countdown in update closes it.
    if (selectedServer < 0 || selectedServer >= static_cast<int32_t>(serverHosts.size())) return;
    const auto i = static_cast<size_t>(selectedServer);
    GameApp::host = serverHosts.at(i);
    GameApp::port = portAt(selectedServer);
    if (i < serverLanguages.size() && serverLanguages[i] != TextTable::language)
        TextTable::setLanguage(serverLanguages[i]);
    LoginScreen::serverName = serverNames.at(i);
    // The guest record and the menu texts depend on the server and language just set.
    buildMenu();
    MainCanvas::connect();
}

void ServerSelectScreen::update() {
    if (autoLoginPending) {
        autoLoginTicks += 1;
        // Automatic login takes 100 ticks: the server is applied at 50, and the login follows at
        // 100. The dialog opened at 50 counts down from 30 within the same update, so it closes at
        // tick 79, ahead of the login.
        if (autoLoginTicks == 50) applyServer();
        if (autoLoginTicks >= 100) {
            autoLoginPending = false;
            autoLoginTicks = 0;
            auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
            if (!login) {
                login = std::make_shared<LoginScreen>();
                MainCanvas::loginScreen = login;
            }
            login->doLogin();
            RequestSender::getInstance().request38();
        }
    }
    // The first test stops the counter at 0, so the dialog is ended once per countdown.
    if (dialogCloseTicks > 0 && --dialogCloseTicks == 0) MainCanvas::endDialog();
    for (size_t i = 0; i < startMenu.size(); ++i)
        startMenu[i]->isFocused = static_cast<int32_t>(i) == menuFocus;
    GameScreen::cmx += 1;
    // Removes the button once the check or the download is over without the pack being ready; its
    // users test the pointer for this reason.
    if (!resourcesReady && (resourcesChecked || downloadPercent == 100)) downloadCommand.reset();
    ScreenBase::update();
}

void ServerSelectScreen::updateKey() {
    updateCommand();
    if (hotlineCommand->isPressed()) hotlineCommand->perform();
    // Without the data pack, the menu entries take no presses and the focus does not move.
    if (!resourcesReady) {
        if (downloadCommand && downloadCommand->isPressed()) downloadCommand->perform();
        ScreenBase::updateKey();
        return;
    }
    moveMenuFocus();
    const auto entries = startMenu;  // an entry may rebuild the menu
    for (const auto& c : entries) {
        if (c->isPressed()) c->perform();
    }
    // The hit tests cleared the marks; the focused entry is painted as focused, as a held one is.
    for (size_t i = 0; i < startMenu.size(); ++i) {
        Command& c = *startMenu[i];
        c.isFocused = c.isFocused || static_cast<int32_t>(i) == menuFocus;
    }
    ScreenBase::updateKey();
}

void ServerSelectScreen::moveMenuFocus() {
    auto& keys = MainCanvas::isKeyPressed;
    const size_t up = Main::isPC ? 21 : 2, down = Main::isPC ? 22 : 8;
    const auto n = static_cast<int32_t>(startMenu.size());
    if (n == 0 || (!keys.at(up) && !keys.at(down))) return;
    // Adding n - 1 moves up without a negative remainder: from 0 of 5 entries, 4 % 5 lands on the
    // last. Down wins if both keys are set. The empty menu was ruled out above, as % 0 would be
    // undefined.
    menuFocus = (menuFocus + (keys.at(down) ? 1 : n - 1)) % n;
    // Clearing the keys makes one press move the focus one step.
    keys.at(up) = keys.at(down) = false;
    center = newCommand("", startMenu.at(static_cast<size_t>(menuFocus))->action);
}

// Receives the action numbers given out by newCommand in this class. Several belong in pairs: 2
// starts a download and 4 cancels it, 9 and 10 choose the graphics level, and 15 and 16 answer the
// question that 14 asks.
void ServerSelectScreen::perform(int32_t action, std::shared_ptr<void>) {
    switch (action) {
        case 2:
            startDownload();
            break;
        case 3:
            play();
            break;
        case 4:
            showStart();
            break;
        case 7:
            shownLoginScreen();
            break;
        case 8:
            openOptions();
            break;
        case 9:
        case 10:
            RecordStore::saveInt("lowGraphic", action == 9 ? 1 : 0);
            MainCanvas::startOKDialogAction(TextTable::restartToUpdateText, 8885, nullptr);
            break;
        case 13:
            // The hotline button does nothing while a download is running.
            if (downloading && !resourcesReady) break;
            if (SysUtil::clientType == 4) SysUtil::openWebSite();
            break;
        case 14:
            MainCanvas::startYesNoDialog(TextTable::clearDataQuestionText,
                                         newCommand(TextTable::yesCaption, 15),
                                         newCommand(TextTable::noCaption, 16));
            break;
        case 15:
            RecordStore::clearAll();
            MainCanvas::startOKDialogAction(TextTable::restartToUpdateText, 8885, nullptr);
            break;
        case 16:
            WaitInfo::hide();
            MainCanvas::currentDialog = nullptr;
            break;
        case 17:
            if (!MainCanvas::commandListScreen)
                MainCanvas::commandListScreen = std::make_shared<CommandListScreen>();
            MainCanvas::commandListScreen->switchToMe();
            break;
        case 10100:
            playAsNewGuest();
            break;
        default:
            break;
    }
}

void ServerSelectScreen::play() {
    const auto login = shownLoginScreen();
    // Reads the records again instead of relying on hasAccount, which dates from the last
    // buildMenu.
    if (hasText(RecordStore::loadString("acc")) || hasText(RecordStore::loadString(guestRecordKey()))) {
        login->doLogin();
    } else {
        MainCanvas::connect();
        // An empty name asks the server for a new guest account.
        RequestSender::getInstance().login2("");
        if (GameSession::getInstance().isConnected()) {
            MainCanvas::beginLoading();
        } else {
            MainCanvas::startOKDialog(TextTable::connectFailText);
        }
    }
    LoginScreen::serverName = selectedServerName();
}

// Asks for a new guest even when an account is stored, using the same empty name as play.
void ServerSelectScreen::playAsNewGuest() {
    shownLoginScreen();
    MainCanvas::connect();
    RequestSender::getInstance().login2("");
    MainCanvas::beginLoading();
    LoginScreen::serverName = selectedServerName();
}

void ServerSelectScreen::openOptions() {
    if (!MainCanvas::menu) return;
    ObjectList<Command> options;
    options.add(newCommand(TextTable::lowGraphicsText, 9));
    options.add(newCommand(TextTable::highGraphicsText, 10));
    MainCanvas::menu->open(options);
    // The index follows the order of the two add calls: a stored 1 marks the low entry at 0, and
    // any other value marks the high one at 1.
    MainCanvas::menu->selected = RecordStore::loadInt("lowGraphic") == 1 ? 0 : 1;
}

// Turns the download button and the centre key into cancel, both with action 4.
void ServerSelectScreen::startDownload() {
    downloadCancelled = false;
    downloadCommand = newCommand(TextTable::cancelDownloadCaption, 4);
    downloadCommand->x = MainCanvas::w / 2 - cmdW / 2;
    downloadCommand->y = MainCanvas::h / 2 + 65;
    right.reset();
    center = newCommand("", 4);
    // A download in progress is not requested twice. showStart clears the flag, so starting after
    // a cancel sends a new request.
    if (downloading) return;
    RequestSender::getInstance().requestResource(1, std::nullopt);
    downloading = true;
}

void ServerSelectScreen::paint(DrawContext& g) {
    if (resourcesReady) {
        MainCanvas::paintBackground(g);
    } else {
        g.setColor(0x000000);
        g.fillRect(0, 0, MainCanvas::w, MainCanvas::h);
    }
    if (const auto& font = BitmapFont::tahoma_7_white) {
        font->drawString(g, "v" + GameApp::version + "(" + std::to_string(DrawContext::zoomLevel) + ")",
                         MainCanvas::w - 2, 17, BitmapFont::ALIGN_RIGHT);
        font->drawString(g, webAddress, MainCanvas::w - 2, 2, BitmapFont::ALIGN_RIGHT);
        if (clearDataCommand)
            font->drawString(g, TextTable::clearDataText, MainCanvas::w - 2, MainCanvas::h - 15,
                             BitmapFont::ALIGN_RIGHT);
    }
    // A dialog hides both views. When the check is done but the pack is not ready, neither is
    // drawn.
    if (!MainCanvas::currentDialog) {
        if (resourcesReady) {
            paintStartMenu(g);
        } else if (!resourcesChecked) {
            paintDownload(g);
        }
    }
    ScreenBase::paint(g);
}

void ServerSelectScreen::paintStartMenu(DrawContext& g) {
    const auto count = static_cast<int32_t>(startMenu.size());
    if (LoginScreen::logo)
        g.drawImage(LoginScreen::logo, MainCanvas::w / 2, std::max(25, MainCanvas::h / 2 - count * 15 - 15),
                    DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    for (const auto& c : startMenu) c->paint(g);
    const auto server =
        std::find_if(startMenu.begin(), startMenu.end(), [](const CommandPtr& c) { return c->action == 17; });
    if (server == startMenu.end() || !GameScreen::statusPicture) return;
    const Command& entry = **server;
    // The caption's font as an unfocused entry draws it.
    const auto& entryFont = BitmapFont::tahoma_7b_brown;
    const int32_t captionWidth = entryFont ? entryFont->getWidth(entry.caption) : 0;
    // Puts the status icon 10 left of the centred caption: canvas 240 and caption 100 give 70 - 10
    // = 60.
    const int32_t x = (MainCanvas::w - captionWidth) / 2 - 10;
    const int32_t state = connectionState;
    if (state == -1) {
        // Blinks while the state is -1: the icon shows on ticks 11 to 19 of every 20. Other states
        // pick a 7-pixel row of the picture, state 1 starting at 7.
        if (MainCanvas::gameTick % 20 > 10)
            g.drawRegion(GameScreen::statusPicture, 0, 14, 7, 7, 0, x, entry.y + 10, 0);
    } else {
        g.drawRegion(GameScreen::statusPicture, 0, state * 7, 7, 7, 0, x, entry.y + 9, 0);
    }
}

// The play screen's HP bar pictures: the lost-HP one as the frame, the HP one as the fill.
void ServerSelectScreen::paintDownloadBar(DrawContext& g, int32_t x, int32_t y) {
    constexpr int32_t kWidth = 100;
    const auto& frame = GameScreen::hpLostPicture;
    const auto& fill = GameScreen::hpBarPicture;
    GameScreen::paintStretchedBar(frame, frame, frame, x, y, kWidth, kWidth, g);
    // The fill is painted over the frame. Clamping keeps it within the frame: 37 percent gives 37
    // pixels, and a value above 100 gives the full width.
    GameScreen::paintStretchedBar(fill, fill, fill, x, y, kWidth, kWidth * std::clamp(downloadPercent, 0, 100) / 100, g);
    // The bar leaves the play screen's clip; this screen paints over the whole canvas.
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
}

// Before the start it shows the prompt and the download button; while downloading, the cancel
// button, the percentage and the bar, which starts at cx - 50 to centre its width of 100.
void ServerSelectScreen::paintDownload(DrawContext& g) {
    const int32_t cx = MainCanvas::w / 2, cy = MainCanvas::h / 2;
    if (LoginScreen::logo)
        g.drawImage(LoginScreen::logo, cx, cy - 32,
                    DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    const auto& font = BitmapFont::tahoma_7b_white;
    if (downloading) {
        if (downloadCommand) downloadCommand->paint(g);
        if (font)
            font->drawString(g, TextTable::downloadingText + std::to_string(downloadPercent) + "%", cx,
                             cy + 24, BitmapFont::ALIGN_CENTER);
        paintDownloadBar(g, cx - 50, cy + 45);
    } else {
        if (font) font->drawString(g, TextTable::downloadDataText, cx, cy + 24, BitmapFont::ALIGN_CENTER);
        if (downloadCommand) downloadCommand->paint(g);
    }
}

// Picks the logo and web address for a language; codes 1 and 2 share a logo. Unknown codes leave
// both unchanged. The cases cover the same codes as isLanguage, so a further language needs both
// extended.
void ServerSelectScreen::onLanguageSet(int8_t code) {
    switch (code) {
        case 0:
            LoginScreen::logo = MainCanvas::loadImage("/mainImage/logo1.png");
            webAddress = TextTable::kVietnameseWebAddress;
            break;
        case 1:
            LoginScreen::logo = MainCanvas::loadImage("/mainImage/logo1E.png");
            webAddress = TextTable::kEnglishWebAddress;
            break;
        case 2:
            LoginScreen::logo = MainCanvas::loadImage("/mainImage/logo1E.png");
            webAddress = TextTable::kIndonesianWebAddress;
            break;
        default:
            break;
    }
}
