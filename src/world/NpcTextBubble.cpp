/*
 * Builds, places, paints and closes the text boxes near the bottom of the screen. The basic step
 * is show, which wraps the text, registers the box as a world effect and makes it the current
 * npcBubble; showTalk and showNotice build on it and keep their box in a static pointer. Each
 * update places the box again and counts its timeout down, while updateKey turns keys and touches
 * into commands that lead through perform to nextPage or closeNotice. Turning a page creates a new
 * box, so what must outlive a page, such as the queued talk and the input lock, is static.
 */
#include "world/NpcTextBubble.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ChatBubble.h"
#include "actors/Npc.h"
#include "app/CommandMenu.h"
#include "app/GameApp.h"
#include "app/InfoBubble.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "app/Scroller.h"
#include "app/SmallImageStore.h"
#include "app/UiSkin.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

namespace {
constexpr int32_t kNextPage = 8000, kOpenAddress = 1000, kCloseNotice = 1001;
// A note of this size in the info bar's queue is the kind that restartGuideSpeech cuts to 10.
constexpr int32_t kForever = 10000000;

// A whole decimal number, or none.
std::optional<int32_t> decimal(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that does not fit, so the end check turns "12a" away.
    // "-5" passes; a leading space or plus sign, or a number too big for 32 bits, fails.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The talk's command outlives the page that made it, so it follows whichever page is open.
class OpenTalkListener : public ActionListener {
  public:
    void perform(int32_t action, std::shared_ptr<void> p) override {
        // The local copy keeps the page alive during the call, since nextPage replaces or clears
        // talk.
        if (const auto open = NpcTextBubble::talk) open->perform(action, std::move(p));
    }
};

bool isPanelOpen() { return MainCanvas::panel && MainCanvas::panel->isShow; }

bool isMenuShown() { return MainCanvas::menu && MainCanvas::menu->isShown; }

void setInfoBarActive(bool active) {
    if (GameScreen::infoBar) GameScreen::infoBar->isEnabled = active;
}

// The first matching code wins. The returned reference is to the font pointer named in the table,
// not to the table itself, which is gone once the caller's expression ends.
const FontPtr& pick(std::initializer_list<std::pair<int32_t, const FontPtr*>> table, int32_t code,
                    const FontPtr& fallback) {
    for (const auto& [c, font] : table)
        if (c == code) return *font;
    return fallback;
}
}  // namespace

NpcTextBubblePtr NpcTextBubble::show(const std::string& text, int32_t timeout, std::shared_ptr<Npc> npc) {
    // Ten updates must pass before perform accepts a page turn, so the touch that opened this page
    // cannot also skip it.
    inputLock = 10;
    auto bubble = std::make_shared<NpcTextBubble>();
    const int32_t menuX = isMenuShown() ? MainCanvas::menu->menuX : 0;
    // The order of the three width rules counts: a text of nine characters or fewer narrows the
    // box to 64, but a 128-pixel screen overrides that too. The wrapping below needs the final
    // width.
    bubble->width = std::min(MainCanvas::w - menuX - 30, 320);
    if (CodePoints::count(text) <= 9) bubble->width = 64;
    if (MainCanvas::w == 128) bubble->width = 128;
    if (const auto& font = BitmapFont::tahoma_7_red) {
        bubble->lines = font->splitFontArray(text, bubble->width - 10);
    } else {
        bubble->lines = {text};
    }
    bubble->timeout = timeout;
    bubble->npc = std::move(npc);
    // Replacing the current box makes an older one that has an npc remove itself at its next
    // update.
    Char::npcBubble = bubble;
    // Needs the wrapped lines. Three lines with slide 0 give 3 * 12 + 25 = 61 pixels; long texts
    // stop at 80 below the screen height.
    bubble->height = std::min(static_cast<int32_t>(bubble->lines.size()) * 12 - bubble->slide + 25,
                              MainCanvas::h - 80);
    EffectBase::worldEffects.add(bubble);
    // Each new box decides this afresh, so only a box spoken by npc 5 leads to restartGuideSpeech
    // when it closes.
    guideTalk = false;
    if (bubble->npc && bubble->npc->id == 5) {
        guideTalk = true;
        if (GameScreen::infoBar) GameScreen::infoBar->addInfo("", 1);
    }
    // Starts the second clock with the box, so a countdown line loses its first second no sooner
    // than a full second from now.
    nowMillis = lastSecondMillis = SysUtil::nowMillis();
    return bubble;
}

NpcTextBubblePtr NpcTextBubble::showWithIcon(const std::string& text, int32_t timeout,
                                             std::shared_ptr<Npc> npc, int32_t iconId) {
    auto bubble = show(text, timeout, std::move(npc));
    bubble->iconId = iconId;
    // Room for the icon comes on top of the height limit in show, so the box may pass that limit
    // by 15 pixels.
    bubble->height += 15;
    return bubble;
}

// Sends the text to the info bar instead of a box while one of the three assistant switches is on,
// or when the text contains "giây" in upper or lower case. Without an info bar it still returns
// true, and the text is shown nowhere.
bool NpcTextBubble::isRedirected(const std::string& text) {
    const bool switches = AutoAssistant::isAutoLogin || AutoAssistant::isReturnToZone ||
                          AutoAssistant::isGoback;
    if (!switches && CodePoints::toLower(text).find("giây") == std::string::npos) return false;
    if (GameScreen::infoBar) GameScreen::infoBar->addInfo(text, 0);
    return true;
}

void NpcTextBubble::showTalk(const std::string& text, int32_t timeout, std::shared_ptr<Npc> npc) {
    // Texts that begin with "ltl" open a box even while the switches are on.
    if (text.rfind("ltl", 0) != 0 && isRedirected(text)) return;
    // Each newline starts a new page. The list is shared and constant, so every following page can
    // point at the same one.
    auto split = std::make_shared<const std::vector<std::string>>(GameMath::split(text, "\n", 0));
    Char::talkOpen = true;
    talk = show(split->empty() ? std::string() : split->front(), timeout, std::move(npc));
    talk->page = 0;
    talk->pages = split;
    const std::string& caption = split->size() <= 1 ? TextTable::closeCaption : TextTable::continueCaption;
    // The listener holds no box of its own, which lets nextPage hand this same command from page
    // to page.
    talk->centreCommand = std::make_shared<Command>(caption, std::make_shared<OpenTalkListener>(), kNextPage,
                                                    nullptr, MainCanvas::w / 2 - 35, MainCanvas::h - 35);
    SoundEffects::getInstance().playBubbleSound();
}

void NpcTextBubble::showNotice(const std::string& text, int32_t timeout, std::shared_ptr<Npc> npc) {
    if (isRedirected(text)) return;
    const auto& bar = GameScreen::infoBar;
    // True only when the bar exists, which is what makes the unchecked use of bar on the next line
    // valid.
    const bool speaking = bar && bar->bubble && bar->bubble->current;
    if (npc && npc->id != 5 && speaking) bar->isEnabled = false;
    Char::talkOpen = true;
    notice = show(text, timeout, std::move(npc));
    notice->pages = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{text});
    // The scroller below needs a position before the first update has run place, so these are the
    // values place gives when soft keys are present.
    notice->lift = 5;
    notice->x = MainCanvas::w / 2 - notice->width / 2 - 1;
    notice->y = MainCanvas::h - notice->height - 20;
    notice->page = 0;
    noticeScroller = std::make_shared<Scroller>();
    // The scroll area starts at y - lift + 12, exactly where drawLines puts the first line while
    // slide is 0. Rows are 12 pixels high, as they are there.
    noticeScroller->setStyle(static_cast<int32_t>(notice->lines.size()), 12, notice->x,
                             notice->y - notice->lift + 12, notice->width + 2, notice->height - 25, true, 1);
    SoundEffects::getInstance().playBubbleSound();
}

