#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Seals small secrets at rest with a per-data-folder key that never leaves this class.
// The key comes from the desktop's Secret Service when one is running, otherwise from a
// 0600 file in the data folder. Sealed form: version byte, random nonce, authenticated ciphertext.
// The key is found on a helper thread, since a locked keyring may wait for the user: a caller waits for it
// at most keyWaitMillis, once per run and folder; after that the key counts as missing for the run, so
// sealed records read as missing and nothing is sealed under another key.
class SecretKeyStore {
  public:
    // The desktop's secret service as this class uses it; tests put in one of their own.
    struct Service {
        std::function<bool()> isRunning;
        // The stored key of the folder, in hex; none when there is none.
        std::function<std::optional<std::string>(const std::string& folder)> lookup;
        std::function<bool(const std::string& folder, const std::string& hex)> store;
    };
    static inline std::atomic<int> keyWaitMillis{1000};

    // Starts finding the data folder's key and waits for it as long as a seal would; the start-up calls it
    // before the first tick, so no tick waits for the keyring.
    static void prepare();
    // None when no key can be had.
    static std::optional<std::vector<uint8_t>> seal(std::span<const uint8_t> plain);
    // None when the bytes were not sealed with this folder's key or were altered.
    static std::optional<std::vector<uint8_t>> open(std::span<const uint8_t> sealed);
    // Tests keep away from the user's keyring by forcing the file form. Both setters forget the keys found.
    static void setFileOnly(bool fileOnly);
    // None restores the desktop's service.
    static void setService(std::optional<Service> service);
    // Name of the key file inside the data folder.
    static constexpr const char* kKeyFileName = "record.key";
};

}  // namespace platform
