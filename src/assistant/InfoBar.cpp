/*
 * Queues short lines in a ChatBubble and moves, times and paints that bubble. addInfo and
 * addChatLine fill the queue and clear isDone; update then eases the position towards the target,
 * re-aims the target on every third game tick and runs the time of the current line. When the last
 * line is used up, isDone stops the re-aiming so that the bubble can slide to kHiddenY, and
 * resetBubble empties it. The bubble's current line has to stay the front of its queue, so code
 * that removes from the front also sets current and lays it out again.
 */
#include "assistant/InfoBar.h"

#include <algorithm>
#include <string_view>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ChatBubble.h"
#include "actors/ItemTime.h"
#include "actors/Task.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/TouchPadScreen.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

namespace {

constexpr int32_t kHiddenY = -40;
constexpr int32_t kIdleUpdates = 200;
// A line without a countdown stays this many updates after its time before the bubble drops it.
constexpr int32_t kDropDelay = 20;
constexpr size_t kMaxWaiting = 10;
constexpr size_t kTrimmedOnFull = 5;
// The timed entry under which the assistant fights on by itself after a login.
constexpr int32_t kAutoFightEntry = 4387;

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The name of my task's current step, when there is one with a name.
std::string_view taskStepName() {
    const auto task = Char::getOwnCharacter()->task;
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (!task || task->index < 0 || static_cast<size_t>(task->index) >= task->subNames.size()) return {};
    const auto& name = task->subNames[static_cast<size_t>(task->index)];
    if (!name || isBlank(*name)) return {};
    return *name;
}

// A welcome or task line after a login sends the assistant back to the saved zone.
bool isReturnTrigger(const std::string& text) {
    const std::string lower = CodePoints::toLower(text);
    if (CodePoints::toLower(trimmed(text)).find("nhiệm vụ của bạn") != std::string::npos) return true;
    if (lower.find("chào mừng các bạn") != std::string::npos || lower.find("xin chào các") != std::string::npos)
        return true;
    const std::string_view step = taskStepName();
    // An empty step name is ruled out first: find succeeds at once for an empty text, so every
    // line would become a trigger.
    return !step.empty() && text.find(step) != std::string::npos;
}

template <typename T>
void keepLatest(std::vector<T>& kept) {
    // Trims in a block rather than one by one: at eleven elements the five oldest go and six
    // remain.
    if (kept.size() > kMaxWaiting) kept.erase(kept.begin(), kept.begin() + kTrimmedOnFull);
}

// Where a bar beside my character starts or heads when it leaves: 20 pixels behind my back.
int32_t besideMe() {
    const auto me = Char::getOwnCharacter();
    return me->cx + (me->dir == 1 ? -20 : 20) - GameScreen::cmx;
}

// One axis of the easing: a quarter of the distance per update, fractions carried in sixteenths.
void easeAxis(int32_t target, int32_t& position, int32_t& remainder, int32_t& step) {
    if (target == position) return;
    // From 0 towards 10, a is 40: the position moves 2 and 8 sixteenths are carried; the next a is
    // 8 + 32 = 40 and moves 2 again. For a negative distance the shift rounds down and the mask
    // stays positive, so the two still add up: -4 gives a move of -1 and a carry of 12.
    const int32_t a = remainder + (target - position) * 4;
    step = (target - position) * 4;
    position += a >> 4;
    remainder = a & 15;
}

}  // namespace

InfoBar::InfoBar() : bubble(std::make_shared<ChatBubble>()) {}

std::shared_ptr<InfoBar> InfoBar::getInstance() {
    if (!instance) instance = std::make_shared<InfoBar>();
    return instance;
}

void InfoBar::resetArrays() {
    for (auto& row : getInstance()->faceIcons) row.fill(0);
}

void InfoBar::hide() {
    if (bubble) bubble->hide();
}

// Both bars share this class, so only identity with GameScreen::chatBar tells which rules apply.
bool InfoBar::isChatBar() const { return GameScreen::chatBar.get() == this; }