void NpcTextBubble::queueTalk(const std::string& text, std::shared_ptr<Npc> npc) {
    // There is a single slot: a second call during an open talk replaces the first. nextPage shows
    // it once the last page is turned.
    pendingText = text;
    pendingNpc = std::move(npc);
    if (talk) return;
    auto waiting = std::move(pendingNpc);
    pendingText.clear();
    pendingNpc.reset();
    showTalk(text, 100000, std::move(waiting));
}

bool NpcTextBubble::isTextBubble(const EffectBasePtr& effect) {
    return dynamic_cast<const NpcTextBubble*>(effect.get()) != nullptr;
}

void NpcTextBubble::dropTextBubbles() {
    for (ObjectList<EffectBase>* list : {&EffectBase::worldEffects, &EffectBase::worldEffectsLate}) {
        // The matches are gathered first, so that the list is not changed while it is being
        // walked.
        std::vector<EffectBasePtr> bubbles;
        for (const auto& effect : *list)
            if (isTextBubble(effect)) bubbles.push_back(effect);
        for (const auto& bubble : bubbles) list->remove(bubble);
    }
}

bool NpcTextBubble::takeHeldPointer(const Ptr& bubble) {
    // The touch area begins at the top of the screen, not at the box's y. A null or hidden box
    // takes nothing.
    if (!bubble || !bubble->isShown || !MainCanvas::isPointerDown ||
        !MainCanvas::isPointerHoldIn(bubble->x, 0, bubble->width + 2, bubble->height))
        return false;
    bubble->updateKey();
    return true;
}

