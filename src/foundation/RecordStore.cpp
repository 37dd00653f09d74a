#include "foundation/RecordStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>

#include "foundation/ByteArrayConv.h"
#include "foundation/DataWriter.h"
#include "foundation/RecordStoreError.h"
#include "foundation/ResourceDataReader.h"
#include "platform/FileIO.h"
#include "platform/IoCounters.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SecretKeyStore.h"
#include "platform/Thread.h"

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";
// Every key's file name is non-empty and never starts with '~', so temporary names cannot clash.
constexpr char kTempPrefix = '~';
constexpr char kEmptyKeyName[] = "%";
constexpr int kTempAttempts = 64;
// Longest file name the file systems take (NAME_MAX).
constexpr size_t kMaxNameLength = 255;
// A long key's name: a readable prefix of its encoding, this mark (which no encoding contains), a hash.
constexpr char kLongMark = '#';
constexpr size_t kLongPrefixLength = 96;
// Long keys of one hash take the slots #hash-0 to #hash-7.
constexpr int kLongSlots = 8;

// One load or save handed to the main thread.
struct Request {
    bool isSave = false;
    std::string key;
    std::vector<int8_t> data;
    std::optional<std::vector<int8_t>> loaded;
    std::exception_ptr error;
    bool done = false;
};

std::mutex handoffMutex;
std::condition_variable handoffAnswered;
std::deque<std::shared_ptr<Request>> pendingRequests;

bool isKeptChar(unsigned char c, size_t index) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
        return true;
    }
    return c == '.' && index > 0;
}

// Reversible: no key can name ".", "..", "" or a path, and different keys give different names.
std::string fileNameFor(const std::string& key) {
    if (key.empty()) return kEmptyKeyName;
    std::string name;
    for (size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (isKeptChar(c, i)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += kHexDigits[c >> 4];
            name += kHexDigits[c & 0xF];
        }
    }
    return name;
}

int hexValue(char c) {
    for (int i = 0; i < 16; ++i) {
        if (kHexDigits[i] == c) return i;
    }
    return -1;
}

