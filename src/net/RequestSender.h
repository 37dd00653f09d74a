#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ObjectList.h"
#include "net/ISession.h"
#include "net/ImageSourceList.h"
#include "net/NetMessage.h"

// The password of every guest login, also sent when an account takes over a guest account; a setting of
// the build (RPG_GUEST_PASSWORD) since the server decides it.
#ifndef RPG_GUEST_PASSWORD
#define RPG_GUEST_PASSWORD "a"
#endif
inline constexpr const char* kGuestTakeoverPassword = RPG_GUEST_PASSWORD;

// The one place that builds outgoing game messages: one operation per request, each building its own
// message and handing it to a session without waiting for an answer. Called from the main thread and
// from the assistant's threads; the session is chosen per message, so concurrent requests never steer
// each other's messages.
class RequestSender {
  public:
    using MessagePtr = std::shared_ptr<NetMessage>;

    // The second session as the session chooser sees it; tests put a capturing one in.
    struct SecondRoute {
        ISession* session = nullptr;
        std::function<bool()> isConnected;
        std::function<bool()> isConnecting;
    };

    // A monster as an attack names it.
    struct MobTarget {
        int32_t mobId = 0;
        bool isSummoned = false;
    };
    // Ids or indexes of a list of the game's objects; none stands for a missing entry.
    using OptionalIds = std::vector<std::optional<int32_t>>;

    // The hooks through which requests reach the game; the game's start-up sets them (Main::installHooks).
    // Sends the own character's move: reads its position and guards and calls the plain sendCharMove.
    static inline std::function<void()> onCharMove;
    // The own character's state, which item use reads.
    static inline std::function<int32_t()> ownCharacterState;
    // Takes the assistant's typed commands; true when the text was one and must not reach the map.
    static inline std::function<bool(const std::string&)> onChatCommand;
    // Connects the main session unless it is connected (MainCanvas::connect).
    static inline std::function<void()> onConnect;

    static RequestSender& getInstance();

    // A message with command -30, -29 or -28 whose first payload byte is `sub`.
    static MessagePtr newSubCommandMessage(int32_t sub);
    static MessagePtr newNotLoginMessage(int32_t sub);
    static MessagePtr newNotMapMessage(int32_t sub);

    // The main session; requests never change it (tests may point it at a capturing session).
    ISession* session;
    SecondRoute secondSession;
    // The game's second session, as getInstance sets it up.
    static SecondRoute gameSecondSession();

    static inline std::atomic<int64_t> lastZoneChangeTime{0};
    static inline std::atomic<int64_t> lastEcho120Time{0};
    static inline std::atomic<int64_t> lastEcho121Time{0};
    static inline std::atomic<int64_t> echo120RoundTrip{0};
    static inline std::atomic<int64_t> echo121RoundTrip{0};
    // Set when a resource or image-source request had to use the main session; never cleared.
    static inline std::atomic<bool> isMainSessionFallback{false};
    // The last consignment, which the assistant repeats while the quantity is not 0.
    static inline std::atomic<int8_t> lastConsignAction{0};
    static inline std::atomic<int32_t> lastConsignItemId{0};
    static inline std::atomic<int8_t> lastConsignKind{0};
    static inline std::atomic<int32_t> lastConsignPrice{0};
    static inline std::atomic<int32_t> lastConsignQuantity{0};

    static constexpr int64_t kZoneChangeIntervalMs = 500;
    // Largest count or length that a 1-byte and a 2-byte field can carry (the reader's 16-bit counts are
    // signed).
    static constexpr size_t kMaxByteCount = 255;
    static constexpr size_t kMaxShortCount = 32767;

    // Connection, login, account and data versions.
    void sendClientInfo();
    void sendClientInfoSecond();
    void login(const std::string& user, const std::string& password, const std::string& version,
               int32_t kind);
    // guestPassword and version are not sent: a fixed one-letter password goes with a guest name.
    void registerAccount(const std::string& user, const std::string& password,
                         const std::optional<std::string>& guestUser,
                         const std::optional<std::string>& guestPassword, const std::string& version);
    void login2(const std::string& text);
    void createCharacter(const std::string& name, int32_t classIndex, int32_t lookId);
    void sendForm42(const std::string& t1, const std::string& t2, const std::string& t3,
                    const std::string& t4, const std::string& t5, const std::string& t6,
                    const std::string& t7, const std::string& t8, const std::string& t9);
    void request38();
    void sendDeviceText();
    void sendDeviceTextSecond();
    void sendTimeMarkA();
    void sendTimeMarkB();
    void sendServerData(int32_t kind, int32_t id, const std::optional<std::vector<int8_t>>& data);
    void request87();
    void sendNotMap6();
    void sendNotMap7();
    void sendNotMap8();
    void sendNotMap13();
    void sendNotMap10(int32_t mapId);
    void requestLevelCaptions(int32_t value);
    void request69();

    // Movement, map exits, zones and travel.
    void sendCharMove();
    // The move itself, as the game read it: the ground flag, x, and y when it changed. True when the
    // message was handed over.
    bool sendCharMove(bool onGround, int32_t cx, int32_t cy, bool sendsY);
    // Errors reach the caller.
    void requestMapExit();
    void requestMapExitAlt();
    void requestChangeZone(int32_t zoneId, int32_t reserved);
    void requestZoneList();
    void request39();
    void request58();
    void requestTransportNow();
    void requestMagicTree(int32_t index);