void NpcTextBubble::reset() {
    // talk is a reference to MainCanvas::npcTalk, so this clears the canvas's pointer as well. The
    // effect lists are left alone, as are the loaded star pictures.
    talk.reset();
    notice.reset();
    noticeScroller.reset();
    pendingText.clear();
    pendingNpc.reset();
    guideTalk = false;
    inputLock = 0;
    starSplit = 7;
    scrollOffset = 0;
    nowMillis = lastSecondMillis = 0;
}

// ---- Tick

void NpcTextBubble::place() {
    // Runs on every update, because a menu or soft keys may appear while the box is open. On a
    // 320-pixel screen a 61-pixel box with a centre command gets y = 320 - 20 - 61 = 239, and lift
    // moves its text up by 5. An open menu comes first: the box then ends at the menu's top.
    lift = 0;
    x = MainCanvas::w / 2 - width / 2 - 1;
    int32_t bottom = MainCanvas::h - 5;
    const auto screen = GameScreen::instance;
    const bool screenKeys = screen && (screen->left || screen->center || screen->right);
    if (isMenuShown()) {
        bottom = MainCanvas::menu->menuY;
    } else if (screenKeys || centreCommand || leftCommand) {
        bottom = MainCanvas::h - 20;
        lift = 5;
    }
    y = bottom - height;
}

void NpcTextBubble::removeFromLists() {
    // This pointer keeps the box alive until both removals are done. It requires the box to be
    // owned by a shared_ptr, as show arranges.
    const EffectBasePtr self = shared_from_this();
    EffectBase::worldEffectsLate.remove(self);
    EffectBase::worldEffects.remove(self);
}

void NpcTextBubble::update() {
    // The bar is set on every update, so it stays off as long as a notice scroller exists and
    // comes back once closeNotice has dropped it.
    if (noticeScroller) {
        setInfoBarActive(false);
        noticeScroller->updateScroll();
    } else {
        setInfoBarActive(true);
    }
    place();
    if (timeout > 0) timeout -= 1;
    if (inputLock > 0) inputLock -= 1;
    if (slide > 1) slide -= 1;
    // Only a box with an npc gives way to a newer one, or to none; a box without an npc stays
    // until its timeout.
    if (npc && Char::npcBubble.get() != this) {
        removeFromLists();
        return;
    }
    // A timeout of 1 ends at the first update, and so does 0. A negative one never reaches 0, so
    // such a box does not expire.
    if (timeout == 0) removeFromLists();
}

// One step is one 12-pixel line. The inner max keeps the upper bound at 0 or more, since
// std::clamp is undefined when its bounds are reversed.
void NpcTextBubble::scrollBy(int32_t n) { scrollOffset = std::clamp(scrollOffset + 12 * n, 0, std::max(0, maxScroll)); }

