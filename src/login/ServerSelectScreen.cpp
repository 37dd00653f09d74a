#include "login/ServerSelectScreen.h"

#include <stdexcept>

#include "app/MainCanvas.h"
#include "app/SplashScreen.h"
#include "foundation/GameApp.h"
#include "foundation/DataWriter.h"
#include "foundation/RecordStore.h"
#include "foundation/ResourceDataReader.h"
#include "login/TextTable.h"

namespace {
constexpr const char* kListRecord = "VLlink2";

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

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
    const int32_t value = std::stoi(trim(text), &used);
    if (used != trim(text).size() || value < min || value > max) throw std::invalid_argument("bad number");
    return value;
}

struct Entry {
    std::string name, host;
    int16_t port;
    int8_t language;
};
}  // namespace

int32_t ServerSelectScreen::portAt(int32_t index) {
    return static_cast<uint16_t>(serverPorts.at(index));
}

void ServerSelectScreen::clearList() {
    serverNames.clear();
    serverHosts.clear();
    serverPorts.clear();
    serverLanguages.clear();
    languageCounts.fill(0);
}

void ServerSelectScreen::addServer(const std::string& name, const std::string& host, int16_t port,
                                   int8_t language) {
    serverNames.push_back(name);
    serverHosts.push_back(host);
    serverPorts.push_back(port);
    serverLanguages.push_back(language);
    // A language outside 0..2 belongs to no group.
    if (language >= 0 && language < static_cast<int8_t>(languageCounts.size()))
        languageCounts.at(language) += 1;
}

void ServerSelectScreen::parseServerList(const std::string& text) {
    std::vector<Entry> entries;
    int8_t listLanguage = 0;
    int8_t defaultIndex = 0;
    try {
        const auto tokens = split(trim(text), ',');
        if (tokens.size() < 2) return;
        for (size_t i = 0; i + 2 < tokens.size(); ++i) {
            const auto fields = split(trim(tokens[i]), ':');
            if (fields.size() < 4) return;
            entries.push_back({fields[0], fields[1],
                               static_cast<int16_t>(parseNumber(fields[2], -32768, 65535)),
                               static_cast<int8_t>(parseNumber(fields[3], -128, 127))});
        }
        listLanguage = static_cast<int8_t>(parseNumber(tokens[tokens.size() - 2], -128, 127));
        defaultIndex = static_cast<int8_t>(parseNumber(tokens.back(), -128, 127));
    } catch (const std::exception&) {
        // A malformed list replaces nothing.
        return;
    }
    TextTable::setLanguage(listLanguage);
    clearList();
    for (const auto& e : entries) addServer(e.name, e.host, e.port, e.language);
    retryFlags.assign(2, false);
    defaultServer = defaultIndex;
    // Closed before the choice, so that the choice's own error dialog stays open.
    MainCanvas::endDialog();
    saveServerList();
}

void ServerSelectScreen::saveServerList() {
    try {
        // The record's count is one byte.
        if (serverNames.size() > 127) throw std::length_error("too many servers");
        DataWriter writer;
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
        SplashScreen::selectServer();
    } catch (const std::exception&) {
        // Nothing stored, no server chosen.
    }
}

void ServerSelectScreen::loadServerList() {
    const auto bytes = RecordStore::loadBytes(kListRecord);
    if (!bytes) {
        parseServerList(builtInList);
        return;
    }
    try {
        ResourceDataReader reader(*bytes);
        languageCounts.fill(0);
        TextTable::setLanguage(reader.readByte());
        const int32_t count = reader.readByte();
        clearList();
        for (int32_t i = 0; i < count; ++i) {
            const std::string name = reader.readUTF();
            const std::string host = reader.readUTF();
            const int16_t port = reader.readShort();
            addServer(name, host, port, reader.readByte());
        }
        defaultServer = reader.readByte();
        reader.close();
        SplashScreen::selectServer();
    } catch (const std::exception&) {
        // What was read stays; no server is chosen.
    }
}

void ServerSelectScreen::showStart() {
    if (!MainCanvas::serverSelectScreen)
        MainCanvas::serverSelectScreen = std::make_shared<ServerSelectScreen>();
    isStartMenu = false;
    downloading = false;
    MainCanvas::serverSelectScreen->switchToMe();
}

void ServerSelectScreen::applyServer() {
    if (selectedServer < 0) return;
    const auto i = static_cast<size_t>(selectedServer);
    if (i >= serverHosts.size() || i >= serverPorts.size()) return;
    GameApp::host = serverHosts[i];
    GameApp::port = portAt(selectedServer);
}
