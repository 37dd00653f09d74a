/*
 * Pins down the edge rules of ObjectList and ObjectMap, which hold shared pointers and allow null
 * among them. The list answers some bad indexes with null or silence and others with
 * std::out_of_range, and the tests fix which method does which. Element and key comparison is
 * checked too: by identity for plain objects, by value for strings, and by kind as well as value
 * for map keys.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/ObjectList.h"
#include "foundation/ObjectMap.h"

namespace {
// Has no equality operator, so two Things with the same id still count as different elements.
struct Thing {
    int id;
};

ObjectList<Thing> listOf(std::initializer_list<std::shared_ptr<Thing>> items) {
    ObjectList<Thing> list;
    for (const auto& item : items) list.add(item);
    return list;
}
}  // namespace

TEST(ObjectList, ForgivingIndexRules) {
    auto a = std::make_shared<Thing>(Thing{1});
    auto b = std::make_shared<Thing>(Thing{2});
    auto c = std::make_shared<Thing>(Thing{3});
    ObjectList<Thing> empty("label");
    // On an empty list at() gives null even for index 0, while first() and last() throw.
    for (int i : {-1, 0, 1}) EXPECT_EQ(empty.at(i), nullptr);
    EXPECT_THROW(empty.first(), std::out_of_range);
    EXPECT_THROW(empty.last(), std::out_of_range);

    auto list = listOf({a, b, c});
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(list.get(3), nullptr);
    EXPECT_EQ(list.itemAt(1), b);
    // Index 3 equals the size and is already out of range for setAt and removeAt. Both ignore it,
    // as they do -1, so the size and the last element must be unchanged.
    list.setAt(a, 3);
    list.setAt(a, -1);
    list.removeAt(3);
    list.removeAt(-1);
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(2), c);

    // insertAt is strict where setAt is not: with three elements it accepts 0 to 3 and throws for
    // 4 and -1.
    EXPECT_THROW(list.insertAt(a, 4), std::out_of_range);
    EXPECT_THROW(list.insertAt(a, -1), std::out_of_range);
    auto d = std::make_shared<Thing>(Thing{4});
    list.insertAt(d, 3);  // at size: appends
    EXPECT_EQ(list.last(), d);
    // The same object may be stored twice; with d at both ends the list has 5 elements.
    list.insertAt(d, 0);
    EXPECT_EQ(list.first(), d);
    EXPECT_EQ(list.at(1), a);
    EXPECT_EQ(list.count(), 5);

    list.setAt(nullptr, 1);  // a stored null reads like an out-of-range index
    EXPECT_EQ(list.at(1), nullptr);
    EXPECT_EQ(list.size(), 5);
}

TEST(ObjectList, RemovesTheFirstEqualElement) {
    auto a = std::make_shared<Thing>(Thing{1});
    auto twin = std::make_shared<Thing>(Thing{1});
    auto b = std::make_shared<Thing>(Thing{2});
    auto list = listOf({b, a, b});
    EXPECT_FALSE(list.contains(twin));  // objects compare by identity
    list.remove(twin);
    EXPECT_EQ(list.size(), 3);
    // b stands at 0 and 2; one call removes the first of them and leaves a, b.
    list.remove(b);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0), a);
    EXPECT_EQ(list.at(1), b);
    list.clear();
    EXPECT_EQ(list.size(), 0);

    ObjectList<std::string> texts;  // texts compare by value
    texts.add(std::make_shared<std::string>("x"));
    texts.add(std::make_shared<std::string>("y"));
    EXPECT_TRUE(texts.contains(std::make_shared<std::string>("y")));
    texts.remove(std::make_shared<std::string>("x"));
    EXPECT_EQ(*texts.first(), "y");
}

TEST(ObjectMap, KeysCompareByKindAndValue) {
    ObjectMap<std::string> map;
    map.put(std::string("7"), std::make_shared<std::string>("text key"));
    EXPECT_EQ(map.get(int16_t{7}), nullptr);
    EXPECT_FALSE(map.containsKey(int16_t{7}));
    map.put(int16_t{7}, std::make_shared<std::string>("first"));
    // Putting an equal key again replaces the value, so the size is 2: the text "7" and the number
    // 7.
    map.put(int16_t{7}, std::make_shared<std::string>("second"));
    EXPECT_EQ(map.size(), 2);
    EXPECT_EQ(*map.get(int16_t{7}), "second");
    EXPECT_EQ(*map.get(std::string("7")), "text key");

    map.put(std::string("none"), nullptr);  // values may be null
    // get returns null both for a stored null and for an absent key, so containsKey is what tells
    // them apart.
    EXPECT_TRUE(map.containsKey(std::string("none")));
    EXPECT_EQ(map.get(std::string("none")), nullptr);

    map.remove(std::string("absent"));
    EXPECT_EQ(map.get(std::string("absent")), nullptr);
    EXPECT_EQ(map.size(), 3);

    int walked = 0;
    // index() tells which kind of key the entry holds. Of the three keys "7", 7 and "none", the
    // numeric one alone has index 1.
    for (const auto& entry : map.entries()) walked += entry.first.index() == 1 ? 1 : 0;
    EXPECT_EQ(walked, 1);
    map.clear();
    EXPECT_EQ(map.size(), 0);
}