    // Combat, skills, targets, revival and stats.
    // `charIds` are the targeted characters' ids.
    void sendAttack(const std::vector<MobTarget>& mobs, const OptionalIds& charIds, int32_t kind);
    void selectSkill(int32_t skillId);
    void sendByte45(int32_t code);
    void sendTarget79(int32_t charId);
    void sendSubCommand63(int32_t charId);
    void sendSubCommand64(int32_t charId, int32_t value);
    void sendPlayerAction59(int32_t action, int32_t kind, int32_t charId);
    void requestDuel(int32_t charId);
    void requestReviveA();
    void requestReviveB();
    void addStatPoints(int32_t stat, int32_t count);
    void sendFusion(int32_t mode);
    void sendByteArray113(const std::vector<int8_t>& slots);
    void request114();
    void sendElapsedSeconds(int32_t seconds);
    void sendByte112(int32_t value);
    void sendByte108(int32_t value);
    void requestPetInfo();
    void sendInt18(int32_t value);

    // Items, inventory, shop, trade, combine and consignment.
    void useItem(int32_t type, int32_t where, int32_t index, int32_t templateId);
    void sendItemMove(int32_t type, int32_t index);
    void pickUpItem(int32_t itemMapId);
    void sendTrade(int32_t action, int32_t charId, int32_t index, int32_t amount);
    // `indexes` are the items' places in the bag.
    void sendCombine(int32_t action, const OptionalIds& indexes);
    void sendConsignment(int32_t action, int32_t itemId, int32_t kind, int32_t price, int32_t quantity);
    void sendShorts6(int32_t kind, int32_t templateId, int32_t count);
    void sendByteByteShort7(int32_t action, int32_t place, int32_t value);
    void sendItemIndexes(const OptionalIds& indexes);
    void setLockInventory(int32_t code);
    void requestGems(int32_t index);
    void sendIdType56(int32_t id, int32_t type);
    void sendByte34(int32_t action);
    void sendByte34b(int32_t action);

    // Chat, friends, enemies and clan.
    void sendMapChat(const std::string& text);
    void sendPrivateChat(const std::string& text, int32_t charId);
    void sendText71(const std::string& text);
    void sendClanChannel(int32_t type, const std::string& text, int32_t id);
    void answerClanMessage(int32_t messageId);
    void answerClanMessageChoice(int32_t messageId, int32_t choice);
    void sendClanAction(int32_t action, int32_t charId, int32_t a, int32_t b);
    void searchClan(const std::string& text);
    void requestClanMembers(int32_t clanId);
    void sendAction46(int32_t action, int32_t value, const std::string& text);
    void request55();
    void requestFriend(int32_t action, int32_t charId);
    void requestEnemy(int32_t action, int32_t charId);

    // NPC menus, server forms, canvas dialogs and panel actions.
    void openNpcMenu(int32_t npcId);
    void confirmMenu(int32_t npcId, int32_t option);
    void selectMenu(int32_t npcId, int32_t menuId, int32_t optionId);
    void sendInputForm(const std::vector<std::string>& fields);
    void sendTwoTexts(const std::string& first, const std::string& second);
    void sendNotMap18(const std::string& text, int32_t id);
    void sendNotMap37(int32_t number);
    void sendNotMap39(int32_t number);
    void sendNotMap41(int32_t number);
    void sendText53(const std::string& text);
    void sendText17(const std::string& text);
    void sendInt76(int32_t value);
    void sendInt77(int32_t value);
    void sendInt37(int32_t value);
    void request50();
    void sendShort27(int32_t value);
    void sendShortText88(int32_t value, const std::string& text);
    void sendText96(const std::string& text, int32_t index);
    void requestFlag(int32_t type, int32_t value);
    // c is a character code; only its low byte is sent.
    void sendCaptchaChar(int32_t c);
    void sendByte127(int32_t kind, int32_t value);
    void request24();
    void sendByteShort127(int32_t action, int32_t cardId);

    // Pictures, templates and other resources.
    void requestMonsterTemplate(int32_t templateId);
    void requestEffectData(int32_t effectId);
    void requestImageByName(const std::string& name);
    void requestIcon(int32_t iconId);
    void requestBagImage(int32_t bagId);
    void requestClanImage(int32_t imageId);
    void requestBackgroundItemImage(int32_t itemId);
    void sendImageSources(const ObjectList<ImageSourceList>& sources);
    void requestResource(int32_t action, const std::optional<std::vector<std::string>>& list);

  private:
    enum class Route { main, chooser, chooserWithFallback, second };

    RequestSender();

    static MessagePtr message(int32_t command);
    // Throws, after a log line, when a count or length does not fit its field.
    static void checkFits(size_t count, size_t max, const char* what);
    static MessagePtr clientInfoMessage(int32_t clientType);

    // Builds and sends one request; an error while building or sending drops the message silently.
    // `build` gives null when a guard says nothing is to be sent. True when the message was handed over.
    template <class Build>
    bool post(Route route, Build&& build) {
        MessagePtr built;
        bool sent = false;
        try {
            built = build();
            if (built) sent = deliver(built, route);
        } catch (const std::exception&) {
            // Dropped: the caller carries on as if the request had been sent.
        }
        if (built) built->cleanup();
        return sent;
    }
    // False when the message was refused and dropped.
    bool deliver(const MessagePtr& message, Route route);
    ISession& sessionFor(Route route);

    void postEmpty(int32_t command, Route route = Route::main);
    void postByte(int32_t command, int32_t value);
    void postShort(int32_t command, int32_t value);
    void postInt(int32_t command, int32_t value);
    void postText(int32_t command, const std::string& text);
    void postNotMapInt(int32_t sub, int32_t value);
};
