#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScreenBase.h"

// The server selection screen. Stub: the server list and the members the splash screen and the canvas
// use; the login work completes the screen (start menu, download prompt, drawing). The main session
// writes the connection indicator from its own threads, hence atomic; the list is main-thread state.
class ServerSelectScreen : public ScreenBase {
  public:
    // -1 connecting (drawn blinking), 0 closed, 2 connected.
    static inline std::atomic<int32_t> connectionState{0};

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
    static inline std::string builtInList = kLocalServerList;

    // Start-menu and wait flags the canvas reads and writes.
    static inline bool isStartMenu = false;
    static inline bool isWaiting = false;
    static inline bool downloading = false;
    static inline bool resourcesReady = false, resourcesChecked = false;
    // While set, the resource-download messages are ignored.
    static inline bool downloadCancelled = false;
    static inline int32_t filesExpected = 0, filesReceived = 0, downloadPercent = 0;
    // Shown while the resource pack downloads.
    static inline std::string statusText;
    // Offers the download again. Stub: the download face comes with the login work; it only shows the screen.
    void reset() { ScreenBase::switchToMe(); }
    // Stub: the resource-version check comes with the login work.
    static void checkResVersion() {}

    // Replaces the list from a list text ("name:host:port:language,...,listLanguage,default"), sets the
    // language, stores the list and chooses the server. A malformed text leaves the list as it was.
    static void parseServerList(const std::string& text);
    // Reads the stored list, or parses the built-in one when none is stored; then chooses the server.
    static void loadServerList();
    // Stores the list as the record "VLlink2" and chooses the server.
    static void saveServerList();
    // Creates the screen when needed and makes it current (stub: the start menu comes with the login work).
    static void showStart();
    // The clear-data command's touch test (stub: the command comes with the screen's layout).
    static void updateCommand() {}
    static inline CommandPtr clearDataCommand;

    static void clearList();
    // Takes the chosen server's address. Stub: the language switch and the start menu are the login
    // work's.
    void applyServer();
    // Lays the start menu out.
    void layout() {}
    // The port of a server as a TCP port: the stored 16 bits read unsigned, so ports above 32767 work.
    static int32_t portAt(int32_t index);

  private:
    static void addServer(const std::string& name, const std::string& host, int16_t port, int8_t language);
};