void InfoBar::addInfo(const std::string& text, int32_t kind) {
    // The travel and the return trigger see every text, even a repeat that the check further down
    // keeps out of the queue.
    AutoTravel::onServerText(text);
    if (isReturnTrigger(text)) {
        AssistantTasks::start(AssistantTasks::Kind::ReturnToZone, AutoAssistant::returnToSavedZone);
        if (ItemTime::isMineActive(kAutoFightEntry)) GameScreen::autoAttackOn = true;
    }
    auto& queue = bubble->queue;
    if (queue.size() > 0 && queue.last() && queue.last()->text == text) return;
    // The size is tested before the new line goes in: a queue of 11 shrinks to 6 and then takes
    // the line.
    if (static_cast<size_t>(queue.size()) > kMaxWaiting) {
        for (size_t i = 0; i < kTrimmedOnFull; ++i) queue.removeAt(0);
        // The timing runs on the oldest line: it is the current one.
        if (queue.at(0) != bubble->current) {
            bubble->current = queue.at(0);
            bubble->tickCount = 0;
            bubble->layoutCurrent();
        }
    }
    bubble->addMessage(text, kind, nullptr, false);
    lines.push_back(text);
    keepLatest(lines);
    // The first line in an empty queue places the bar at once beside my character at the top edge;
    // later lines leave it where it is.
    if (queue.size() == 1) {
        y = 0;
        x = besideMe();
    }
    isDone = false;
}

void InfoBar::addChatLine(const std::string& text, std::shared_ptr<Char> speaker, bool plain) {
    if (speaker) speakerId = speaker->id;
    chatLines.push_back({text, speaker, plain});
    keepLatest(chatLines);
    // The speaker is moved away here, so the record in chatLines has to take its copy first.
    bubble->addMessage(text, 3, std::move(speaker), plain);
    isDone = false;
}

void InfoBar::update() {
    // The countdown runs only while the queue is empty and the bar is not yet at kHiddenY. It
    // stands before the isEnabled test, so a disabled bar is put away too.
    if (bubble->queue.size() == 0 && y != kHiddenY && --bubble->idleCountdown <= 0) {
        resetBubble();
        y = kHiddenY;
    }
    if (!isEnabled) return;
    // An open dialog freezes the chat bar as a whole: neither its position nor the time of its
    // line moves on.
    if (isChatBar() && GameScreen::instance && GameScreen::instance->confirmDialog) return;
    easeTowardsTarget();
    // The easing comes before this return, so a bar whose lines are gone still slides out of view.
    if (bubble->queue.size() == 0 || !bubble->current) return;
    if (!isDone) {
        if (openMessagesCountdown > 0 && --openMessagesCountdown == 0 && MainCanvas::panel) {
            MainCanvas::panel->showMessages();
            MainCanvas::panel->show();
        }
        if (MainCanvas::gameTick % 3 == 0) placeTarget();
        const auto me = Char::getOwnCharacter();
        direction = me->cx - GameScreen::cmx < x ? -1 : 1;
    }
    timeCurrentLine();
}

void InfoBar::easeTowardsTarget() {
    easeAxis(targetX, x, xRemainder, xStep);
    easeAxis(targetY, y, yRemainder, yStep);
    // The face frame flips on every fifth update.
    if (++frameCounter > 4) {
        iconFrame = 1 - iconFrame;
        frameCounter = 0;
    }
}

void InfoBar::placeTarget() {
    const ChatBubble& b = *bubble;
    const int32_t screenW = MainCanvas::w;
    if (b.current->character) {
        // A line from another character shows at the top right.
        if (b.boxW + 155 < screenW - 50) {
            // On a screen 320 wide, a box of 100 passes the test (255 < 270) and gets x 320 - 60 -
            // 50 = 210; one of 120 fails it (275) and gets 320 - 60 - 20 = 240.
            targetX = screenW - 60 - b.boxW / 2;
            targetY = b.boxH + 10;
        } else {
            targetX = screenW - b.boxW / 2 - 20;
            targetY = screenW > MainCanvas::h || screenW < 220 ? b.boxH + 10 : b.boxH + 45;
        }
        return;
    }
    const auto me = Char::getOwnCharacter();
    targetX = me->cx - GameScreen::cmx + (me->dir == 1 ? -20 : 20);
    if (targetX <= 24) targetX += b.boxW / 2;
    if (targetX >= screenW - 24) targetX -= b.boxW / 2;
    const int32_t wrapped = b.lines ? static_cast<int32_t>(b.lines->size()) : 0;
    // The lower bound grows with the text: with three wrapped lines the target is never above y
    // 58, however high my character stands.
    targetY = std::max(me->cy - GameScreen::cmy - 40, 12 * wrapped + 22);
}

