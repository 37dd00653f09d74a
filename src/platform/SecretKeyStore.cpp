#include "platform/SecretKeyStore.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "platform/Paths.h"

namespace platform {
namespace {
using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

constexpr uint8_t kSealVersion = 1;
constexpr size_t kHeaderBytes = 1 + crypto_secretbox_NONCEBYTES;
// A keyring probe must never stall the main thread for long.
constexpr int kProbeTimeoutMillis = 500;

std::mutex keyMutex;
std::map<std::string, Key> keyCache;
std::atomic<bool> fileOnly{false};

const SecretSchema* keySchema() {
    static const SecretSchema schema = {
        "rpgclient.RecordKey",
        SECRET_SCHEMA_NONE,
        {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// True only when a session bus is reachable and a Secret Service owns its name; without a
// session bus libsecret could try to autolaunch one, so the address must be set first.
bool secretServiceRunning() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
        kProbeTimeoutMillis, nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

std::optional<Key> lookupServiceKey(const std::string& folder) {
    GError* error = nullptr;
    gchar* hex = secret_password_lookup_sync(keySchema(), nullptr, &error, "folder", folder.c_str(), nullptr);
    g_clear_error(&error);
    if (!hex) return std::nullopt;
    Key key;
    size_t length = 0;
    const bool ok =
        sodium_hex2bin(key.data(), key.size(), hex, std::strlen(hex), nullptr, &length, nullptr) == 0 &&
        length == key.size();
    secret_password_free(hex);
    if (!ok) return std::nullopt;
    return key;
}

std::optional<Key> storeServiceKey(const std::string& folder) {
    Key key;
    randombytes_buf(key.data(), key.size());
    std::array<char, crypto_secretbox_KEYBYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), key.data(), key.size());
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(keySchema(), SECRET_COLLECTION_DEFAULT, "rpgclient record key", hex.data(),
                                   nullptr, &error, "folder", folder.c_str(), nullptr);
    sodium_memzero(hex.data(), hex.size());
    g_clear_error(&error);
    if (!stored) return std::nullopt;
    return key;
}

std::optional<Key> readKeyFile(int dirFd) {
    const int fd = openat(dirFd, SecretKeyStore::kKeyFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Key key;
    struct stat st {};
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    st.st_size == static_cast<off_t>(key.size()) &&
                    read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    close(fd);
    if (!ok) return std::nullopt;
    return key;
}

bool writeAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Written aside and linked into place, so a reader never sees a partial key and two
// starting clients agree on one key.
std::optional<Key> createKeyFile(int dirFd) {
    static std::atomic<int> counter{0};
    const std::string temp = std::string(".") + SecretKeyStore::kKeyFileName + "." +
                             std::to_string(getpid()) + "." + std::to_string(counter++);
    Key key;
    randombytes_buf(key.data(), key.size());
    const int fd = openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    const bool written = writeAll(fd, key.data(), key.size()) && fsync(fd) == 0;
    close(fd);
    if (!written) {
        unlinkat(dirFd, temp.c_str(), 0);
        return std::nullopt;
    }
    if (linkat(dirFd, temp.c_str(), dirFd, SecretKeyStore::kKeyFileName, 0) == 0) {
        unlinkat(dirFd, temp.c_str(), 0);
        return key;
    }
    if (errno == EEXIST) {
        if (auto winner = readKeyFile(dirFd)) {
            unlinkat(dirFd, temp.c_str(), 0);
            return winner;
        }
        // An unusable key file (wrong size, a link) can open nothing: replace it.
        if (renameat(dirFd, temp.c_str(), dirFd, SecretKeyStore::kKeyFileName) == 0) return key;
        return std::nullopt;
    }
    // File systems without hard links.
    if (renameat(dirFd, temp.c_str(), dirFd, SecretKeyStore::kKeyFileName) == 0) return key;
    unlinkat(dirFd, temp.c_str(), 0);
    return std::nullopt;
}

std::optional<Key> fileKey(const std::filesystem::path& folder, bool create) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return std::nullopt;
    auto key = readKeyFile(dirFd);
    if (!key && create) key = createKeyFile(dirFd);
    close(dirFd);
    return key;
}

std::optional<Key> findKey(const std::filesystem::path& folder) {
    const bool useService = !fileOnly.load() && secretServiceRunning();
    if (useService) {
        if (auto key = lookupServiceKey(folder.string())) return key;
    }
    if (auto key = fileKey(folder, false)) return key;
    if (useService) {
        if (auto key = storeServiceKey(folder.string())) return key;
    }
    return fileKey(folder, true);
}

std::optional<Key> currentKey() {
    static const bool sodiumReady = sodium_init() >= 0;
    if (!sodiumReady) return std::nullopt;
    const auto folder = Paths::dataDir();
    std::lock_guard<std::mutex> lock(keyMutex);
    if (auto it = keyCache.find(folder.string()); it != keyCache.end()) return it->second;
    auto key = findKey(folder);
    if (key) keyCache[folder.string()] = *key;
    return key;
}
}  // namespace

std::optional<std::vector<uint8_t>> SecretKeyStore::seal(std::span<const uint8_t> plain) {
    const auto key = currentKey();
    if (!key) return std::nullopt;
    std::vector<uint8_t> sealed(kHeaderBytes + crypto_secretbox_MACBYTES + plain.size());
    sealed[0] = kSealVersion;
    unsigned char* nonce = sealed.data() + 1;
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + kHeaderBytes, plain.data(), plain.size(), nonce, key->data());
    return sealed;
}

std::optional<std::vector<uint8_t>> SecretKeyStore::open(std::span<const uint8_t> sealed) {
    if (sealed.size() < kHeaderBytes + crypto_secretbox_MACBYTES || sealed[0] != kSealVersion)
        return std::nullopt;
    const auto key = currentKey();
    if (!key) return std::nullopt;
    std::vector<uint8_t> plain(sealed.size() - kHeaderBytes - crypto_secretbox_MACBYTES);
    const unsigned char* nonce = sealed.data() + 1;
    if (crypto_secretbox_open_easy(plain.data(), sealed.data() + kHeaderBytes, sealed.size() - kHeaderBytes,
                                   nonce, key->data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

void SecretKeyStore::setFileOnly(bool only) {
    std::lock_guard<std::mutex> lock(keyMutex);
    fileOnly = only;
    keyCache.clear();
}

}  // namespace platform
