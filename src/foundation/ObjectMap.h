#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

// Hash table from a key to an object reference. A key's kind is part of it: the text "5" and the
// 16-bit number 5 are different keys. get of an absent key gives null. Values may be null.
// The map must not change while entries() is walked: collect the keys first, then remove.
template <class V>
class ObjectMap {
  public:
    using Key = std::variant<std::string, int16_t>;
    using Value = std::shared_ptr<V>;

    Value get(const Key& key) const {
        auto it = table_.find(key);
        return it == table_.end() ? nullptr : it->second;
    }
    bool containsKey(const Key& key) const { return table_.count(key) > 0; }
    void put(const Key& key, Value value) { table_.insert_or_assign(key, std::move(value)); }
    void remove(const Key& key) { table_.erase(key); }
    void clear() { table_.clear(); }
    int32_t size() const { return static_cast<int32_t>(table_.size()); }
    // (key, value) pairs in no defined order.
    const std::unordered_map<Key, Value>& entries() const { return table_; }

  private:
    std::unordered_map<Key, Value> table_;
};
