/*
 * Turns server messages and requests into what the play screen shows: confirm dialogs, NPC menus,
 * the running notice line, flag icons, skill rows and the flash transitions. Dialogs and menus
 * carry commands with an action number and a payload, and the answer comes back to this screen as
 * their ActionListener. Notices are queued by one method and moved along by another, which share
 * the notice fields. Skill rows arrive as template ids and are resolved against my character's own
 * skills, so those skills must be in place before a row is loaded.
 */
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/SkillTemplate.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "net/RequestSender.h"
#include "play/CharFlagRecord.h"
#include "play/ConfirmDialog.h"
#include "play/GameScreen.h"

namespace {

// My first skill of that template id, or none.
SkillPtr mySkillOfTemplate(int8_t templateId) {
    const auto me = Char::getOwnCharacter();
    for (const auto& skill : me->skills) {
        if (skill && skill->template_ && skill->template_->id == templateId) return skill;
    }
    return nullptr;
}

void fillSlots(std::array<SkillPtr, 10>& slots, const std::vector<int8_t>& ids) {
    slots = {};
    for (size_t i = 0; i < ids.size() && i < slots.size(); ++i) slots[i] = mySkillOfTemplate(ids[i]);
}

}  // namespace

// Both ids are cut to 16 bits before they are compared, so 65535 and -1 count as the same
// template.
std::shared_ptr<Npc> GameScreen::findNpcByTemplateId(int32_t templateId) {
    for (const auto& npc : npcs) {
        if (npc && npc->npcTemplate &&
            static_cast<int16_t>(npc->npcTemplate->npcTemplateId) == static_cast<int16_t>(templateId))
            return npc;
    }
    return nullptr;
}

void GameScreen::showConfirmDialog(const std::string& text, CommandPtr yes, CommandPtr no) {
    confirmDialog = std::make_shared<ConfirmDialog>();
    confirmDialog->show(text, std::move(yes), std::move(no));
}

void GameScreen::showInviteDialog(int32_t charId, int32_t /*kind*/, const std::string& text, int32_t type) {
    // Any other type is dropped without a dialog, and so is an invitation from a character who is
    // not on this map.
    if (type != 3 && type != 4) return;
    const auto target = findCharInMap(charId);
    if (!target) return;
    const auto self = std::dynamic_pointer_cast<ActionListener>(shared_from_this());
    showConfirmDialog(text, std::make_shared<Command>("OK", self, type == 4 ? 2005 : 2000, target),
                      std::make_shared<Command>("Đóng", self, 2009, target));
}

void GameScreen::showYesNoRequest(const std::string& text, int32_t a, int32_t b) {
    const auto self = std::dynamic_pointer_cast<ActionListener>(shared_from_this());
    // Both numbers travel with either answer, so the handler can tell which request was answered.
    const auto pair = std::make_shared<std::pair<int32_t, int32_t>>(a, b);
    showConfirmDialog(text, std::make_shared<Command>("Có", self, 12002, pair),
                      std::make_shared<Command>("Không", self, 12003, pair));
}

void GameScreen::openNpcMenu(const std::vector<std::string>& options, const std::shared_ptr<Npc>& npc) {
    if (!MainCanvas::menu) return;
    const auto self = std::dynamic_pointer_cast<ActionListener>(shared_from_this());
    ObjectList<Command> commands;
    // Every entry has the same action number and the same NPC, so the number alone does not tell
    // the options apart.
    for (const auto& option : options) commands.add(std::make_shared<Command>(option, self, 11057, npc));
    MainCanvas::menu->open(commands);
}

void GameScreen::setInfoText(const std::string& text) {
    infoText = text;
    infoLines = BitmapFont::tahoma_7_white ? BitmapFont::tahoma_7_white->splitFontArray(text, 500)
                                           : std::vector<std::string>{text};
}

void GameScreen::addServerNotice(const std::string& text) {
    std::string notice = text;
    // Position and width are set here only when the line is idle. A notice that arrives during a
    // run just joins the queue, and updateNotices measures it when its turn comes.
    if (!noticeRunning) {
        noticeWidth = BitmapFont::tahoma_7_white ? BitmapFont::tahoma_7_white->getWidth(notice) : 0;
        noticeRunning = true;
        noticeX = MainCanvas::w;
    }
    // A leading '!' is a mark and not part of the text: it is cut off and darkens the line until
    // the queue has run empty.
    if (!notice.empty() && notice.front() == '!') {
        notice.erase(0, 1);
        noticeDark = true;
    }
    serverNotices.push_back(notice);
    if (CodePoints::toLower(text).find("boss") == std::string::npos) return;
    auto bossNotice = BossNotice::parse(notice);
    if (!bossNotice) return;
    auto& bossNotices = AutoAssistant::bossNoticeList;
    bossNotices.add(std::move(bossNotice));
    // The oldest entry goes first, so the list keeps the five latest boss notices.
    if (bossNotices.size() > 5) bossNotices.removeAt(0);
}

