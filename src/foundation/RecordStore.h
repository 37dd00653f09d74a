#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Persistent named records, one file each under the data folder's records/ subfolder.
// File work runs on the main thread; other threads hand it over and wait.
class RecordStore {
  public:
    // Throws RecordStoreError when the record cannot be written.
    static void saveBytes(const std::string& key, const std::vector<int8_t>& bytes);
    static std::optional<std::vector<int8_t>> loadBytes(const std::string& key);
    static void saveString(const std::string& key, const std::string& text);
    static std::optional<std::string> loadString(const std::string& key);
    static void saveInt(const std::string& key, int32_t value);
    static int32_t loadInt(const std::string& key);
    static void deleteRecord(const std::string& key);
    static void clearAll();
    // Records clearAll leaves in place (the assistant's own); none when unset.
    static inline std::function<bool(const std::string&)> isKeptRecord;
    static void saveLink(const std::string& text);
    static std::string getDataPath();
    // Main-thread step of the hand-off; Main calls it first in every tick.
    static void update();

    // A waiting thread checks every kWaitStepMillis, at most kMaxWaitSteps times.
    static constexpr int kWaitStepMillis = 5;
    static constexpr int kMaxWaitSteps = 500;

  private:
    static bool isMainThread();
    // Throws RecordStoreError when the record cannot be written. A key whose file name would be too long
    // gets a shortened name, and its record starts with the whole key.
    static void writeFile(const std::string& key, const std::vector<int8_t>& bytes);
    static std::optional<std::vector<int8_t>> readFile(const std::string& key);
    static void requestSave(const std::string& key, const std::vector<int8_t>& bytes);
    static std::optional<std::vector<int8_t>> requestLoad(const std::string& key);
};
