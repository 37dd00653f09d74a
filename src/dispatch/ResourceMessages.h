#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "dispatch/MessagePtr.h"

class ByteReader;

// The resource pack download, the game data update, the icon and decoration picture versions, single
// icons and effect pictures, back item and clan image sets, and the tile type tables.
class ResourceMessages {
  public:
    static void onCommandMinus93(const MessagePtr& message);
    static void onCommandMinus87(const MessagePtr& message);
    static void onCommandMinus82(const MessagePtr& message);
    static void onCommandMinus77(const MessagePtr& message);
    static void onCommandMinus74(const MessagePtr& message);
    static void onCommandMinus67(const MessagePtr& message);
    static void onCommandMinus66(const MessagePtr& message);
    static void onCommandMinus63(const MessagePtr& message);
    static void onCommandMinus62(const MessagePtr& message);

    // The record a downloaded file is stored under: "x", the zoom level and the last part of its path.
    static std::string downloadRecordName(const std::string& path);

  private:
    static void checkResourceVersion(ByteReader& reader);
    static void startDownload(ByteReader& reader);
    static void storeDownloadedFile(ByteReader& reader);
    static void readDownloadedFile(ByteReader& reader);
    static void endDownload(ByteReader& reader);
    // The stored pack version, or none when it is missing, empty, -1 or not a number.
    static std::optional<int32_t> storedResourceVersion();
    static void showStartScreenUnlessLogin();
};