void NpcTextBubble::scrollByKeys(bool passAtEnds) {
    auto& pressed = MainCanvas::isKeyPressed;
    const size_t down = Main::isPC ? 22 : 8, up = Main::isPC ? 21 : 2;
    // A key that is used is cleared, so nothing later acts on it. With maxScroll 30 and offset 24,
    // down goes to 30; with passAtEnds the next press stays set for the caller.
    if (pressed[down] && !(passAtEnds && scrollOffset >= maxScroll)) pressed[down] = false, scrollBy(1);
    if (pressed[up] && !(passAtEnds && scrollOffset <= 0)) pressed[up] = false, scrollBy(-1);
}

bool NpcTextBubble::dragScroll() {
    // A drag starts afresh after every release, wherever the pointer was let go.
    if (!MainCanvas::isPointerDown) {
        dragLastY = 0;
        return false;
    }
    if (!MainCanvas::isPointerHoldIn(x, 0, width + 2, height)) return false;
    // Zero means that no drag has begun. Moving the pointer up from 200 to 190 gives d = 10, so
    // the text moves up with the pointer.
    if (dragLastY == 0) dragLastY = MainCanvas::py;
    const int32_t d = dragLastY - MainCanvas::py;
    if (d != 0) scrollOffset += d, dragLastY = MainCanvas::py;
    scrollOffset = std::clamp(scrollOffset, 0, std::max(0, maxScroll));
    return true;
}

void NpcTextBubble::updateKey() {
    auto& pressed = MainCanvas::isKeyPressed;
    const size_t down = Main::isPC ? 22 : 8, up = Main::isPC ? 21 : 2, fire = Main::isPC ? 25 : 5;
    if (scrollable) {
        scrollByKeys(false);
        dragScroll();
    }
    // The scroller's keys read the hold state, so a held key moves the target 12 pixels on each
    // call, kept between 0 and maxY.
    if (const auto scroller = noticeScroller) {
        if (MainCanvas::isTouch) scroller->getSelection();
        if (MainCanvas::isKeyHold[up]) scroller->targetY = std::max(0, scroller->targetY - 12);
        if (MainCanvas::isKeyHold[down]) {
            pressed[down] = false;
            scroller->targetY = std::min(scroller->maxY, scroller->targetY + 12);
        }
    }
    const auto screen = MainCanvas::currentScreen;
    // Fire goes to the first command present in the order centre, left, right. It is cleared
    // before the command runs, so that the left-key test below does not act on the same press.
    if (pressed[fire] || (screen && ScreenBase::isSoftKeyTouched(screen->center))) {
        pressed[fire] = false;
        ScreenBase::focusedKey = -1;
        const CommandPtr first = centreCommand ? centreCommand : leftCommand ? leftCommand : rightCommand;
        if (first) first->perform();
    }
    // Asks the static pointer again, because the command above may have closed the notice. During
    // a drag, touches on the side keys are ignored.
    if (noticeScroller && noticeScroller->isDragging) return;
    // The local copy keeps the command alive while it runs, even if running it changes the box's
    // commands.
    if (const auto left = leftCommand; left && (pressed[12] || pressed[fire] || ScreenBase::isSoftKeyTouched(left))) {
        pressed[12] = pressed[fire] = false;
        ScreenBase::focusedKey = -1;
        left->perform();
    }
    if (const auto right = rightCommand; right && (pressed[13] || ScreenBase::isSoftKeyTouched(right))) {
        pressed[13] = false;
        right->perform();
        ScreenBase::focusedKey = -1;
    }
}

// ---- Actions

void NpcTextBubble::perform(int32_t action, std::shared_ptr<void> p) {
    if (action == kOpenAddress) {
        // The payload must really be a std::string, as the cast does not check. With none, nothing
        // is opened but the steps after it still run.
        if (const auto url = std::static_pointer_cast<std::string>(p)) {
            try {
                GameApp::platformRequest(*url);
            } catch (const std::exception&) {
                // A failed open leaves the notice as it is.
            }
        }
        if (!Main::isPC && Main::midlet) Main::midlet->notifyDestroyed();
        MainCanvas::endDialog();
        if (Main::isPC) closeNotice();
    } else if (action == kNextPage) {
        if (inputLock <= 0) nextPage();
    } else if (action == kCloseNotice) {
        closeNotice();
    }
}

