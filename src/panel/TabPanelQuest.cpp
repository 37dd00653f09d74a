/*
 * Paints the player's current task, or a direction hint when there is none, and acts on taps in
 * the list of extra functions. Painting the quest tab also measures it: paintTask and
 * paintTaskSteps move questLineY down twelve pixels a line and add to questLineCount, and a
 * scroller is built from that count after the text is drawn. Later paints shift the text by the
 * scroller's position. The functions list is driven by captions: a tapped row is compared with the
 * text table, and the match sends a request, opens another screen or switches a panel to a
 * different kind.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/Mob.h"
#include "actors/Task.h"
#include "app/ChatInput.h"
#include "app/MainCanvas.h"
#include "app/Scroller.h"
#include "app/TextField.h"
#include "app/WaitInfo.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/RadarScreen.h"
#include "world/TileMap.h"

// The quest tab and the functions tab of the main kind.

namespace {

constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;

void write(DrawContext& g, const FontPtr& font, const std::string& text, int32_t x, int32_t y, int32_t align) {
    if (font) font->drawString(g, text, x, y, align);
}

// Gives an empty string when the table is null or too short, so the hint can be joined without
// checks.
std::string textAt(const TextList& texts, size_t index) {
    return texts && index < texts->size() ? (*texts)[index] : "";
}

// The quest hint without a task; empty when there is none to give.
std::string questHint() {
    const int32_t mapId = GameScreen::getTaskMapId(), npcId = GameScreen::getTaskNpcId();
    const auto& texts = TextTable::questDirectionTexts;
    // Minus three in either id picks a fixed text. It is tested first, since the range check below
    // would reject it as negative and give no hint.
    if (mapId == -3 || npcId == -3) return textAt(texts, 3);
    const auto me = Char::getOwnCharacter();
    // School nine before joining a class gets its own advice, which wins over a task direction and
    // needs no valid ids.
    if (me && me->school == 9 && !me->hasJoinedClass) return TextTable::afterJoinClassText;
    const auto& names = TileMap::mapNames;
    const auto npc = Npc::templates.find(npcId);
    // A negative id, a map past the end of the names or an npc without a template gives no hint;
    // this keeps the index and the dereference below in range.
    if (mapId < 0 || npcId < 0 || mapId >= static_cast<int32_t>(names.size()) || npc == Npc::templates.end() ||
        !npc->second)
        return "";
    return textAt(texts, 0) + npc->second->name + textAt(texts, 1) + names[static_cast<size_t>(mapId)] +
           textAt(texts, 2);
}

}  // namespace

void TabPanel::fireQuest() { showWorldMap(); }

void TabPanel::paintQuest(DrawContext& g) {
    const int32_t a = MainCanvas::h < 301 ? -15 : -20;
    // Drawn before the clip and the translation, so the button stays in place while the text
    // scrolls and may lie in the bottom 35 pixels that the clip cuts off.
    paintMapButton(g, a);
    questTextX = listX + 5;
    questTopY = questLineY = listY + 14;
    g.setClip(listX, listY, listW, listH - 35);
    if (scroller) {
        const auto& arrow = Mob::hpBarPicture;
        if (arrow && scroller->scrollY > 0)
            g.drawRegion(arrow, 0, 0, 9, 6, 1, listX + listW - 12, listY + 3, 0);
        if (arrow && scroller->scrollY < scroller->maxY)
            g.drawRegion(arrow, 0, 0, 9, 6, 0, listX + listW - 12, listY + listH - 45, 0);
        g.translate(0, -scroller->scrollY);
    }
    // Starts again at zero on each paint, because the paint methods only add to it.
    questLineCount = 0;
    const auto me = Char::getOwnCharacter();
    if (me && me->task) {
        paintTask(g, *me->task);
    } else if (!paintQuestHint(g)) {
        return;
    }
    // Built after the text, because only then is the number of lines known; the first paint is
    // therefore unscrolled. An existing scroller is kept as it is.
    if (!scroller) {
        scroller = std::make_shared<Scroller>();
        scroller->setStyle(questLineCount, 12, listX, listY, listW, listH + a - 40, true, 1);
    }
}

void TabPanel::paintMapButton(DrawContext& g, int32_t a) {
    if (!isMapAllowed || TileMap::mapId >= 53) return;
    const int32_t x = listX + listW / 2, y = listY + listH + a;
    g.drawImage(questButtonHover == 1 ? GameScreen::smallButtonPressedImage : GameScreen::smallButtonImage, x, y,
                kCentred);
    write(g, BitmapFont::tahoma_7b_brown, TextTable::mapText, x, y - 5, BitmapFont::ALIGN_CENTER);
}

// Centres the name lines, then leaves questLineY so that the steps continue below them. With listY
// 100 and three name lines, these are drawn at 109, 121 and 133, questLineY goes from 114 to 138,
// and the first step lands at 150.
void TabPanel::paintTask(DrawContext& g, const Task& task) {
    const auto& names = task.nameLines;
    for (size_t k = 0; k < names.size(); ++k) {
        write(g, BitmapFont::tahoma_7_grey, names[k], listX + listW / 2, questLineY - 5 + 12 * static_cast<int32_t>(k),
              BitmapFont::ALIGN_CENTER);
        ++questLineCount;
    }
    // The guard keeps a task without name lines from moving the position up by twelve.
    if (!names.empty()) questLineY += 12 * (static_cast<int32_t>(names.size()) - 1);
    paintTaskSteps(g, task);
    questLineY += 5;
    for (const auto& line : task.detailLines) {
        questLineY += 12;
        write(g, BitmapFont::tahoma_7_green2, line, questTextX + 5, questLineY, BitmapFont::ALIGN_LEFT);
        ++questLineCount;
    }
}

// Walks the steps in order and compares each with task.index: earlier ones are done, the one at
// the index is in progress, later ones wait. hasPending lives for one paint, so a single pending
// step is written in full and the rest shrink to dots.
void TabPanel::paintTaskSteps(DrawContext& g, const Task& task) {
    bool hasPending = false;
    std::string lastText;
    const int32_t tick = MainCanvas::gameTick;
    // A step wraps as the task's name and detail do, so the list's clip never cuts its count off; each
    // further line moves what follows down.
    const auto writeStep = [&](const FontPtr& font, const std::string& text, int32_t shift) {
        // The caller has already moved to the first line, so only the wrapped ones move questLineY
        // here. Without a font the whole text counts as one line.
        const auto lines = font ? font->splitFontArray(text, TabPanel::panelWidth - 20) : std::vector{text};
        for (size_t k = 0; k < lines.size(); ++k) {
            if (k > 0) {
                questLineY += 12;
                ++questLineCount;
            }
            write(g, font, lines[k], questTextX + 5 + shift, questLineY, BitmapFont::ALIGN_LEFT);
        }
    };
    // The first pending line is blue and jiggles; later ones only say that more follows.
    const auto drawPending = [&](const std::string& text) {
        if (hasPending) {
            write(g, BitmapFont::tahoma_7_grey, "- ...", questTextX + 5, questLineY, BitmapFont::ALIGN_LEFT);
            return;
        }
        hasPending = true;
        // The shift falls in the last nine of every twenty ticks and is one pixel for two ticks
        // out of four: tick 14 gives 2 / 2 = 1, tick 16 gives 0.
        writeStep(BitmapFont::tahoma_7_blue, text, tick % 20 >= 11 ? (tick % 4) / 2 : 0);
    };
    for (size_t s = 0; s < task.subNames.size(); ++s) {
        const auto j = static_cast<int32_t>(s);
        // counts may be shorter than subNames; a step without an entry gets -1, which like 1 means
        // that no figure is shown.
        const int32_t needed = s < task.counts.size() ? task.counts[s] : -1;
        const auto& name = task.subNames[s];
        // A step without a name is skipped once passed. When current or ahead it takes a line and
        // repeats the text of the last named step, or shows the dots if a pending line is already
        // out.
        if (!name) {
            if (j < task.index) continue;
            questLineY += 12;
            drawPending(lastText);
            continue;
        }
        std::string line = "- " + *name;
        questLineY += 12;
        ++questLineCount;
        if (j < task.index) {
            // With five needed, a finished step ends in (5/5), the current one at count two in
            // (2/5), and one still ahead in 0/5.
            if (needed != -1 && needed != 1) line += " (" + std::to_string(needed) + "/" + std::to_string(needed) + ")";
            writeStep(BitmapFont::tahoma_7_white, line, 0);
        } else if (j == task.index) {
            // A step without a count shows no brackets.
            if (needed != 1 && needed != -1)
                line += " (" + std::to_string(task.count) + "/" + std::to_string(needed) + ")";
            // A current step whose count is full is drawn plain and leaves hasPending unset, so
            // the blue line passes to the next step.
            if (needed != -1 && task.count == needed) {
                writeStep(BitmapFont::tahoma_7, line, 0);
            } else {
                drawPending(line);
            }
        } else {
            if (needed != 1 && needed != -1) line += " 0/" + std::to_string(needed);
            drawPending(line);
        }
        lastText = line;
    }
}

// The hint is placed from questTopY and moves neither questLineY nor questLineCount. False tells
// paintQuest that there was nothing to draw.
bool TabPanel::paintQuestHint(DrawContext& g) {
    const std::string hint = questHint();
    if (hint.empty()) return false;
    const auto lines = BitmapFont::tahoma_7_white ? BitmapFont::tahoma_7_white->splitFontArray(hint, 150)
                                                  : std::vector<std::string>{hint};
    for (size_t k = 0; k < lines.size(); ++k)
        write(g, BitmapFont::tahoma_7_white, lines[k], questTextX + 5, questTopY + 12 * static_cast<int32_t>(k),
              BitmapFont::ALIGN_LEFT);
    return true;
}

// Rows are matched by the caption they show, so the list must be filled from these same text table
// entries; a caption that matches none does nothing. If two entries held the same text, the
// earlier branch would win.
void TabPanel::fireFunctionRow(const std::string& row) {
    auto& requests = RequestSender::getInstance();
    if (row == TextTable::collectionBookText) {
        openCollectionBook();
    } else if (row == TextTable::whoToChooseText) {
        closeOrBack();
        requests.openNpcMenu(54);
    } else if (row == TextTable::notificationText) {
        showNotifications();
    } else if (row == TextTable::discipleText) {
        showDiscipleWithBag();
    } else if (row == TextTable::changeFlagText) {
        requests.requestFlag(0, 255);
        WaitInfo::showWait();
    } else if (row == TextTable::changeZoneText) {
        const auto me = Char::getOwnCharacter();
        // State 14 is refused before the request goes out, so no zone list is asked for.
        if (me && me->state == 14) {
            MainCanvas::startOKDialog(TextTable::cannotActWhenDyingText);
            return;
        }
        requests.requestZoneList();
        // The zone list opens on the main panel, which need not be this one. The request has
        // already been sent when that panel is looked up.
        const auto main = MainCanvas::panel;
        if (!main) return;
        main->kind = PANEL_ZONE;
        main->setPosition(0);
        main->initZoneList();
        main->slideTargetX = 0;
        main->show();
    } else if (row == TextTable::worldChatText) {
        openWorldChatBox();
    } else if (row == TextTable::accountText) {
        kind = PANEL_ACCOUNT;
        setPosition(0);
        initAccountList();
        slideTargetX = 0;
    } else if (row == TextTable::optionText) {
        kind = PANEL_OPTION;
        setPosition(0);
        initOptionList();
        slideTargetX = 0;
    } else if (row == TextTable::changeAccountText) {
        // The cast gives null when the login screen is missing or of another type, and the row
        // then does nothing.
        if (const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen)) login->openGuestPrompt();
    } else if (row == TextTable::registerProtectText) {
        const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
        if (login && login->guestLogin) SoundEffects::backToLoginScreen();
    }
}

void TabPanel::openWorldChatBox() {
    MainCanvas::endDialog();
    const auto me = Char::getOwnCharacter();
    // Five gems are the least that opens the box; with four, or without a character, the notice is
    // shown instead.
    if (!me || me->getTotalGems() <= 4) {
        MainCanvas::startOKDialog(TextTable::noGemForWorldChatText);
        return;
    }
    openInputBox(TextTable::worldChatCostText, TextTable::chatCaption);
    inputBox->textField->setInputType(TextField::TYPE_ANY);
    inputBox->textField->maxLen = 500;
    inputBox->textField->setFocus(true);
}

void TabPanel::openCollectionBook() {
    closeOrBack();
    // The cards are asked for only while none are held, and the screen opens without waiting for
    // the reply.
    if (RadarScreen::allCards.size() == 0) RequestSender::getInstance().sendByteShort127(0, -1);
    RadarScreen::getInstance()->switchToMe();
}

void TabPanel::paintFunctions(DrawContext& g) {
    paintTextList(g, functionTexts);
    // The unread mark blinks: it is drawn in nine of every twenty ticks.
    if (MainCanvas::gameTick % 20 < 11) return;
    const bool anyUnread = std::any_of(notifications.begin(), notifications.end(),
                                       [](const auto& entry) { return entry && !entry->isRead; });
    const auto row = std::find(functionTexts.begin(), functionTexts.end(), TextTable::notificationText);
    if (!anyUnread || row == functionTexts.end()) return;
    const int32_t y = listY + static_cast<int32_t>(row - functionTexts.begin()) * rowHeight;
    g.setClip(listX, listY, listW, listH);
    // The translation moves the mark along with its scrolled row. It is undone right after the
    // picture, so it does not shift what is drawn next.
    g.translate(0, -scrollY);
    g.drawImage(newMarkImage, listX + 10, y + 10, kCentred);
    g.translate(0, scrollY);
}
