/*
 * Fills the command table with the rows that take a number or text and with those that act at once
 * on the character, the zone or the connection. A row with a number reads it through one of the
 * small helpers, which give nothing on bad text; the row then returns false before it has changed
 * anything, and ChatCommands::handle passes that on with the line intact. A number that reads is
 * stored in a static AutoAssistant field or used for a move, request or task. The drop list is
 * kept as one comma-separated text in memory and saved through RecordStore when an entry is added
 * or removed.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "actors/Char.h"
#include "actors/MapItem.h"
#include "actors/Npc.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/ChatArgs.h"
#include "assistant/ChatCommands.h"
#include "assistant/InfoBar.h"
#include "foundation/RecordStore.h"
#include "foundation/TextFormat.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

namespace {

using A = AutoAssistant;

// The time scales "speed" accepts: 0 would stop the fixed tick, and with it the chat box, for good.
constexpr float kMinTimeScale = 0.1f, kMaxTimeScale = 10.0f;

// Once the command is taken out, the remainder must be one whole number: "dk 12" gives 12, "dk
// 12a" and "dk 1 2" give nothing. Blanks around the number and a sign are accepted, so negative
// values get through to the caller.
template <class T = int32_t>
std::optional<T> restAfter(const std::string& text, const std::string& command) {
    return ChatArgs::convert<T>(TextFormat::replace(text, command, ""));
}

// length is the size of the command with its blank: "kx 12" cut at 3 leaves "12". A text shorter
// than that becomes an empty string, which converts to nothing, where substr would throw.
std::optional<int32_t> afterCut(const std::string& text, size_t length) {
    return ChatArgs::convert<int32_t>(text.size() < length ? std::string() : text.substr(length));
}

// The second piece of the text split at every blank.
std::optional<int32_t> secondWord(const std::string& text) {
    const size_t first = text.find(' ');
    if (first == std::string::npos) return std::nullopt;
    const size_t second = text.find(' ', first + 1);
    // Only the word between the first and second blank counts, so "bhp 500 9" gives 500. With two
    // blanks after the command the piece is empty and the value does not read.
    const std::string piece = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (piece.empty()) return std::nullopt;
    return ChatArgs::convert<int32_t>(piece);
}

std::optional<float> scaleAfter(const std::string& text) {
    // Six is the length of "speed " with its blank; a text no longer than that holds no value.
    if (text.size() <= 6) return std::nullopt;
    const size_t first = text.find_first_not_of(' ', 6);
    if (first == std::string::npos) return std::nullopt;
    // from_chars skips no leading blanks, and the check below wants the whole text used up, so
    // blanks are cut at both ends first.
    const std::string rest = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    float value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Comparing end with the end of the text refuses trailing characters: "1.5x" stops at the x
    // and gives nothing. Words such as "inf" do read as a float, so the caller still has to check
    // the range.
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return value;
}

// A decimal fraction with at least one digit after the point.
std::string fractionText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // to_chars writes the shortest form, so 2.0f comes out as "2" and becomes "2.0" here. A text
    // with a point or an exponent, such as "0.5" or "1e+10", stays unchanged.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// The character at index n of the map's list; none for a negative or too large n.
CharPtr charAt(int32_t n) {
    return n >= 0 ? GameScreen::chars.at(n) : nullptr;
}

// Typed shifts may be as large as an int: the position stays within an int instead of overflowing.
int32_t shifted(int32_t position, int64_t by) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    // The sum is made in 64 bits and clamped before narrowing: position 100 moved by 2147483647
    // ends at 2147483647. The callers pass shifts of at most 2147483648 in size, so the sum itself
    // has ample room.
    return static_cast<int32_t>(std::clamp(int64_t{position} + by, low, high));
}

// sendCharMove is given no coordinates, so both must be written to the character before it is
// called.
void shift(int64_t dx, int64_t dy) {
    const auto me = Char::getOwnCharacter();
    me->cx = shifted(me->cx, dx);
    me->cy = shifted(me->cy, dy);
    RequestSender::getInstance().sendCharMove();
}

std::shared_ptr<Npc> dropListSpeaker() {
    const auto me = Char::getOwnCharacter();
    int32_t avatar = 0;
    const auto& bar = GameScreen::infoBar;
    // The planet serves as an index and is checked at both ends. Without an info bar, or with a
    // planet outside the list, the avatar stays 0. The chosen row must hold at least three icons.
    if (bar && me->planet >= 0 && me->planet < static_cast<int32_t>(bar->faceIcons.size()))
        avatar = bar->faceIcons[static_cast<size_t>(me->planet)][2];
    return std::make_shared<Npc>(5, 0, -100, 100, 5, avatar);
}

// The drop list without the entries equal to id, each entry still after a comma.
std::string withoutEntry(const std::string& list, const std::string& id) {
    // Compares whole entries, so removing "12" from ",12,120,12" drops both copies of 12 and gives
    // ",120". Empty pieces, such as the one before the leading comma, are skipped, and an empty
    // list stays empty.
    std::string kept;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(start, end - start);
        if (!entry.empty() && entry != id) kept += "," + entry;
        start = end + 1;
    }
    return kept;
}

}  // namespace

void ChatCommands::addValueRows(Rows& r) {
    // A number after the command into a field, with its reply.
    const auto number = [&r](const std::string& command, int32_t* field, std::function<std::string(int32_t)> say) {
        // The action takes copies of the command, the field pointer and the reply function,
        // because the parameters of number end with this call.
        r[command] = [command, field, say](const std::string& text) {
            const auto value = restAfter(text, command);
            if (!value) return false;
            *field = *value;
            reply(say(*value));
            return true;
        };
    };
    const auto plain = [](const std::string& before, const std::string& after = "") {
        return [before, after](int32_t n) { return before + std::to_string(n) + after; };
    };
    const auto grouped = [](const std::string& before, const std::string& after = "") {
        return [before, after](int32_t n) { return before + TextFormat::formatNumber(n) + after; };
    };
    number("dk ", &A::bossSearchZone, plain("Dò boss từ khu "));
    number("banitem ", &A::sellItemId, plain("Item sẽ bán khi hết vàng : "));
    number("avang ", &A::goldLowLimit, plain("Auto bán/nhận vàng khi vàng < "));
    number("npcvang ", &A::goldNpcId, plain("Npc Auto Nhận Vàng : "));
    number("hpboss ", &A::ksBossHp, grouped("HP Boss khi đạt ", " sẽ oánh bỏ con mẹ boss"));
    number("ths ", &A::reviveDelaySeconds, plain("Delay auto hồi sinh: ", "s"));
    number("bt ", &A::earringDelaySeconds, plain("Delay auto bông tai: ", "s"));
    r["delay "] = [plain](const std::string& text) {
        // The count must equal the length of "delay " including its blank; renaming the command
        // means changing it too. The other rows that call afterCut or cut with substr depend on
        // their counts in the same way.
        const auto value = afterCut(text, 6);
        if (!value) return false;
        A::pickDelayMs = *value;
        reply(plain("Delay nhặt: ", "ms")(*value));
        return true;
    };
    r["tdc "] = [](const std::string& text) {
        const auto value = restAfter(text, "tdc ");
        if (!value) return false;
        // The next assistant tick copies it into my character: the reply still shows the old speed.
        A::moveSpeed = *value;
        reply("Tốc độ phóng: " + std::to_string(Char::getOwnCharacter()->speed));
        return true;
    };
    r["speed "] = [](const std::string& text) {
        const auto value = scaleAfter(text);
        if (!value) return false;
        // A number outside the limits still counts as a handled command: "speed 50" leaves the
        // scale alone and the reply shows the one in force. By contrast, "speed abc" has already
        // returned false above.
        if (std::isfinite(*value) && *value >= kMinTimeScale && *value <= kMaxTimeScale) Main::setTimeScale(*value);
        reply("Tốc Độ Game: " + fractionText(Main::timeScale));
        return true;
    };
    // Differs from number in what it tolerates: "bhp 500 abc" is read as 500, while "bt 5 abc"
    // fails because its whole remainder must be a number.
    const auto secondNumber = [&r](const std::string& command, int32_t* field, const std::string& caption) {
        r[command] = [field, caption](const std::string& text) {
            const auto value = secondWord(text);
            if (!value) return false;
            *field = *value;
            reply(caption + TextFormat::formatNumber(*value));
            return true;
        };
    };
    secondNumber("bhpdt ", &A::discipleBeanHpThreshold, "HP buff đậu đệ tử: ");
    secondNumber("bkidt ", &A::discipleBeanKiThreshold, "KI buff đậu đệ tử: ");
    secondNumber("bhp ", &A::beanHpThreshold, "HP buff đậu: ");
    secondNumber("bki ", &A::beanKiThreshold, "KI buff đậu: ");
    const auto shiftBy = [&r](const std::string& command, int32_t dx, int32_t dy, const std::string& caption) {
        r[command] = [command, dx, dy, caption](const std::string& text) {
            const auto value = restAfter(text, command);
            if (!value) return false;
            A::shiftStep = *value;
            // Widened before multiplying, since -1 times the lowest int32_t does not fit 32 bits.
            // "l 50" lowers cx by 50 and "u 50" lowers cy by 50; a negative number moves the
            // opposite way.
            shift(int64_t{dx} * *value, int64_t{dy} * *value);
            reply(caption + std::to_string(*value));
            return true;
        };
    };
    shiftBy("l ", -1, 0, "Dịch trái ");
    shiftBy("r ", 1, 0, "Dịch phải ");
    shiftBy("u ", 0, -1, "Khinh công ");
    shiftBy("d ", 0, 1, "Đi vào lòng đất ");
    r["smpet "] = [](const std::string& text) {
        // Read as int64_t so that powers beyond the int range, such as 40000000000, are accepted.
        // A value other than 0 also makes "aout" a command; setting 0 turns that word back into
        // chat.
        const auto value = restAfter<int64_t>(text, "smpet ");
        if (!value) return false;
        A::discipleQuitPower = *value;
        MainCanvas::startOKDialog("Sức mạnh đệ tử khi đạt " + formatThousands(*value) + " sẽ tự out game");
        return true;
    };
    r["goirong "] = [](const std::string& text) {
        // Read first: a bad number leaves the switch as it was.
        const auto value = restAfter(text, "goirong ");
        if (!value) return false;
        // Typing the command flips the switch whatever the number is, so "goirong 5" twice turns
        // it on and off again. The number is stored and both replies appear each time.
        A::isAutoCallDragon = !A::isAutoCallDragon;
        A::summonBallStars = *value;
        reply("Bắt đầu gọi rồng " + std::to_string(*value) + " sao");
        reply("Auto gọi rồng: " + onOff(A::isAutoCallDragon));
        return true;
    };

    // Texts and the drop list.
    const auto text = [&r](const std::string& command, std::string* field, const std::string& caption) {
        r[command] = [command, field, caption](const std::string& line) {
            *field = TextFormat::replace(line, command, "");
            reply(caption + *field);
            return true;
        };
    };
    text("ndctg ", &A::worldChatText, "Nội dung chat thế giới : ");
    text("ndc ", &A::autoSayText, "Nội dung chat : ");
    r["do "] = [](const std::string& line) {
        // The assignment fills the optional name, so the reply below may dereference it.
        A::bossSearchName = TextFormat::replace(line, "do ", "");
        reply("Boss cần dò: " + *A::bossSearchName);
        return true;
    };
    r["clrz"] = [](const std::string&) {
        A::bossSearchZone = 0;
        reply("Reset khu dò boss xuống");
        return true;
    };
    r["listdo"] = [](const std::string&) {
        NpcTextBubble::showTalk("List đồ cần vứt : " + A::dropList, 100000, dropListSpeaker());
        return true;
    };
    r["clrdo"] = [](const std::string&) {
        A::dropList.clear();
        reply("Đã clear danh sách đồ cần vứt");
        return true;
    };
    r["adddo "] = [](const std::string& line) {
        const std::string id = line.substr(6);
        // The comma goes in front, so the first entry turns an empty list into ",12"; withoutEntry
        // skips the empty piece this leaves. The id is taken as plain text without a number check,
        // and adding it again puts in a second copy.
        A::dropList += "," + id;
        RecordStore::saveString("DoCanVut", A::dropList);
        reply("Đã thêm item " + id + " vào danh sách vứt đồ");
        return true;
    };
    r["rmdo "] = [](const std::string& line) {
        const std::string id = line.substr(5);
        // The typed id must equal the stored text exactly, and every copy of it goes. The
        // shortened list is then saved under the key that "adddo " uses.
        A::dropList = withoutEntry(A::dropList, id);
        RecordStore::saveString("DoCanVut", A::dropList);
        reply("Đã xóa item " + id + " khỏi danh sách vứt đồ");
        return true;
    };
    r["server "] = [](const std::string& line) {
        // Only the record is written. Nothing here touches the open connection, and the reply asks
        // the player to leave the game.
        RecordStore::saveString("ServerAdd", TextFormat::replace(line, "server ", ""));
        reply("Vui lòng out game và xóa dữ liệu");
        return true;
    };
    r["findpath"] = [](const std::string&) {
        reply(RecordStore::getDataPath());
        return true;
    };
}

void ChatCommands::addActionRows(Rows& r) {
    r["gmt"] = [](const std::string&) {
        // Clears just the switch; followTarget keeps its last character until "gmt " names
        // another.
        A::isFollowTarget = false;
        return true;
    };
    r["gmt "] = [](const std::string& text) {
        const auto index = afterCut(text, 4);
        if (!index) return false;
        // An index with nobody behind it changes nothing and gives no reply, yet returns true, so
        // the line still counts as a command and is emptied. A follow already running keeps its
        // target.
        if (const auto target = charAt(*index)) {
            A::isFollowTarget = true;
            A::followTarget = target;
        }
        return true;
    };
    r["go "] = [](const std::string& text) {
        const auto index = afterCut(text, 3);
        if (!index) return false;
        // The index counts from 0 in GameScreen::chars, as it does for "gmt ". The position is
        // read at this moment, so the character goes to where the target stands now.
        if (const auto target = charAt(*index)) {
            A::teleportTo(target->cx, target->cy);
            Char::getOwnCharacter()->setFocus(target);
        }
        return true;
    };
    r["getitem"] = [](const std::string&) {
        const auto item = Char::getOwnCharacter()->itemFocus;
        // The focused item may be missing, and so may its template; in both cases the command ends
        // without a reply.
        if (item && item->template_)
            reply(item->template_->name + ": " + std::to_string(item->template_->templateID));
        return true;
    };
    r["abdkb "] = [](const std::string& text) {
        const auto level = afterCut(text, 6);
        if (!level) return false;
        // Levels 1 to 110 are accepted. A number outside gets a refusal and still ends as a
        // handled command, while text that is no number has returned false before this test.
        if (*level < 1 || *level > 110) {
            reply("Có con cặc");
            return true;
        }
        const int32_t n = *level;
        // The level is captured by copy, since the task may use it after this action has returned.
        AssistantTasks::start(AssistantTasks::Kind::TreasureMap, [n] { return A::treasureMapThread(n); });
        reply("Lên đường em êy");
        return true;
    };
    // Shared by "tuonglai", which passes the fixed id 38, and "npc ", which passes the typed id on
    // without a range check. goToNpc is called before the menu is requested.
    const auto visitNpc = [](int32_t npcId) {
        A::goToNpc(npcId);
        RequestSender::getInstance().openNpcMenu(npcId);
    };
    r["tuonglai"] = [visitNpc](const std::string&) {
        visitNpc(38);
        reply("Tới tương lai nào");
        return true;
    };
    r["npc "] = [visitNpc](const std::string& text) {
        const auto npcId = secondWord(text);
        if (!npcId) return false;
        visitNpc(*npcId);
        return true;
    };
    r["skin"] = [](const std::string&) {
        // A monster keeps no looks to copy.
        const auto me = Char::getOwnCharacter();
        if (const auto c = me->charFocus) {
            me->head = c->head;
            me->body = c->body;
            me->leg = c->leg;
        }
        // Not an else: with both a character and an NPC focused, the NPC's looks are written last
        // and win. The new looks are set on the local character, no request is sent from here, and
        // the reply appears even with nothing focused.
        if (const auto npc = me->npcFocus) {
            me->head = npc->head;
            me->body = npc->body;
            me->leg = npc->leg;
        }
        reply("Thay đổi ngoại hình");
        return true;
    };
    r["matketnoi"] = [](const std::string&) {
        // Both sessions are closed before the canvas is told of the disconnect, and a missing
        // canvas is skipped.
        GameSession::getInstance().close();
        SecondSession::getInstance().close();
        if (GameApp::canvas) GameApp::canvas->onDisconnected(true);
        return true;
    };
    r["k "] = [](const std::string& text) {
        const auto zone = restAfter(text, "k ");
        if (!zone) return false;
        // Sends one request and is done, whereas "kx " hands the zone to a task that runs
        // enterZoneThread.
        RequestSender::getInstance().requestChangeZone(*zone, -1);
        return true;
    };
    r["kx "] = [](const std::string& text) {
        const auto zone = afterCut(text, 3);
        if (!zone) return false;
        // One enter-zone loop at a time: a second "kx" while one waits does nothing.
        if (AssistantTasks::isRunning(AssistantTasks::Kind::EnterZone)) return true;
        // Copied into a plain int for the task, as the optional ends with this call. While an
        // earlier task runs, the test above has already returned, so the zone typed first stays
        // the one being tried.
        const int32_t n = *zone;
        AssistantTasks::start(AssistantTasks::Kind::EnterZone, [n] { return A::enterZoneThread(n); });
        return true;
    };
}