void NpcTextBubble::nextPage() {
    const auto open = talk;
    if (!open) return;
    // The next page is a fresh box that inherits speaker, page list, command and remaining
    // timeout. With three pages, page goes 0, 1, 2, and the call after that falls through to the
    // closing part.
    if (open->pages && open->page + 1 < static_cast<int32_t>(open->pages->size())) {
        auto next = show(open->pages->at(open->page + 1), open->timeout, open->npc);
        next->page = open->page + 1;
        next->pages = open->pages;
        next->centreCommand = open->centreCommand;
        talk = next;
        return;
    }
    // Closing has to finish before a queued talk opens, because showTalk sets npcBubble, talk and
    // talkOpen again and these resets would wipe them out. An empty npcBubble also makes a
    // finished box with an npc leave the effect lists at its next update.
    Char::npcBubble.reset();
    talk.reset();
    setInfoBarActive(true);
    Char::talkOpen = false;
    if (pendingNpc || !pendingText.empty()) {
        // Text and speaker are taken out before the slot is emptied, so the queued talk is shown
        // once and the slot is free again.
        const std::string text = pendingText;
        auto speaker = std::move(pendingNpc);
        pendingText.clear();
        pendingNpc.reset();
        showTalk(text, 100000, std::move(speaker));
    } else if (guideTalk) {
        restartGuideSpeech(true);
    }
}

void NpcTextBubble::closeNotice() {
    // Dropping the scroller first matters to update, which turns the info bar off for as long as
    // it exists.
    noticeScroller.reset();
    Char::npcBubble.reset();
    notice.reset();
    setInfoBarActive(true);
    Char::talkOpen = false;
    if (guideTalk) restartGuideSpeech(false);
}

void NpcTextBubble::restartGuideSpeech(bool everyForever) {
    const auto bar = GameScreen::infoBar;
    if (!bar || !bar->bubble) return;
    const auto speech = bar->bubble;
    // Sets the bar's speech back to tick 0. After a talk, every queued note of size kForever is
    // cut to 10; after a notice, only the current note is, whatever its size.
    speech->tickCount = 0;
    if (!everyForever) {
        if (speech->current) speech->current->size = 10;
        return;
    }
    for (const auto& note : speech->queue)
        if (note && note->size == kForever) note->size = 10;
}

// ---- Paint

FontPtr NpcTextBubble::boxFont(int32_t code) {
    using F = BitmapFont;
    // Codes not listed, among them 6 and the starting value -1, get plain tahoma_7.
    return pick({{0, &F::tahoma_7b_brown}, {1, &F::tahoma_7b_green}, {2, &F::tahoma_7b_blue},
                 {3, &F::tahoma_7_red}, {4, &F::tahoma_7_green}, {5, &F::tahoma_7_blue},
                 {7, &F::tahoma_7b_red}, {8, &F::tahoma_7b_yellow}},
                code, F::tahoma_7);
}

FontPtr NpcTextBubble::darkFont(int32_t code) {
    using F = BitmapFont;
    // The dark ground knows only codes 0 to 2; any other code gives plain white.
    return pick({{0, &F::tahoma_7b_white}, {1, &F::tahoma_7b_green}, {2, &F::tahoma_7b_red}}, code,
                F::tahoma_7_white);
}

void NpcTextBubble::drawCountdown(DrawContext& g, int32_t seconds, const std::string& text, int32_t textY,
                                  int32_t colour, const LineStyle& style) {
    // Zero means not started, so the line's number is loaded at the first paint. After that a
    // paint takes off at most one, and only when 1000 ms have passed, so a long gap between paints
    // counts as a single second.
    if (countdown == 0) {
        countdown = seconds;
    } else {
        nowMillis = SysUtil::nowMillis();
        if (nowMillis - lastSecondMillis >= 1000) {
            lastSecondMillis = nowMillis;
            countdown -= 1;
        }
    }
    const auto font = style.dark ? darkFont(colour) : boxFont(colour);
    if (font) font->drawString(g, std::to_string(countdown) + " " + text, x + width / 2, textY, BitmapFont::ALIGN_CENTER);
}