void GameScreen::updateNotices() {
    if (!noticeRunning) return;
    noticeX -= 2;
    // The front notice leaves the queue once its right end has passed the left edge. On a
    // 320-pixel window a 100-pixel text runs from 320 to -102, which takes 211 calls.
    if (noticeX >= -noticeWidth) return;
    noticeX = MainCanvas::w;
    if (!serverNotices.empty()) serverNotices.erase(serverNotices.begin());
    if (serverNotices.empty()) {
        noticeDark = false;
        noticeRunning = false;
        return;
    }
    noticeWidth = BitmapFont::tahoma_7_white ? BitmapFont::tahoma_7_white->getWidth(serverNotices.front()) : 0;
}

void GameScreen::showTradeRequest(int32_t charId) {
    // The id is stored even when the character is not on this map and no dialog opens.
    tradeRequestCharId = charId;
    const auto other = findCharInMap(charId);
    if (!other) return;
    const auto screen = getInstance();
    screen->showConfirmDialog(other->name + " muốn giao dịch với bạn, bạn có đồng ý không ?",
                              std::make_shared<Command>("Có", screen, 11114, other),
                              std::make_shared<Command>("Không", screen, 2009, other));
}

void GameScreen::setCharFlag(int32_t charId, int8_t flag) {
    RequestSender& sender = RequestSender::getInstance();
    // With no table yet there is no icon to look up, so it is requested and the character's icon
    // stays as it was.
    if (flagTable.empty()) {
        sender.requestFlag(2, flag);
        return;
    }
    const auto me = Char::getOwnCharacter();
    const auto target = charId == me->id ? me : findCharInMap(charId);
    if (!target) return;
    bool found = false;
    for (const auto& entry : flagTable) {
        if (!entry || entry->flag != flag) continue;
        // The loop runs on after a match, so of several entries with the same flag the last one
        // gives the icon.
        target->flagIconId = entry->imageId;
        found = true;
    }
    if (!found) sender.requestFlag(2, flag);
}

void GameScreen::setKeySkills(const std::vector<int8_t>* data) {
    keyLayoutDefaulted = !data;
    loadSlots(keySkills, data);
}

void GameScreen::setOnScreenSkills(const std::vector<int8_t>* data) { loadSlots(onScreenSkills, data); }

// Without data my first skills fill the row, and the row goes back to the server.
void GameScreen::loadSlots(std::array<SkillPtr, 10>& slots, const std::vector<int8_t>* data) {
    // A null pointer and an empty list differ: null asks for the default row, while an empty list
    // clears all ten slots and sends nothing.
    if (data) {
        fillSlots(slots, *data);
        return;
    }
    slots = {};
    const auto& skills = Char::getOwnCharacter()->skills;
    for (int32_t i = 0; i < skills.size() && i < static_cast<int32_t>(slots.size()); ++i)
        slots[static_cast<size_t>(i)] = skills.at(i);
    sendSkillLayout(slots);
}

void GameScreen::setCurrentSkill(const std::vector<int8_t>* data) {
    const auto me = Char::getOwnCharacter();
    if (!data || data->empty()) {
        if (me->skills.size() > 0) me->currentSkill = me->skills.at(0);
    } else if (const auto skill = mySkillOfTemplate((*data)[0])) {
        me->currentSkill = skill;
    }
    if (me->currentSkill && me->currentSkill->template_)
        RequestSender::getInstance().selectSkill(me->currentSkill->template_->id);
}

void GameScreen::startDragonTransition(bool withEffect) {
    flashToDragon = true;
    flashLiftCamera = true;
    flashOn = true;
    if (!withEffect) return;
    const auto me = Char::getOwnCharacter();
    EffectManager::addEffect(std::make_shared<Effect>(20, me->cx, me->cy - 77, 2, 8, 1));
}

void GameScreen::startFlashTransition() {
    flashToDragon = false;
    flashLiftCamera = false;
    flashOn = true;
}
