#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "app/ScreenBase.h"
#include "foundation/TextTable.h"
#include "net/GameSession.h"

class ScreenListener;

// The server list and the start screen: the download prompt without data, the start menu with it. The
// main session writes the connection indicator from its own threads, hence atomic; the rest is main-thread
// state.
class ServerSelectScreen : public ScreenBase, public ActionListener {
  public:
    // -1 connecting (drawn blinking), 0 closed, 2 connected; the main session keeps it.
    static inline std::atomic<int32_t>& connectionState = GameSession::connectionState;

    // The parsed server list: parallel lists, grouped by language 0, 1, 2 in that order.
    static inline std::vector<std::string> serverNames, serverHosts;
    // Ports in their stored 16-bit form; portAt gives the TCP port.
    static inline std::vector<int16_t> serverPorts;
    static inline std::vector<int8_t> serverLanguages;
    static inline std::array<int32_t, 3> languageCounts{};
    // The server to choose on first start; -1 for a random server of the current language.
    static inline int8_t defaultServer = 0;
    static inline int32_t selectedServer = 0;
    // The start-up fallback's marks for servers 0 and 2; empty until a list was parsed.
    static inline std::vector<bool> retryFlags;
    // Without a stored list this one is used: a local server, so a server on this machine works as it is.
    static constexpr const char* kLocalServerList = "Local:127.0.0.1:14445:1,1,0";
    static constexpr const char* kEnglishServerList = "Global:game.example.com:14445:1,1,0";
    static constexpr const char* kIndonesianServerList = "Indonesia:id.example.com:14446:2,2,0";
    static constexpr const char* kIndonesianServerListByAddress = "Indonesia:192.0.2.10:14446:2,2,0";
    static inline std::string builtInList = kLocalServerList;
    // Drawn at the top right; set with the language.
    static inline std::string webAddress = TextTable::kVietnameseWebAddress;
    // A language's logo and web address, set as the text table takes the language.
    static void onLanguageSet(int8_t code);

    // Start-menu and wait flags the canvas reads and writes.
    static inline bool isStartMenu = false;
    static inline bool isWaiting = false;
    // The data pack: present, checked, being downloaded, and the download's progress.
    static inline bool resourcesReady = false, resourcesChecked = false, downloading = false;
    // While set, the resource-download messages are ignored.
    static inline bool downloadCancelled = false;
    static inline int32_t filesExpected = 0, filesReceived = 0, downloadPercent = 0;
    // The text shown while the pack downloads.
    static inline std::string statusText;
    static inline CommandPtr downloadCommand;
    // Set by the server's server switch: the server is applied after 50 ticks, the login follows at 100.
    static inline bool autoLoginPending = false;
    static inline int32_t autoLoginTicks = 0;
    // Ticks left before the "please wait" dialog of a server change closes.
    static inline int32_t dialogCloseTicks = 0;
    static inline CommandPtr clearDataCommand;

    // 1 when an account or a guest account of the selected server is stored.
    int32_t hasAccount = 0;
    std::vector<CommandPtr> startMenu;
    // The start menu's entry that the up and down keys have chosen; fire runs it.
    int32_t menuFocus = 0;
    CommandPtr hotlineCommand;

    ServerSelectScreen();
    ~ServerSelectScreen() override;

    // Replaces the list from a list text ("name:host:port:language,...,listLanguage,default"), sets the
    // language, stores the list and chooses the server. A malformed text changes nothing.
    static void parseServerList(const std::string& text);
    // Reads the stored list, or parses the built-in one when none (or an unreadable one) is stored; then
    // chooses the server.
    static void loadServerList();
    // Stores the list as the record "VLlink2" and chooses the server.
    static void saveServerList();
    static void chooseBuiltInList(int8_t region);
    static void clearList();
    // The port of a server as a TCP port: the stored 16 bits read unsigned, so ports above 32767 work.
    static int32_t portAt(int32_t index);

    // The download face: creates the screen when needed and offers the download.
    static void showStart();
    // Shows the start menu again once the data has arrived, without connecting.
    static void checkResVersion();
    // Creates the screen when needed and its clear-data command.
    static void layout();
    // The clear-data command's touch test; the splash screen runs it too.
    static void updateCommand();

    // Switches to the server at selectedServer: address, language, menu, a new connection.
    void applyServer();
    void reset();
    void buildMenu();

    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void switchToMe() override;
    void perform(int32_t action, std::shared_ptr<void> p) override;

  private:
    static void addServer(const std::string& name, const std::string& host, int16_t port, int8_t language);
    static std::shared_ptr<ServerSelectScreen> instance();
    // What switchToMe and checkResVersion share: the menu face when "ResVersion" is stored.
    void showMenu();
    void play();
    void startDownload();
    void playAsNewGuest();
    void openOptions();
    void paintStartMenu(DrawContext& g);
    void moveMenuFocus();
    void paintDownload(DrawContext& g);
    static void paintDownloadBar(DrawContext& g, int32_t x, int32_t y);
    CommandPtr newCommand(const std::string& caption, int32_t action) const;
    std::shared_ptr<ScreenListener> listener;
};