void NpcTextBubble::drawLine(DrawContext& g, const std::string& line, int32_t textY, int32_t& colour,
                             const LineStyle& style) {
    if (line.rfind("--", 0) == 0) {
        g.setColor(style.ruleColour);
        // Halfway down its own line's slot, so it crosses neither the text above nor the text below.
        g.fillRect(x + 10, textY + 6, width - style.ruleCut, 1);
        return;
    }
    std::string text = line;
    int32_t align = BitmapFont::ALIGN_CENTER;
    // "|1|2|Hello" sets colour 1 and alignment 2 for "Hello"; "|1|Hello" leaves the alignment at
    // 2. The colour goes back to the caller and holds for the following lines, while the alignment
    // is for this line alone.
    if (line.rfind("|", 0) == 0) {
        // A field that is not a number leaves the line as plain text in the current colour.
        const auto parts = GameMath::split(line, "|", 0);
        const auto code = parts.size() >= 2 ? decimal(parts[1]) : std::nullopt;
        const auto alignment = parts.size() >= 4 ? decimal(parts[2]) : std::optional<int32_t>(2);
        if (code && alignment) {
            colour = *code;
            align = *alignment;
            if (parts.size() >= 4) {
                // Skips both fields and their three bars: for "|1|2|Hello" that is 1 + 1 + 3 = 5.
                // Cutting the line itself, rather than taking parts[3], keeps further bars in the
                // text.
                text = line.substr(parts[1].size() + parts[2].size() + 3);
            } else if (parts.size() == 3) {
                text = parts[2];
            }
        }
    } else if (line.rfind("<", 0) == 0) {
        // "<12>left" starts a countdown at 12 and draws "12 left". When the brackets do not hold a
        // whole number, the line is drawn as ordinary text.
        const size_t close = line.find('>');
        if (close != std::string::npos) {
            if (const auto seconds = decimal(line.substr(1, close - 1))) {
                drawCountdown(g, *seconds, line.substr(close + 1), textY, colour, style);
                return;
            }
        }
    }
    const auto font = style.dark ? darkFont(colour) : boxFont(colour);
    if (!font) return;
    if (align == BitmapFont::ALIGN_RIGHT) {
        font->drawString(g, text, x + width - 5, textY, BitmapFont::ALIGN_RIGHT);
    } else if (align == BitmapFont::ALIGN_CENTER) {
        font->drawString(g, text, x + width / 2, textY, BitmapFont::ALIGN_CENTER);
    }
}

void NpcTextBubble::drawLines(DrawContext& g, const LineStyle& style) {
    // Starts from the fallback font on every paint; a "|" line changes it for those after it.
    int32_t colour = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        drawLine(g, lines[i], style.top + 12 * static_cast<int32_t>(i) + slide - lift, colour, style);
    }
}

void NpcTextBubble::paintStarRow(DrawContext& g, int32_t count, int32_t filled, int32_t firstIndex, int32_t rowY) {
    const int32_t cx = x + (width + 2) / 2;
    const auto& empty = starPictures[0];
    const int32_t pictureWidth = DrawContext::getImageWidth(starPictures[1]);
    constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
    for (int32_t j = 0; j < count; ++j) {
        // Stars are 20 pixels apart. With a picture 10 wide and cx 100, four stars stand at 70,
        // 90, 110 and 130, evenly about the middle.
        const int32_t starX = cx + 20 * j + pictureWidth - count * 20 / 2;
        if (j >= filled) {
            if (empty) g.drawImage(empty, starX, rowY, kCentre);
            continue;
        }
        // Counts across both rows through firstIndex. With starSplit 7 and a second row starting
        // at 5, its third filled star is the first to use the last picture.
        starPicture = firstIndex + j >= starSplit ? starPictures[2] : starPictures[1];
        if (starPicture) g.drawImage(starPicture, starX, rowY, kCentre);
    }
}