void InfoBar::timeCurrentLine() {
    ChatBubble& b = *bubble;
    CharacterNote& line = *b.current;
    // There are two clocks. A line with a holdTotal runs on real time, losing at most one holdTick
    // per update and one per 100 ms, so 30 ticks take some three seconds; any other line counts
    // updates in tickCount until it reaches its size.
    const bool hasCountdown = line.holdTotal > 0;
    bool isUsedUp = false;
    if (hasCountdown) {
        const int64_t now = SysUtil::nowMillis();
        line.lastStep = now;
        if (line.holdTicks > 0 && now - line.startTime >= 100) {
            --line.holdTicks;
            line.startTime = now;
        }
        isUsedUp = line.holdTicks == 0;
    } else {
        isUsedUp = ++b.tickCount >= line.size;
    }
    if (!isUsedUp) return;
    if (b.queue.size() > 1) {
        b.queue.removeAt(0);
        // A countdown line does not advance tickCount here, so only the other kind clears it to
        // give its successor the full time.
        if (!hasCountdown) b.tickCount = 0;
        b.current = b.queue.at(0);
        b.layoutCurrent();
        return;
    }
    // Without a countdown this part repeats on each update until the drop delay is over, so the
    // text stays readable while the bubble slides and the exit point follows my character.
    isDone = true;
    targetY = kHiddenY;
    targetX = besideMe();
    if (hasCountdown) {
        resetBubble();
        replyCommand.reset();
    } else if (b.tickCount >= line.size + kDropDelay) {
        resetBubble();
    }
}

void InfoBar::resetBubble() {
    bubble->tickCount = 0;
    bubble->hide();
    bubble->current.reset();
    // Gives the easing 200 updates to reach kHiddenY; after that update sets y there outright.
    bubble->idleCountdown = kIdleUpdates;
}

bool InfoBar::isHidden() const {
    if (!GameScreen::isInfoBarShown || !isEnabled || Char::exitRequested) return true;
    const auto& screen = MainCanvas::currentScreen;
    const bool onPlayScreen = screen && (screen == GameScreen::instance || dynamic_cast<TouchPadScreen*>(screen.get()));
    if (!onPlayScreen || NpcTextBubble::talk) return true;
    // The conditions from here on hide only the chat bar; an open panel or dialog does not hide
    // the information bar.
    if (!isChatBar()) return false;
    const bool ownDialog = GameScreen::instance && GameScreen::instance->confirmDialog;
    const bool panelShown = MainCanvas::panel && MainCanvas::panel->isShow;
    return GameScreen::isArenaFight() || ownDialog || panelShown;
}

void InfoBar::paint(DrawContext& g) {
    if (isHidden()) return;
    MainCanvas::resetTranslate(g);
    bubble->paint(g, x, y, direction);
    if (bubble->current && !bubble->current->character) paintFace(g);
    MainCanvas::resetTranslate(g);
}

void InfoBar::paintFace(DrawContext& g) {
    const int32_t planet = Char::getOwnCharacter()->planet;
    // faceIcons has three rows, so any other planet goes without a face.
    if (planet < 0 || planet > 2) return;
    const int32_t icon = faceIcons[static_cast<size_t>(planet)][static_cast<size_t>(iconFrame)];
    // For four game ticks out of ten the face sits one pixel lower.
    const int32_t bob = MainCanvas::gameTick % 10 > 5 ? 1 : 0;
    SmallImageStore::drawSmallImage(g, icon, x, y + 3 + bob, direction == 1 ? 0 : 2,
                                    DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_TOP);
}
