/*
 * Checks the command byte and payload the request sender builds, and the rules that decide whether
 * a request goes out at all. The central table pairs a call with its expected message, and one
 * test runs through it; the other tests cover guards, remembered values, throttling, time marks,
 * size limits and failures. Statics such as lastZoneChangeTime outlive a test, so the fixture and
 * the loops reset what the next call depends on. Tests that depend on exact times use a FakeClock
 * that they advance by hand.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "foundation/SysUtil.h"
#include "net/GameSession.h"
#include "net/RequestSenderFixture.h"
#include "platform/Log.h"
#include "platform/SecretKeyStore.h"
#include "platform/Thread.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

using namespace requesttest;

namespace {

// One request and the single message it must produce. An empty `payload` covers both a message
// without data and one with zero bytes, since the capturing session stores them alike.
struct Case {
    const char* name;
    std::function<void(RequestSender&)> send;
    int8_t command;
    Bytes payload;
};

// Pairs of id and summoned flag. The flag changes the wire form only when the attack has no
// characters in it, as the sendAttack rows show.
std::vector<RequestSender::MobTarget> mobList(std::initializer_list<std::pair<int32_t, bool>> entries) {
    std::vector<RequestSender::MobTarget> list;
    for (const auto& [id, summoned] : entries) list.push_back({id, summoned});
    return list;
}

RequestSender::OptionalIds charList(std::initializer_list<int32_t> ids) {
    RequestSender::OptionalIds list;
    // id 0 stands for a missing entry
    for (int32_t id : ids) list.push_back(id != 0 ? std::optional<int32_t>(id) : std::nullopt);
    return list;
}

// Wraps the indexes as present entries; 0 stays a real index here, unlike in charList. A missing
// item has to be written as std::nullopt by the test itself.
RequestSender::OptionalIds itemList(std::initializer_list<int32_t> indexes) {
    return RequestSender::OptionalIds(indexes.begin(), indexes.end());
}

// The second constructor argument is the same for all sources and has no counterpart in the
// expected bytes, which hold only the names.
ObjectList<ImageSourceList> sourceList(std::initializer_list<const char*> names) {
    ObjectList<ImageSourceList> list;
    for (const char* name : names) list.add(std::make_shared<ImageSourceList>(name, 1));
    return list;
}

// Every request that goes through the main session with the second session down, with its wire bytes.
std::vector<Case> mainSessionCases() {
    using R = RequestSender&;
    // Values too large for a field, or given to an unused parameter, pin down what reaches the
    // wire. A byte field keeps the low 8 bits, so 300 goes out as 44 (300 - 256) and 258 as 2; a
    // short field keeps 16, so 65536 becomes 0 in sendShortText88. requestChangeZone drops its
    // second argument. registerAccount writes "a" where its fourth argument "gp" might be
    // expected, and leaves out both guest fields when the guest name is empty or missing.
    return {
        // Connection, login, account and data versions.
        {"login", [](R r) { r.login("u", "p", "2.2.5", 1); }, -29,
         cat({B(0), UTF("u"), UTF("p"), UTF("2.2.5"), B(1)})},
        {"registerAccount guest", [](R r) { r.registerAccount("acc", "pw", "guest", "gp", "v"); }, -29,
         cat({B(1), UTF("acc"), UTF("pw"), UTF("guest"), UTF("a")})},
        {"registerAccount empty guest", [](R r) { r.registerAccount("acc", "pw", "", "gp", "v"); }, -29,
         cat({B(1), UTF("acc"), UTF("pw")})},
        {"registerAccount no guest",
         [](R r) { r.registerAccount("acc", "pw", std::nullopt, std::nullopt, "v"); }, -29,
         cat({B(1), UTF("acc"), UTF("pw")})},
        {"login2", [](R r) { r.login2(""); }, -101, cat({UTF(""), B(1)})},
        {"createCharacter", [](R r) { r.createCharacter("Kai", 2, 300); }, -28,
         cat({B(2), UTF("Kai"), B(2), B(44)})},
        {"sendForm42", [](R r) { r.sendForm42("1", "2", "3", "4", "5", "6", "7", "8", "9"); }, 42,
         cat({UTF("1"), UTF("2"), UTF("3"), UTF("4"), UTF("5"), UTF("6"), UTF("7"), UTF("8"), UTF("9")})},
        {"request38", [](R r) { r.request38(); }, -38, {}},
        {"sendTimeMarkA", [](R r) { r.sendTimeMarkA(); }, -120, {}},
        {"sendTimeMarkB", [](R r) { r.sendTimeMarkB(); }, -121, {}},
        {"sendServerData kind 1 no data", [](R r) { r.sendServerData(1, -1, std::nullopt); }, -110,
         cat({B(1), I(-1)})},
        {"sendServerData kind 1 data",
         [](R r) {
             // With kind 1 and data, a two-byte length follows the int and then the raw bytes,
             // where -1 appears as 255. Without data the message ends after the int, with no zero
             // length. Kind 0 writes the kind byte alone, even if a value and data are given.
             r.sendServerData(1, 7, std::vector<int8_t>{5, -1});
         },
         -110, cat({B(1), I(7), S(2), B(5), B(255)})},
        {"sendServerData kind 0", [](R r) { r.sendServerData(0, 7, std::vector<int8_t>{5}); }, -110, B(0)},
        {"request87 fallback", [](R r) { r.request87(); }, -87, {}},
        {"sendNotMap6 fallback", [](R r) { r.sendNotMap6(); }, -28, B(6)},
        {"sendNotMap7 fallback", [](R r) { r.sendNotMap7(); }, -28, B(7)},
        {"sendNotMap8 fallback", [](R r) { r.sendNotMap8(); }, -28, B(8)},
        {"sendNotMap13", [](R r) { r.sendNotMap13(); }, -28, B(13)},
        {"sendNotMap10", [](R r) { r.sendNotMap10(42); }, -28, cat({B(10), B(42)})},
        {"requestLevelCaptions", [](R r) { r.requestLevelCaptions(258); }, -41, B(2)},
        {"request69", [](R r) { r.request69(); }, 69, {}},
        // Movement, map exits, zones and travel.
        {"requestMapExit", [](R r) { r.requestMapExit(); }, -23, {}},
        {"requestMapExitAlt", [](R r) { r.requestMapExitAlt(); }, -33, {}},
        {"requestChangeZone", [](R r) { r.requestChangeZone(5, 777); }, 21, B(5)},
        {"requestZoneList", [](R r) { r.requestZoneList(); }, 29, {}},
        {"request39", [](R r) { r.request39(); }, -39, {}},
        {"request58", [](R r) { r.request58(); }, 58, {}},
        {"requestTransportNow", [](R r) { r.requestTransportNow(); }, -105, {}},
        {"requestMagicTree", [](R r) { r.requestMagicTree(3); }, -91, B(3)},
        // Combat, skills, targets, revival and stats.
        {"sendAttack one mob",
         [](R r) {
             // Monsters alone use command 54 and no count: an ordinary monster is just its id in
             // one byte.
             r.sendAttack(mobList({{7, false}}), {}, 1);
         },
         54, B(7)},
        {"sendAttack summoned mob",
         [](R r) {
             // A summoned monster has 255 before its id, and the id takes four bytes instead of
             // one, so 7 becomes {255, 0, 0, 0, 7}.
             r.sendAttack(mobList({{7, true}}), {}, 1);
         },
         54, cat({B(255), I(7)})},
        {"sendAttack chars",
         [](R r) {
             // Characters alone use command -60 and four bytes per id, which 70000 needs as it
             // exceeds 16 bits. No count is written, and kind -1 is accepted here.
             r.sendAttack({}, charList({1000, 70000}), -1);
         },
         -60, cat({I(1000), I(70000)})},
        {"sendAttack both kind 2",
         [](R r) {
             // With both lists, a byte holding the number of monsters comes first, to separate
             // them from the characters that follow. Here even a summoned monster takes one byte,
             // so 9 has no 255 before it, and a missing character becomes -1. On its own the same
             // missing character stops the request, as the guard test shows.
             r.sendAttack(mobList({{3, false}, {9, true}}), charList({0}), 2);
         },
         67, cat({B(2), B(3), B(9), I(-1)})},
        {"sendAttack both kind 1",
         [](R r) {
             // The layout is that of kind 2 above, but the command is -4 instead of 67: with both
             // lists present the kind selects the command.
             r.sendAttack(mobList({{3, false}}), charList({12}), 1);
         },
         -4, cat({B(1), B(3), I(12)})},
        {"selectSkill", [](R r) { r.selectSkill(513); }, 34, S(513)},
        {"sendByte45", [](R r) { r.sendByte45(9); }, -45, B(9)},
        {"sendTarget79", [](R r) { r.sendTarget79(-2); }, -79, I(-2)},
        {"sendSubCommand63", [](R r) { r.sendSubCommand63(77); }, -30, cat({B(63), I(77)})},
        {"sendSubCommand64", [](R r) { r.sendSubCommand64(77, 5); }, -30, cat({B(64), I(77), S(5)})},
        {"sendPlayerAction59", [](R r) { r.sendPlayerAction59(1, 3, 88); }, -59, cat({B(1), B(3), I(88)})},
        {"requestDuel", [](R r) { r.requestDuel(9); }, -118, I(9)},
        {"requestReviveA", [](R r) { r.requestReviveA(); }, -15, {}},
        {"requestReviveB", [](R r) { r.requestReviveB(); }, -16, {}},
        {"addStatPoints", [](R r) { r.addStatPoints(2, 100); }, -30, {16, 2, 0, 100}},
        {"sendFusion", [](R r) { r.sendFusion(4); }, 125, B(4)},
        {"sendByteArray113",
         [](R r) {
             // The bytes go out as they are, without a length in front; -1 is 255 when read as
             // unsigned.
             r.sendByteArray113({12, -1, 0});
         },
         -113,
         {12, 255, 0}},
        {"request114", [](R r) { r.request114(); }, -114, {}},
        {"sendElapsedSeconds", [](R r) { r.sendElapsedSeconds(61); }, -78, I(61)},
        {"sendByte112", [](R r) { r.sendByte112(0); }, 112, B(0)},
        {"sendByte108", [](R r) { r.sendByte108(5); }, -108, B(5)},
        {"requestPetInfo", [](R r) { r.requestPetInfo(); }, -107, {}},
        {"sendInt18", [](R r) { r.sendInt18(258); }, 18, {0, 0, 1, 2}},
        // Items, inventory, shop, trade, combine and consignment.
        {"useItem by template", [](R r) { r.useItem(0, 1, 255, 194); }, -43,
         cat({B(0), B(1), B(255), S(194)})},
        {"useItem by index", [](R r) { r.useItem(0, 1, 3, -1); }, -43, {0, 1, 3}},
        {"sendItemMove", [](R r) { r.sendItemMove(4, 2); }, -40, {4, 2}},
        {"pickUpItem", [](R r) { r.pickUpItem(700); }, -20, S(700)},
        {"sendTrade 1", [](R r) { r.sendTrade(1, 99, 255, -1); }, -86, cat({B(1), I(99)})},
        {"sendTrade 2", [](R r) { r.sendTrade(2, -1, 4, 30); }, -86, cat({B(2), B(4), I(30)})},
        {"sendTrade 4", [](R r) { r.sendTrade(4, -1, 4, -1); }, -86, {4, 4}},
        {"sendTrade 7", [](R r) { r.sendTrade(7, -1, 255, -1); }, -86, B(7)},
        {"sendCombine 1",
         [](R r) {
             // Action 1 writes a count byte, here 3, and then one byte per index. Action 0 writes
             // the action byte alone and ignores the list it is given.
             r.sendCombine(1, itemList({4, 9, 11}));
         },
         -81,
         {1, 3, 4, 9, 11}},
        {"sendCombine 0", [](R r) { r.sendCombine(0, itemList({4})); }, -81, B(0)},
        {"sendConsignment 0", [](R r) { r.sendConsignment(0, 300, 1, 5000, 2); }, -100,
         cat({B(0), S(300), B(1), I(5000), I(2)})},
        {"sendConsignment 3", [](R r) { r.sendConsignment(3, 300, 0, 70, 1); }, -100,
         cat({B(3), S(300), B(0), I(70)})},
        {"sendConsignment 4", [](R r) { r.sendConsignment(4, -1, 2, 3, -1); }, -100, {4, 2, 3}},
        {"sendConsignment 2", [](R r) { r.sendConsignment(2, 12, 0, 0, 0); }, -100, cat({B(2), S(12)})},
        {"sendConsignment 6", [](R r) { r.sendConsignment(6, 12, 0, 0, 0); }, -100, B(6)},
        {"sendShorts6 count 1", [](R r) { r.sendShorts6(0, 57, 1); }, 6, cat({B(0), S(57)})},
        {"sendShorts6 count 2", [](R r) { r.sendShorts6(0, 57, 2); }, 6, cat({B(0), S(57), S(2)})},
        {"sendByteByteShort7", [](R r) { r.sendByteByteShort7(1, 1, 6); }, 7, cat({B(1), B(1), S(6)})},
        {"sendItemIndexes",
         [](R r) {
             // A missing entry is skipped and no count is written, so the receiver sees two
             // indexes and no gap. sendCombine differs: there a missing item stops the request.
             r.sendItemIndexes({3, std::nullopt, 8});
         },
         13,
         {3, 8}},
        {"sendItemIndexes empty", [](R r) { r.sendItemIndexes({}); }, 13, {}},
        {"setLockInventory", [](R r) { r.setLockInventory(123456); }, -104, I(123456)},
        {"requestGems", [](R r) { r.requestGems(2); }, -76, B(2)},
        {"sendIdType56", [](R r) { r.sendIdType56(40, 255); }, -56, cat({I(40), B(255)})},
        {"sendByte34", [](R r) { r.sendByte34(2); }, -34, B(2)},
        {"sendByte34b", [](R r) { r.sendByte34b(1); }, -34, B(1)},
        // Chat, friends, enemies and clan.
        {"sendMapChat", [](R r) { r.sendMapChat("xin chào"); }, 44, UTF("xin chào")},
        {"sendPrivateChat", [](R r) { r.sendPrivateChat("hi", 5); }, -72, cat({I(5), UTF("hi")})},
        {"sendText71", [](R r) { r.sendText71("yo"); }, -71, UTF("yo")},
        {"sendClanChannel 0", [](R r) { r.sendClanChannel(0, "clan", -1); }, -51, cat({B(0), UTF("clan")})},
        {"sendClanChannel 1", [](R r) { r.sendClanChannel(1, "", -1); }, -51, B(1)},
        {"sendClanChannel 2", [](R r) { r.sendClanChannel(2, "", 4000); }, -51, cat({B(2), I(4000)})},
        {"answerClanMessage", [](R r) { r.answerClanMessage(31); }, -54, I(31)},
        {"answerClanMessageChoice", [](R r) { r.answerClanMessageChoice(31, 1); }, -49, cat({I(31), B(1)})},
        {"sendClanAction 0", [](R r) { r.sendClanAction(0, 8, 1, 2); }, -57, cat({B(0), I(8)})},
        {"sendClanAction 2", [](R r) { r.sendClanAction(2, 8, 1, 2); }, -57, cat({B(2), I(1), I(2)})},
        {"sendClanAction 3", [](R r) { r.sendClanAction(3, 8, 1, 2); }, -57, B(3)},
        {"searchClan", [](R r) { r.searchClan(""); }, -47, UTF("")},
        {"requestClanMembers", [](R r) { r.requestClanMembers(17); }, -50, I(17)},
        {"sendAction46 4", [](R r) { r.sendAction46(4, 12, ""); }, -46, {4, 12, 0, 0}},
        {"sendAction46 1", [](R r) { r.sendAction46(1, 12, "x"); }, -46, B(1)},
        {"request55", [](R r) { r.request55(); }, -55, {}},
        {"requestFriend list", [](R r) { r.requestFriend(1, -1); }, -80, B(1)},
        {"requestFriend id", [](R r) { r.requestFriend(2, 64); }, -80, cat({B(2), I(64)})},
        {"requestEnemy 0", [](R r) { r.requestEnemy(0, -1); }, -99, B(0)},
        {"requestEnemy 1", [](R r) { r.requestEnemy(1, 64); }, -99, cat({B(1), I(64)})},
        // NPC menus, server forms, canvas dialogs and panel actions.
        {"openNpcMenu", [](R r) { r.openNpcMenu(54); }, 33, S(54)},
        {"confirmMenu", [](R r) { r.confirmMenu(13, 2); }, 32, cat({S(13), B(2)})},
        {"selectMenu", [](R r) { r.selectMenu(300, 1, 0); }, 22, {44, 1, 0}},
        {"sendInputForm",
         [](R r) {
             // The number of fields goes in one byte, which limits a form to 255 of them. An empty
             // form is still sent, as a single 0.
             r.sendInputForm({"a", "bc"});
         },
         -125, cat({B(2), UTF("a"), UTF("bc")})},
        {"sendInputForm empty", [](R r) { r.sendInputForm({}); }, -125, B(0)},
        {"sendTwoTexts", [](R r) { r.sendTwoTexts("a", "b"); }, -28, cat({B(16), UTF("a"), UTF("b")})},
        {"sendNotMap18", [](R r) { r.sendNotMap18("t", 9); }, -28, cat({B(18), I(9), UTF("t")})},
        {"sendNotMap37", [](R r) { r.sendNotMap37(123456); }, -28, cat({B(37), I(123456)})},
        {"sendNotMap39", [](R r) { r.sendNotMap39(-5); }, -28, cat({B(39), I(-5)})},
        {"sendNotMap41", [](R r) { r.sendNotMap41(41); }, -28, cat({B(41), I(41)})},
        {"sendText53", [](R r) { r.sendText53("p"); }, 53, UTF("p")},
        {"sendText17", [](R r) { r.sendText17("q"); }, 17, UTF("q")},
        {"sendInt76", [](R r) { r.sendInt76(1); }, 76, I(1)},
        {"sendInt77", [](R r) { r.sendInt77(2); }, 77, I(2)},
        {"sendInt37", [](R r) { r.sendInt37(3); }, 37, I(3)},
        {"request50", [](R r) { r.request50(); }, 50, {}},
        {"sendShort27", [](R r) { r.sendShort27(-1); }, 27, {255, 255}},
        {"sendShortText88", [](R r) { r.sendShortText88(65536, "z"); }, 88, cat({S(0), UTF("z")})},
        {"sendText96", [](R r) { r.sendText96("r", 3); }, -96, cat({UTF("r"), B(3)})},
        {"requestFlag 0", [](R r) { r.requestFlag(0, 8); }, -103, B(0)},
        {"requestFlag 1", [](R r) { r.requestFlag(1, 8); }, -103, {1, 8}},
        {"sendCaptchaChar A", [](R r) { r.sendCaptchaChar('A'); }, -85, {0, 65}},
        {"sendCaptchaChar above 255", [](R r) { r.sendCaptchaChar(0x1EA1); }, -85, {0, 0xA1}},
        {"sendByte127 value 0", [](R r) { r.sendByte127(2, 0); }, -127, B(2)},
        {"sendByte127", [](R r) { r.sendByte127(2, 7); }, -127, {2, 7}},
        {"request24", [](R r) { r.request24(); }, 24, B(0)},
        {"sendByteShort127 none", [](R r) { r.sendByteShort127(0, -1); }, 127, B(0)},
        {"sendByteShort127 card", [](R r) { r.sendByteShort127(1, 260); }, 127, cat({B(1), S(260)})},
        // Pictures, templates and other resources.
        {"requestMonsterTemplate", [](R r) { r.requestMonsterTemplate(300); }, 11, B(44)},
        {"requestEffectData", [](R r) { r.requestEffectData(1000); }, -66, S(1000)},
        {"requestImageByName", [](R r) { r.requestImageByName("aura_5"); }, 66, UTF("aura_5")},
        {"requestIcon fallback", [](R r) { r.requestIcon(70000); }, -67, I(70000)},
        {"requestBagImage", [](R r) { r.requestBagImage(5); }, -63, B(5)},
        {"requestClanImage", [](R r) { r.requestClanImage(6); }, -62, B(6)},
        {"requestBackgroundItemImage fallback", [](R r) { r.requestBackgroundItemImage(500); }, -32, S(500)},
        {"sendImageSources",
         [](R r) {
             // The count takes two bytes here, so an empty list is {0, 0} and not an empty
             // payload.
             r.sendImageSources(sourceList({"a", "bc"}));
         },
         -111, cat({S(2), UTF("a"), UTF("bc")})},
        {"sendImageSources empty", [](R r) { r.sendImageSources({}); }, -111, S(0)},
        {"requestResource 1", [](R r) { r.requestResource(1, std::nullopt); }, -74, B(1)},
        {"requestResource 2 no list", [](R r) { r.requestResource(2, std::nullopt); }, -74, B(2)},
        {"requestResource 2 list",
         [](R r) {
             // The strings are parsed as numbers and written as shorts, so "12" becomes {0, 12}
             // and not a text field. A missing list leaves out the count as well, and kind 3
             // ignores the list it is given.
             r.requestResource(2, std::vector<std::string>{"12", "7"});
         },
         -74, cat({B(2), S(2), S(12), S(7)})},
        {"requestResource 3 list", [](R r) { r.requestResource(3, std::vector<std::string>{"12"}); }, -74,
         B(3)},
    };
}

class RequestSenderTest : public RequestSenderFixture {
  protected:
    void SetUp() override {
        RequestSenderFixture::SetUp();
        // A zone change sent by an earlier test would otherwise let the throttle drop the first
        // one made here.
        RequestSender::lastZoneChangeTime = 0;
    }
};

}  // namespace

// Runs the whole table with the second session down, so requests that could choose it fall back to
// main and the final check on `second` must find nothing.
TEST_F(RequestSenderTest, EveryRequestBuildsItsCommandAndPayload) {
    for (const Case& c : mainSessionCases()) {
        main.clear();
        // Keeps the requestChangeZone row independent of when an earlier zone change was sent.
        RequestSender::lastZoneChangeTime = 0;
        c.send(sender());
        const auto sent = main.sent();
        // ASSERT ends the test at the first wrong count, because sent[0] below does not exist when
        // nothing was sent.
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].command, c.command) << c.name;
        EXPECT_EQ(sent[0].payload, c.payload) << c.name;
    }
    EXPECT_TRUE(second.sent().empty());
    // Whatever requestIcon's connect attempt started must be over before other tests use the session.
    GameSession::getInstance().close();
}

// A guard must stop the request before a message reaches either session, so even a shortened or
// empty message would fail the check.
TEST_F(RequestSenderTest, GuardedRequestsSendNothing) {
    const std::vector<std::pair<const char*, std::function<void(RequestSender&)>>> cases = {
        {"attack kind 0",
         [](RequestSender& r) {
             // One ordinary monster and one character with kind 1 are sent as command -4 in the
             // table, so it is kind 0 that stops this one.
             r.sendAttack(mobList({{7, false}}), charList({1}), 0);
         }},
        {"attack with no targets", [](RequestSender& r) { r.sendAttack({}, {}, 1); }},
        {"attack both lists of another kind",
         [](RequestSender& r) {
             // Kind -1 is accepted for characters alone, but not with both lists present, where
             // the table has kind 1 for command -4 and kind 2 for 67.
             r.sendAttack(mobList({{7, false}}), charList({1}), -1);
         }},
        {"attack on a missing monster", [](RequestSender& r) { r.sendAttack({}, charList({0}), 1); }},
        {"device text never set", [](RequestSender& r) { r.sendDeviceText(); }},
        {"second device text never set", [](RequestSender& r) { r.sendDeviceTextSecond(); }},
        {"resource entry that is not a number",
         [](RequestSender& r) {
             // The valid "12" before the bad entry must not go out either: one entry that cannot
             // be parsed discards the whole request. The "32768" of the next case is one past
             // 32767, the largest signed 16-bit value.
             r.requestResource(2, std::vector<std::string>{"12", "x"});
         }},
        {"resource entry beyond 16 bits",
         [](RequestSender& r) { r.requestResource(2, std::vector<std::string>{"32768"}); }},
        {"combine with a missing item", [](RequestSender& r) { r.sendCombine(1, {std::nullopt}); }},
        {"item use while my character is in state 14",
         [](RequestSender& r) {
             // The state sits on the shared own character, so that character is dropped right
             // after the call; left in state 14 it would stop later item uses too.
             Char::getOwnCharacter()->state = 14;
             r.useItem(0, 1, 255, 194);
             Char::clearOwnCharacter();
         }},
    };
    for (const auto& [name, send] : cases) {
        main.clear();
        send(sender());
        EXPECT_TRUE(main.sent().empty()) << name;
    }
    EXPECT_TRUE(second.sent().empty());
}

// The remembered fields hold all five arguments as given, including those the action does not
// send. For action 4 the wire carries only {4, 2, 3}, yet the item id and quantity of -1 are kept
// as well.
TEST_F(RequestSenderTest, ConsignmentIsRememberedBeforeItIsSent) {
    sender().sendConsignment(4, -1, 2, 3, -1);
    EXPECT_EQ(RequestSender::lastConsignAction, 4);
    EXPECT_EQ(RequestSender::lastConsignItemId, -1);
    EXPECT_EQ(RequestSender::lastConsignKind, 2);
    EXPECT_EQ(RequestSender::lastConsignPrice, 3);
    EXPECT_EQ(RequestSender::lastConsignQuantity, -1);
    // A later request overwrites the remembered values, and a quantity of 0 is stored like any
    // other number.
    sender().sendConsignment(0, 5, 1, 10, 0);
    EXPECT_EQ(RequestSender::lastConsignQuantity, 0);
}

// Two requests build the same message from separate copies of the client type: sendClientInfo uses
// Main::typeClient and the main session, sendClientInfoSecond uses SysUtil::clientType and the
// second one. A stored "clienttype" takes precedence over both copies.
TEST_F(RequestSenderTest, ClientInformationReadsTheCanvasAndTheStoredClientType) {
    // The temporary folders have to be in place before the first send, which relies on there being
    // no stored client type.
    testsupport::TempAppFolders folders;
    platform::Thread::setCurrentName(Main::mainThreadName);
    platform::SecretKeyStore::setFileOnly(true);
    // These statics are shared with other tests, so their values are kept here and written back at
    // the end.
    const int32_t savedW = MainCanvas::w, savedH = MainCanvas::h, savedType = Main::typeClient;
    const int32_t savedSysType = SysUtil::clientType;
    const bool savedTouch = MainCanvas::isTouch;
    MainCanvas::w = 320;
    MainCanvas::h = 180;
    MainCanvas::isTouch = true;
    // The held types 4 and 2 and the 7 stored later all differ, so the type byte of a message
    // shows which source was read.
    Main::typeClient = 4;
    SysUtil::clientType = 2;
    // Only the type byte varies between the captured messages. Width and height go out as four
    // bytes, so 320 is {0, 0, 1, 64}. Zoom level, keyboard flag and version are read from the
    // running program, so the check does not depend on their values.
    const auto expected = [](int32_t type) {
        return cat({B(2), B(type), B(DrawContext::zoomLevel), B(0), I(320), I(180),
                    B(TextField::isQwerty ? 1 : 0), B(1), UTF("Pc platform xxx|" + GameApp::version)});
    };

    sender().sendClientInfo();  // no stored type: the one held is sent
    sender().sendClientInfoSecond();
    RecordStore::saveInt("clienttype", 7);
    sender().sendClientInfo();
    sender().sendClientInfoSecond();

    const auto onMain = main.sent();
    const auto onSecond = second.sent();
    ASSERT_EQ(onMain.size(), 2u);
    ASSERT_EQ(onSecond.size(), 2u) << "the second session is used directly, connected or not";
    EXPECT_EQ(onMain[0].command, -29);
    EXPECT_EQ(onMain[0].payload, expected(4));
    EXPECT_EQ(onSecond[0].payload, expected(2));
    EXPECT_EQ(onMain[1].payload, expected(7));
    EXPECT_EQ(onSecond[1].payload, expected(7));
    // The stored type also replaces the held ones, so code that reads these fields after a send
    // sees 7 as well.
    EXPECT_EQ(Main::typeClient, 7);
    EXPECT_EQ(SysUtil::clientType, 7);

    MainCanvas::w = savedW;
    MainCanvas::h = savedH;
    MainCanvas::isTouch = savedTouch;
    Main::typeClient = savedType;
    SysUtil::clientType = savedSysType;
}

// A dropped request must not move the start of the wait. In the third case the requests fall at 0,
// 300 and 500 ms: the one at 300 is dropped, and the one at 500 goes out because it is 500 after
// the last sent one, although only 200 after the dropped one.
TEST_F(RequestSenderTest, ZoneChangesAreThrottledTo500ms) {
    struct Step {
        // Milliseconds since the previous step, not since the start of the case.
        int64_t after;
        // Running total for the case, so a number equal to the one before means the request was
        // dropped.
        size_t sentSoFar;
    };
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"499 ms apart", {{0, 1}, {499, 1}}},
        {"500 ms apart", {{0, 1}, {500, 2}}},
        {"a dropped one does not restart the wait", {{0, 1}, {300, 1}, {200, 2}}},
    };
    for (const auto& [name, steps] : cases) {
        // The new clock and the zeroed last time belong together: a time left from the previous
        // case would have been taken on that case's clock, and the first request here could be
        // dropped.
        testsupport::FakeClock clock;
        RequestSender::lastZoneChangeTime = 0;
        main.clear();
        for (const Step& step : steps) {
            clock.advance(step.after);
            sender().requestChangeZone(5, -1);
            EXPECT_EQ(main.sent().size(), step.sentSoFar) << name << " at +" << step.after;
        }
    }
}

// The clock moves only when advanced, so the marks are exact: A at 5000, B at 5010, and A again at
// 5020. The last one replaces the 5000, which shows that the failed send did not skip the mark.
TEST_F(RequestSenderTest, TimeMarksAreTakenAfterTheSend) {
    testsupport::FakeClock clock(5000);
    sender().sendTimeMarkA();
    clock.advance(10);
    sender().sendTimeMarkB();
    EXPECT_EQ(RequestSender::lastEcho120Time, 5000);
    EXPECT_EQ(RequestSender::lastEcho121Time, 5010);
    sender().session = nullptr;  // a failed send still takes the mark
    clock.advance(10);
    sender().sendTimeMarkA();
    EXPECT_EQ(RequestSender::lastEcho120Time, 5020);
}

// A value that does not fit its length field must drop the whole message and log one line. Sending
// a wrapped length would make the receiver misread what follows: 256 fields in a one-byte count
// would be announced as 0.
TEST_F(RequestSenderTest, FieldsTooLongForTheirLengthAreRefusedWithALogLine) {
    std::vector<std::string> lines;
    // The sink holds `lines` by reference, so it has to be removed before `lines` goes out of
    // scope.
    platform::Log::setSink([&](const std::string&, const std::string& line) { lines.push_back(line); });
    // One byte over the limit; a text of exactly kMaxTextBytes is sent at the end of the test.
    const std::string longText(MessageWriter::kMaxTextBytes + 1, 'a');
    const std::vector<std::pair<const char*, std::function<void(RequestSender&)>>> cases = {
        {"text", [&](RequestSender& r) { r.sendMapChat(longText); }},
        {"text before other fields", [&](RequestSender& r) { r.createCharacter(longText, 1, 2); }},
        {"form field count", [](RequestSender& r) { r.sendInputForm(std::vector<std::string>(256, "x")); }},
        {"server data length",
         [](RequestSender& r) {
             // The data length is written as a short, so this limit is kMaxShortCount and not the
             // 255 of a one-byte count.
             r.sendServerData(1, 3, std::vector<int8_t>(RequestSender::kMaxShortCount + 1));
         }},
        {"monster count",
         [](RequestSender& r) {
             // 256 is one more than a byte can count. The character is needed too: monsters alone
             // are written without a count, so this limit applies to the form with both lists.
             r.sendAttack(std::vector<RequestSender::MobTarget>(256), charList({5}), 1);
         }},
    };
    for (const auto& [name, send] : cases) {
        main.clear();
        lines.clear();
        send(sender());
        EXPECT_TRUE(main.sent().empty()) << name;
        EXPECT_EQ(lines.size(), 1u) << name;
    }
    platform::Log::setSink(nullptr);

    // The largest that fit still go out.
    main.clear();
    // 255 is the largest count a byte holds. Together with the refused 256 this fixes the limit
    // from both sides.
    sender().sendInputForm(std::vector<std::string>(255, "x"));
    sender().sendMapChat(std::string(MessageWriter::kMaxTextBytes, 'a'));
    EXPECT_EQ(main.sent().size(), 2u);
}

// Without a session a request fails inside the sender. requestMapExit passes the exception on,
// while the other three swallow it, so their callers get no exception to tell them that nothing
// was sent. TearDown puts the saved session back, so the null set here does not reach later tests.
TEST_F(RequestSenderTest, OnlyTheMapExitLetsAFailureReachItsCaller) {
    sender().session = nullptr;
    EXPECT_THROW(sender().requestMapExit(), std::logic_error);
    EXPECT_NO_THROW(sender().requestMapExitAlt());
    EXPECT_NO_THROW(sender().sendMapChat("hi"));
    EXPECT_NO_THROW(sender().createCharacter("Kai", 1, 1));
}