void NpcTextBubble::paintStars(DrawContext& g) {
    if (starCount <= 0) return;
    // The first picture stands for all three: while it is null, loading is tried again at the next
    // paint.
    if (!starPictures[0]) {
        starPictures = {MainCanvas::loadImage("/mainImage/starE.png"), MainCanvas::loadImage("/mainImage/star.png"),
                        MainCanvas::loadImage("/mainImage/star8.png")};
    }
    if (starCount > 4) {
        // The upper row takes the odd star and fills first. Nine stars with eight filled give rows
        // of 5 and 4, the lower one with 3 filled.
        rowOneStars = (starCount + 1) / 2;
        rowTwoStars = starCount - rowOneStars;
        const bool firstFull = filledStars >= rowOneStars;
        rowTwoFilled = firstFull ? std::min<int32_t>(filledStars - rowOneStars, rowTwoStars) : 0;
        paintStarRow(g, rowOneStars, firstFull ? rowOneStars : filledStars, 0, y + height - 17);
        paintStarRow(g, rowTwoStars, rowTwoFilled, rowOneStars, y + height - 8);
    } else {
        rowOneStars = starCount;
        rowTwoStars = rowTwoFilled = 0;
        paintStarRow(g, starCount, filledStars, 0, y + height - 13);
    }
}

void NpcTextBubble::paintSoftKeys(DrawContext& g) {
    // The commands have fixed places on the screen, so the shift left over from a scrolled notice
    // must go first.
    MainCanvas::resetTranslate(g);
    if (centreCommand) UiSkin::paintCommandBar(g, nullptr, centreCommand, nullptr);
    if (leftCommand) UiSkin::paintCommandBar(g, leftCommand, nullptr, rightCommand);
}

void NpcTextBubble::paint(DrawContext& g) {
    if (GameScreen::flashOn && GameScreen::flashToDragon) return;
    MainCanvas::resetTranslate(g);
    // Position 0 means that the box has not been placed yet, so it stays unpainted until an
    // update. With the panel open this test is waived.
    if ((x <= 0 || y <= 0) && !isPanelOpen()) return;
    InfoBubble::paintPopupFrame(g, x, y, width + 2, height, 0xFFFFFF, false);
    if (npc) SmallImageStore::drawSmallImage(g, npc->avatar, x + 14, y, 0, DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_LEFT);
    if (iconId != 0)
        SmallImageStore::drawSmallImage(g, iconId, x + (width + 2) / 2, y + height - 15, 0,
                                        DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    const int32_t savedX = g.getTranslateX(), savedY = g.getTranslateY();
    if (const auto scroller = noticeScroller) {
        // The clip is set before the shift, in the box's own coordinates, and ends 16 pixels above
        // the bottom so that scrolled lines do not run over the lower edge.
        g.setClip(x, y, width + 2, height - 16);
        g.translate(0, -scroller->scrollY);
    } else if (scrollable) {
        g.setClip(x, y + 1, width + 2, height - 17);
        g.translate(0, -scrollOffset);
    }
    // A cut of 18 leaves equal margins in the frame, which is 2 wider than width: for width 100
    // the rule runs from x + 10 to x + 92 of 102.
    drawLines(g, {false, y + 12, 0x000000, 18});
    // Takes back the scroll shift, so that the stars stay at the bottom of the box.
    if (scrollable) g.translate(savedX - g.getTranslateX(), savedY - g.getTranslateY());
    paintStars(g);
    paintSoftKeys(g);
}

void NpcTextBubble::paintLines(DrawContext& g, int32_t yOffset) {
    const int32_t savedX = g.getTranslateX(), savedY = g.getTranslateY();
    // Draws the lines alone, without frame, clip or stars, moved up by yOffset. The caller's
    // translation is restored at the end.
    g.translate(0, -yOffset);
    if ((x > 0 && y > 0) || isPanelOpen()) drawLines(g, {true, y, 0xFFFFFF, 20});
    g.translate(savedX - g.getTranslateX(), savedY - g.getTranslateY());
}
