#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Seals small secrets at rest with a per-data-folder key that never leaves this class.
// The key comes from the desktop's Secret Service when one is running, otherwise from a
// 0600 file in the data folder. Sealed form: version byte, random nonce, authenticated ciphertext.
class SecretKeyStore {
  public:
    // None when no key can be had.
    static std::optional<std::vector<uint8_t>> seal(std::span<const uint8_t> plain);
    // None when the bytes were not sealed with this folder's key or were altered.
    static std::optional<std::vector<uint8_t>> open(std::span<const uint8_t> sealed);
    // Tests keep away from the user's keyring by forcing the file form.
    static void setFileOnly(bool fileOnly);
    // Name of the key file inside the data folder.
    static constexpr const char* kKeyFileName = "record.key";
};

}  // namespace platform
