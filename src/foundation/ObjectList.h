/*
 * Wraps a vector of shared pointers in list calls that tolerate bad indexes. at, setAt and
 * removeAt test the index with inRange, while contains and remove search through indexOf, which
 * leaves the choice between value and identity to equal. Inserting or removing shifts the later
 * elements, so an index kept across such a change may point to another object.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// Ordered list of object references with forgiving index rules: reads outside the list give null and
// changes outside it are ignored; only insertAt, first and last throw std::out_of_range.
// Elements may be null. Texts and numbers compare by value, every other object by identity.
template <class T>
class ObjectList {
  public:
    using Element = std::shared_ptr<T>;

    ObjectList() = default;
    // The label is ignored.
    explicit ObjectList(const std::string& /*label*/) {}

    void add(Element object) { elements_.push_back(std::move(object)); }
    void insertAt(Element object, int32_t index) {
        // The size itself is a valid index and appends: a list of 3 accepts 0 to 3.
        if (index < 0 || static_cast<size_t>(index) > elements_.size()) throw std::out_of_range("insertAt");
        elements_.insert(elements_.begin() + index, std::move(object));
    }
    void setAt(Element object, int32_t index) {
        if (inRange(index)) elements_[index] = std::move(object);
    }
    // Null can also be a stored element, so a null result does not prove that the index was
    // outside.
    Element at(int32_t index) const { return inRange(index) ? elements_[index] : nullptr; }
    Element get(int32_t index) const { return at(index); }
    Element itemAt(int32_t index) const { return at(index); }
    Element first() const {
        if (elements_.empty()) throw std::out_of_range("first of an empty list");
        return elements_.front();
    }
    Element last() const {
        if (elements_.empty()) throw std::out_of_range("last of an empty list");
        return elements_.back();
    }
    int32_t size() const { return static_cast<int32_t>(elements_.size()); }
    int32_t count() const { return size(); }
    bool contains(const Element& object) const { return indexOf(object) >= 0; }
    void removeAt(int32_t index) {
        if (inRange(index)) elements_.erase(elements_.begin() + index);
    }
    // Takes out the first match only. For an absent object indexOf gives -1, which removeAt
    // ignores.
    void remove(const Element& object) { removeAt(indexOf(object)); }
    void clear() { elements_.clear(); }

    // These are the vector's own iterators: adding or removing inside a range loop can invalidate
    // them.
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

  private:
    // The variant is the key type of ObjectMap, so a list of collected keys finds them by content.
    static constexpr bool kByValue = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                                     std::is_same_v<T, std::variant<std::string, int16_t>>;

    static bool equal(const Element& a, const Element& b) {
        if constexpr (kByValue) {
            // Both pointers must be set before they are dereferenced. With a null on either side
            // the pointer comparison below decides: two nulls are equal, so contains(nullptr)
            // finds a null element.
            if (a && b) return *a == *b;
        }
        return a == b;
    }
    bool inRange(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < elements_.size(); }
    int32_t indexOf(const Element& object) const {
        for (size_t i = 0; i < elements_.size(); ++i) {
            if (equal(elements_[i], object)) return static_cast<int32_t>(i);
        }
        return -1;
    }

    // The list shares ownership: removing an element releases only the list's own reference.
    std::vector<Element> elements_;
};
