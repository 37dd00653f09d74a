/*
 * Seals and opens byte strings with libsodium's secretbox under one key per data folder. Both
 * directions ask currentKey, which starts a detached search thread on a folder's first request and
 * waits a bounded time for its answer. The search tries the desktop service, then an existing key
 * file, and creates a new key only when both come up empty. Findings live in a map shared by
 * callers and search threads under keyMutex, so later calls for the same folder reuse the first
 * result.
 */
#include "platform/SecretKeyStore.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace platform {
namespace {
using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

constexpr uint8_t kSealVersion = 1;
// With libsodium's 24-byte nonce this is 25, so the ciphertext starts at offset 25.
constexpr size_t kHeaderBytes = 1 + crypto_secretbox_NONCEBYTES;
// A keyring probe must never stall the main thread for long.
constexpr int kProbeTimeoutMillis = 500;

// The finding of one folder's key; late answers after the wait gave up are dropped.
struct Resolution {
    // Leaves Finding once, set either by the search thread or by a caller whose wait ran out;
    // whichever comes second finds it settled and leaves it alone.
    enum class State { Finding, Found, Missing };
    State state = State::Finding;
    // Meaningful only in state Found; otherwise still all zero, so check the state first.
    Key key{};
};

// Guards the map, the state and key inside each Resolution, and the two settings below. It is not
// held while a key is being searched for.
std::mutex keyMutex;
std::condition_variable keyFound;
std::map<std::string, std::shared_ptr<Resolution>> resolutions;
bool fileOnly = false;
std::optional<SecretKeyStore::Service> serviceOverride;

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
    // The schema is static because libsecret gets a bare pointer to it. Lookup and store must use
    // the same schema and the same "folder" attribute, or a stored key would not be found again.
    return &schema;
}

// True only when a session bus is reachable and a Secret Service owns its name; without a
// session bus libsecret could try to autolaunch one, so the address must be set first.
bool desktopServiceRunning() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    // Asking the bus whether the name has an owner doesn't start the service, and the timeout
    // bounds this call.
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

// An error and an absent entry both come back as none. The returned copy still holds the key in
// hex; lookupServiceKey wipes it after decoding.
std::optional<std::string> desktopLookup(const std::string& folder) {
    GError* error = nullptr;
    gchar* hex = secret_password_lookup_sync(keySchema(), nullptr, &error, "folder", folder.c_str(), nullptr);
    g_clear_error(&error);
    if (!hex) return std::nullopt;
    std::string text = hex;
    secret_password_free(hex);
    return text;
}

bool desktopStore(const std::string& folder, const std::string& hex) {
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(keySchema(), SECRET_COLLECTION_DEFAULT, "rpgclient record key", hex.c_str(),
                                   nullptr, &error, "folder", folder.c_str(), nullptr);
    g_clear_error(&error);
    return stored;
}

SecretKeyStore::Service desktopService() {
    return {desktopServiceRunning, desktopLookup, desktopStore};
}

std::optional<Key> lookupServiceKey(const SecretKeyStore::Service& service, const std::string& folder) {
    auto hex = service.lookup(folder);
    if (!hex) return std::nullopt;
    Key key;
    size_t length = 0;
    // Both checks are needed: text longer than the key makes sodium_hex2bin fail, while shorter
    // text decodes without error but leaves length too small. Only 64 hex digits give the full 32
    // bytes.
    const bool ok = sodium_hex2bin(key.data(), key.size(), hex->data(), hex->size(), nullptr, &length,
                                   nullptr) == 0 &&
                    length == key.size();
    sodium_memzero(hex->data(), hex->size());
    if (!ok) return std::nullopt;
    return key;
}