// The key whose file this is, or none for a file that no key names.
std::optional<std::string> keyForFileName(const std::string& name) {
    if (name == kEmptyKeyName) return std::string();
    std::string key;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') {
            key += name[i];
            continue;
        }
        if (i + 2 >= name.size()) return std::nullopt;
        const int high = hexValue(name[i + 1]);
        const int low = hexValue(name[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        key += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (key.empty() || fileNameFor(key) != name) return std::nullopt;
    return key;
}

uint64_t hashOf(const std::string& key) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

bool isLongKey(const std::string& key) {
    return fileNameFor(key).size() > kMaxNameLength;
}

// The file names a long key may have; the record itself says which key it holds.
std::string longFileName(const std::string& key, int slot) {
    std::string prefix = fileNameFor(key).substr(0, kLongPrefixLength);
    // Never end inside an escape.
    const size_t escape = prefix.rfind('%');
    if (escape != std::string::npos && escape + 3 > prefix.size()) prefix.resize(escape);
    std::string hex(16, '0');
    for (uint64_t h = hashOf(key), i = 0; i < 16; ++i, h >>= 4) hex[15 - i] = kHexDigits[h & 0xF];
    return prefix + kLongMark + hex + "-" + std::to_string(slot);
}

bool isLongFileName(const std::string& name) {
    return name.find(kLongMark) != std::string::npos;
}

// A long key's record: the key's length (4 bytes, big-endian), the key, then the data.
std::vector<int8_t> withKey(const std::string& key, const std::vector<int8_t>& bytes) {
    std::vector<int8_t> out;
    out.reserve(4 + key.size() + bytes.size());
    const auto n = static_cast<uint32_t>(key.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<int8_t>((n >> shift) & 0xFF));
    out.insert(out.end(), key.begin(), key.end());
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// The key a long key's record holds, or none when the record is too short for it.
std::optional<std::string> keyInRecord(const std::vector<int8_t>& record) {
    if (record.size() < 4) return std::nullopt;
    uint32_t n = 0;
    for (size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<uint8_t>(record[i]);
    if (n > record.size() - 4) return std::nullopt;
    return std::string(record.begin() + 4, record.begin() + 4 + n);
}

std::string tempFileName() {
    static std::atomic<int> counter{0};
    return kTempPrefix + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

std::filesystem::path recordsDir() {
    return platform::Paths::dataDir() / "records";
}

// The first opening of a records folder in this run tightens it and clears what interrupted writes left.
void openStore(int dirFd, const std::filesystem::path& dir) {
    static std::mutex openedMutex;
    static std::set<std::string> opened;
    {
        std::lock_guard<std::mutex> lock(openedMutex);
        if (!opened.insert(dir.string()).second) return;
    }
    fchmod(dirFd, 0700);
    // No write of this run is in progress yet; those of another running client are kept.
    platform::FileIO::removeStaleTemps(dirFd, std::string(1, kTempPrefix), true);
}

// A handle on the records folder itself (never a link to elsewhere), or -1.
int openRecordsDir(bool create) {
    const auto dir = recordsDir();
    if (create) platform::FileIO::makePrivateDirs(dir);
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd >= 0) openStore(dirFd, dir);
    return dirFd;
}

bool writeAll(int fd, const std::vector<int8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes aside, flushes, then renames over the record; 0 or the errno of the failure.
int replaceRecord(int dirFd, const std::string& name, const std::vector<int8_t>& bytes) {
    std::string temp;
    int fd = -1;
    // A crashed earlier run with the same process id may have left a temporary of the same name.
    for (int attempt = 0; attempt < kTempAttempts && fd < 0; ++attempt) {
        temp = tempFileName();
        fd = openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    int error = 0;
    if (!writeAll(fd, bytes) || fsync(fd) != 0) error = errno ? errno : EIO;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && renameat(dirFd, temp.c_str(), dirFd, name.c_str()) != 0) error = errno;
    if (error != 0) unlinkat(dirFd, temp.c_str(), 0);
    return error;
}

std::optional<std::vector<int8_t>> readRecord(int dirFd, const std::string& name) {
    const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::vector<int8_t>> bytes;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.emplace();
        int8_t chunk[8192];
        for (;;) {
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) bytes.reset();
            if (n <= 0) break;
            bytes->insert(bytes->end(), chunk, chunk + n);
        }
    }
    close(fd);
    return bytes;
}

// A long key's record: its slot, where it is found, and its data. A free slot (for a write) when the
// key has no record yet; no slot when all are taken by other keys.
struct LongRecord {
    std::optional<std::string> name;
    std::optional<std::vector<int8_t>> bytes;
};

LongRecord findLongRecord(int dirFd, const std::string& key) {
    LongRecord found;
    for (int slot = 0; slot < kLongSlots; ++slot) {
        const std::string name = longFileName(key, slot);
        auto record = readRecord(dirFd, name);
        if (!record) {
            if (!found.name) found.name = name;
            continue;
        }
        if (keyInRecord(*record) != key) continue;
        record->erase(record->begin(), record->begin() + 4 + static_cast<std::ptrdiff_t>(key.size()));
        return LongRecord{name, std::move(record)};
    }
    return found;
}

// The key whose record a file of the folder is, or none.
std::optional<std::string> keyOfFile(int dirFd, const std::string& name) {
    if (!isLongFileName(name)) return keyForFileName(name);
    const auto record = readRecord(dirFd, name);
    return record ? keyInRecord(*record) : std::nullopt;
}

bool isPasswordKey(const std::string& key) {
    return key == "pass" || key.starts_with("passAo");
}

std::unique_lock<std::mutex> waitForAnswer(const Request& request) {
    std::unique_lock<std::mutex> lock(handoffMutex);
    const auto limit = std::chrono::milliseconds(RecordStore::kWaitStepMillis * RecordStore::kMaxWaitSteps);
    handoffAnswered.wait_for(lock, limit, [&] { return request.done; });
    return lock;
}

std::shared_ptr<Request> enqueue(bool isSave, const std::string& key, std::vector<int8_t> data) {
    auto request = std::make_shared<Request>();
    request->isSave = isSave;
    request->key = key;
    request->data = std::move(data);
    std::lock_guard<std::mutex> lock(handoffMutex);
    pendingRequests.push_back(request);
    return request;
}
}  // namespace

bool RecordStore::isMainThread() {
    return platform::Thread::isMain();
}

void RecordStore::writeFile(const std::string& key, const std::vector<int8_t>& bytes) {
    const int dirFd = openRecordsDir(true);
    if (dirFd < 0) throw RecordStoreError(errno, std::generic_category(), "cannot open the records folder");
    int error = 0;
    if (!isLongKey(key)) {
        error = replaceRecord(dirFd, fileNameFor(key), bytes);
    } else if (const auto name = findLongRecord(dirFd, key).name) {
        error = replaceRecord(dirFd, *name, withKey(key, bytes));
    } else {
        error = ENOSPC;
    }
    close(dirFd);
    if (error != 0) throw RecordStoreError(error, std::generic_category(), "cannot write record " + key);
}

std::optional<std::vector<int8_t>> RecordStore::readFile(const std::string& key) {
    platform::IoCounters::countRecordRead();
    const int dirFd = openRecordsDir(false);
    if (dirFd < 0) return std::nullopt;
    auto bytes = isLongKey(key) ? findLongRecord(dirFd, key).bytes : readRecord(dirFd, fileNameFor(key));
    close(dirFd);
    return bytes;
}

// A save stays queued after a time-out and lands in a later tick.
void RecordStore::requestSave(const std::string& key, const std::vector<int8_t>& bytes) {
    const auto request = enqueue(true, key, bytes);
    std::exception_ptr error;
    {
        const auto lock = waitForAnswer(*request);
        if (!request->done) {
            platform::Log::error("TOO LONG TO SAVE RMS " + key);
            return;
        }
        error = request->error;
    }
    if (error) std::rethrow_exception(error);
}

// A timed-out load is withdrawn, so its late answer can never be mistaken for another's.
std::optional<std::vector<int8_t>> RecordStore::requestLoad(const std::string& key) {
    const auto request = enqueue(false, key, {});
    {
        const auto lock = waitForAnswer(*request);
        if (request->done) return std::move(request->loaded);
        std::erase(pendingRequests, request);
    }
    platform::Log::error("TOO LONG TO LOAD RMS " + key);
    return std::nullopt;
}

void RecordStore::update() {
    std::deque<std::shared_ptr<Request>> work;
    {
        std::lock_guard<std::mutex> lock(handoffMutex);
        work.swap(pendingRequests);
    }
    for (const auto& request : work) {
        std::optional<std::vector<int8_t>> loaded;
        std::exception_ptr error;
        try {
            if (request->isSave) {
                writeFile(request->key, request->data);
            } else {
                loaded = readFile(request->key);
            }
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(handoffMutex);
            request->loaded = std::move(loaded);
            request->error = error;
            request->done = true;
        }
        handoffAnswered.notify_all();
    }
}

void RecordStore::saveBytes(const std::string& key, const std::vector<int8_t>& bytes) {
    if (isMainThread()) {
        writeFile(key, bytes);
    } else {
        requestSave(key, bytes);
    }
}

std::optional<std::vector<int8_t>> RecordStore::loadBytes(const std::string& key) {
    return isMainThread() ? readFile(key) : requestLoad(key);
}

void RecordStore::saveString(const std::string& key, const std::string& text) {
    try {
        DataWriter writer;
        writer.writeUTF(text);
        auto bytes = writer.toByteArray();
        if (!bytes) return;
        if (isPasswordKey(key)) {
            const auto sealed = platform::SecretKeyStore::seal(ByteArrayConv::toBytes(*bytes));
            if (!sealed) return;
            bytes = ByteArrayConv::toSBytes(*sealed);
        }
        saveBytes(key, *bytes);
    } catch (const std::exception&) {
        // A text that cannot be stored is dropped, as the callers expect.
    }
}

std::optional<std::string> RecordStore::loadString(const std::string& key) {
    auto bytes = loadBytes(key);
    if (!bytes) return std::nullopt;
    if (isPasswordKey(key)) {
        const auto plain = platform::SecretKeyStore::open(ByteArrayConv::toBytes(*bytes));
        if (!plain) return std::nullopt;
        bytes = ByteArrayConv::toSBytes(*plain);
    }
    try {
        ResourceDataReader reader(std::move(*bytes));
        return reader.readUTF();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void RecordStore::saveInt(const std::string& key, int32_t value) {
    try {
        saveBytes(key, {static_cast<int8_t>(static_cast<uint32_t>(value) & 0xFF)});
    } catch (const std::exception&) {
        // Settings that cannot be stored keep their old value.
    }
}

int32_t RecordStore::loadInt(const std::string& key) {
    const auto bytes = loadBytes(key);
    if (!bytes || bytes->empty()) return -1;
    return bytes->front();
}

void RecordStore::deleteRecord(const std::string& key) {
    const int dirFd = openRecordsDir(false);
    if (dirFd < 0) return;
    if (!isLongKey(key)) {
        unlinkat(dirFd, fileNameFor(key).c_str(), 0);
    } else if (const auto found = findLongRecord(dirFd, key); found.bytes) {
        unlinkat(dirFd, found.name->c_str(), 0);
    }
    close(dirFd);
}

void RecordStore::clearAll() {
    const int dirFd = openRecordsDir(false);
    if (dirFd < 0) return;
    std::vector<std::string> doomed;
    const int listFd = dup(dirFd);
    if (DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const auto key = keyOfFile(dirFd, name);
            if (key && isKeptRecord && isKeptRecord(*key)) continue;
            doomed.push_back(name);
        }
        closedir(dir);
    } else if (listFd >= 0) {
        close(listFd);
    }
    for (const auto& name : doomed) unlinkat(dirFd, name.c_str(), 0);
    close(dirFd);
}

void RecordStore::saveLink(const std::string& text) {
    saveString("VLIPlink", text);
}

std::string RecordStore::getDataPath() {
    return recordsDir().string();
}