// Makes a fresh random key and hands it out only once the service has accepted it, since records
// sealed under an unsaved key could not be opened after a restart.
std::optional<Key> storeServiceKey(const SecretKeyStore::Service& service, const std::string& folder) {
    Key key;
    randombytes_buf(key.data(), key.size());
    // Two digits a byte plus the terminating zero: 65 characters for a 32-byte key.
    std::array<char, crypto_secretbox_KEYBYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), key.data(), key.size());
    std::string text(hex.data());
    sodium_memzero(hex.data(), hex.size());
    const bool stored = service.store(folder, text);
    sodium_memzero(text.data(), text.size());
    if (!stored) return std::nullopt;
    return key;
}

std::optional<Key> readKeyFile(int dirFd) {
    // O_NOFOLLOW makes the open fail on a symbolic link, so a link in the key file's place counts
    // as no key.
    const int fd = openat(dirFd, SecretKeyStore::kKeyFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Key key;
    struct stat st {};
    // The mask 077 picks the group and other permission bits: mode 0600 gives 0 and passes, 0640
    // gives 040 and is refused.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
        // Others could have read it: records sealed with it are not safe, so it is not used.
        Log::error("the record key file can be read by others; it is not used");
        close(fd);
        return std::nullopt;
    }
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    st.st_size == static_cast<off_t>(key.size()) &&
                    read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    close(fd);
    if (!ok) return std::nullopt;
    return key;
}

// A write may take fewer bytes than asked: if 20 of 32 go out, the loop goes on with the remaining
// 12. An interrupted call is repeated; other errors, or no progress, end it with false.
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

std::string tempKeyPrefix() {
    return std::string(".") + SecretKeyStore::kKeyFileName + ".";
}

// Written aside and linked into place, so a reader never sees a partial key and two
// starting clients agree on one key.
std::optional<Key> createKeyFile(int dirFd) {
    static std::atomic<int> counter{0};
    // Process id and counter keep names apart between processes and between threads of this one,
    // as in ".record.key.4711.0".
    const std::string temp = tempKeyPrefix() + std::to_string(getpid()) + "." + std::to_string(counter++);
    Key key;
    randombytes_buf(key.data(), key.size());
    const int fd = openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    // The data is flushed before the file gets its final name, so that name isn't given to content
    // that failed to reach the disk.
    const bool written = writeAll(fd, key.data(), key.size()) && fsync(fd) == 0;
    close(fd);
    if (!written) {
        unlinkat(dirFd, temp.c_str(), 0);
        return std::nullopt;
    }
    // Unlike a rename, linkat fails when the name is taken, so a key another client put there
    // first is not overwritten.
    if (linkat(dirFd, temp.c_str(), dirFd, SecretKeyStore::kKeyFileName, 0) == 0) {
        unlinkat(dirFd, temp.c_str(), 0);
        return key;
    }
    if (errno == EEXIST) {
        // Another client's key is in place: adopt it and drop our own, which has sealed nothing
        // yet.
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

// With create false this only looks for a key, which lets findKey try the service before a new
// file is made.
std::optional<Key> fileKey(const std::filesystem::path& folder, bool create) {
    FileIO::makePrivateDirs(folder);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return std::nullopt;
    // A key being made by this process right now is left alone.
    FileIO::removeStaleTemps(dirFd, tempKeyPrefix(), false);
    auto key = readKeyFile(dirFd);
    if (!key && create) key = createKeyFile(dirFd);
    close(dirFd);
    return key;
}

// Blocking: a locked keyring may wait for the user. Runs on a helper thread.
std::optional<Key> findKey(const std::filesystem::path& folder, const std::optional<SecretKeyStore::Service>& service) {
    // The service is asked once and the answer kept, so the lookup and the later store agree on
    // whether to use it.
    const bool useService = service && service->isRunning();
    if (useService) {
        if (auto key = lookupServiceKey(*service, folder.string())) return key;
    }
    // An existing file comes before storing a new service key; otherwise records already sealed
    // under the file's key would stop opening once a service appeared.
    if (auto key = fileKey(folder, false)) return key;
    if (useService) {
        if (auto key = storeServiceKey(*service, folder.string())) return key;
    }
    return fileKey(folder, true);
}

// The folder's finding, started on a helper thread the first time (keyMutex held).
std::shared_ptr<Resolution> resolutionOf(const std::filesystem::path& folder) {
    // The reference points into the map, so assigning to it below registers the search for later
    // callers.
    auto& resolution = resolutions[folder.string()];
    if (resolution) return resolution;
    resolution = std::make_shared<Resolution>();
    std::optional<SecretKeyStore::Service> service;
    if (!fileOnly) service = serviceOverride ? *serviceOverride : desktopService();
    // Captures are copies: the thread is detached and may outlive both the caller and the map
    // entry.
    std::thread([resolution, folder, service] {
        const auto key = findKey(folder, service);
        std::lock_guard<std::mutex> lock(keyMutex);
        // A caller has already given up and settled this as Missing, so the late key is discarded
        // and the entry stays in the map.
        if (resolution->state != Resolution::State::Finding) return;
        resolution->state = key ? Resolution::State::Found : Resolution::State::Missing;
        if (key) resolution->key = *key;
        // A folder that could give no key is tried again by the next caller.
        const auto it = resolutions.find(folder.string());
        // The pointer comparison spares a newer search for the same folder, begun after a setter
        // emptied the map.
        if (!key && it != resolutions.end() && it->second == resolution) resolutions.erase(it);
        keyFound.notify_all();
    }).detach();
    return resolution;
}

std::optional<Key> currentKey() {
    // sodium_init returns 1 when already initialised, so only a negative result is failure. It
    // runs once, before any other libsodium call here.
    static const bool sodiumReady = sodium_init() >= 0;
    if (!sodiumReady) return std::nullopt;
    const auto folder = Paths::dataDir();
    std::unique_lock<std::mutex> lock(keyMutex);
    const auto resolution = resolutionOf(folder);
    // The wait releases keyMutex, which the search thread needs to post its result. A settled
    // finding returns at once.
    keyFound.wait_for(lock, std::chrono::milliseconds(SecretKeyStore::keyWaitMillis.load()),
                      [&] { return resolution->state != Resolution::State::Finding; });
    if (resolution->state == Resolution::State::Finding) {
        resolution->state = Resolution::State::Missing;
        Log::error("the keyring did not answer in time: protected records read as missing until restart");
    }
    if (resolution->state != Resolution::State::Found) return std::nullopt;
    return resolution->key;
}
}  // namespace

std::optional<std::vector<uint8_t>> SecretKeyStore::seal(std::span<const uint8_t> plain) {
    const auto key = currentKey();
    if (!key) return std::nullopt;
    // Sealing adds 41 bytes, 25 of header and 16 of authentication tag: 100 plain bytes become
    // 141.
    std::vector<uint8_t> sealed(kHeaderBytes + crypto_secretbox_MACBYTES + plain.size());
    sealed[0] = kSealVersion;
    unsigned char* nonce = sealed.data() + 1;
    // A new nonce for every record, because the key is reused and a nonce must not repeat under
    // one key.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + kHeaderBytes, plain.data(), plain.size(), nonce, key->data());
    return sealed;
}

std::optional<std::vector<uint8_t>> SecretKeyStore::open(std::span<const uint8_t> sealed) {
    // Checked before asking for the key, so malformed input never waits. It also keeps the
    // subtraction below from wrapping: the 41-byte minimum gives an empty result.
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

void SecretKeyStore::prepare() {
    // The result is dropped on purpose; what counts is the settled entry left in the map.
    currentKey();
}

void SecretKeyStore::setFileOnly(bool only) {
    std::lock_guard<std::mutex> lock(keyMutex);
    fileOnly = only;
    // Searches still running keep their own Resolution, so their results can't reach callers who
    // ask after this.
    resolutions.clear();
}

void SecretKeyStore::setService(std::optional<Service> service) {
    std::lock_guard<std::mutex> lock(keyMutex);
    serviceOverride = std::move(service);
    resolutions.clear();
}

}  // namespace platform
