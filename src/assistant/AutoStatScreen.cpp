/*
 * Turns the assistant's prompts into stat targets held in AutoAssistant. A command reaches
 * perform, which opens a prompt in the shared chat box with the singleton as listener; the answer
 * comes back to onChatText, which picks the target by the box's title. Both an answer and a cancel
 * end in returnChatBox, because the box is shared with the play screen's chat. The buy-count
 * command takes another road: it stores the panel's item and opens the panel's own input box.
 */
#include "assistant/AutoStatScreen.h"

#include <optional>
#include <vector>

#include "app/ChatInput.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "assistant/AutoAssistant.h"
#include "assistant/ChatArgs.h"
#include "foundation/TextFormat.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

namespace {

using Prompt = std::vector<std::string>;

void addInfo(const std::string& text) {
    if (const auto& bar = GameScreen::infoBar) bar->addInfo(text, 0);
}

// Pieces between single blanks; two blanks in a row give an empty piece.
std::vector<std::string> splitAtBlanks(const std::string& text) {
    // "10 20" gives "10" and "20". The tail after the last blank is added too, so an empty text
    // gives one empty piece and the result is never empty.
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', start)) {
        parts.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

std::shared_ptr<AutoStatScreen> AutoStatScreen::getInstance() {
    static const auto instance = std::make_shared<AutoStatScreen>();
    return instance;
}

void AutoStatScreen::perform(int32_t action, std::shared_ptr<void> p) {
    if (action < 1 || action > 7) return;
    // The cast from void is unchecked: callers must pass a vector of strings. Null or fewer than
    // two strings opens nothing.
    const auto prompt = std::static_pointer_cast<Prompt>(p);
    if (!prompt || prompt->size() < 2) return;
    if (action == 5) {
        const auto panel = MainCanvas::panel;
        if (!panel) return;
        AutoAssistant::buyItem = panel->infoItem;
        panel->openInputBox((*prompt)[0], (*prompt)[1]);
        return;
    }
    if (action == 7) return;
    ChatInput::getInstance()->openPrompt(getInstance(), (*prompt)[0], (*prompt)[1]);
}

void AutoStatScreen::onChatText(const std::string& text, const std::string& /*caption*/) {
    using AA = AutoAssistant;
    const std::string title = ChatInput::getInstance()->title;
    if (title == "Nhập HP Cần Auto") setStatTarget(AA::hpTarget, "HP", text);
    if (title == "Nhập MP Cần Auto") setStatTarget(AA::mpTarget, "MP", text);
    if (title == "Nhập Sức Đánh Cần Auto") setStatTarget(AA::damageTarget, "SĐ", text);
    if (title == "Nhập Giáp Cần Auto") setStatTarget(AA::armourTarget, "Giáp", text);
    if (title == "Nhập Chỉ Số Đệ Tử (HP MP SĐ HànhTinh)") setDiscipleTargets(text);
    returnChatBox();
}

// A cancelled prompt gives the chat box back too, so its title and hint do not stay on the next chat.
void AutoStatScreen::onChatCancel() {
    ChatInput::getInstance()->center = nullptr;
    returnChatBox();
}

void AutoStatScreen::setStatTarget(int32_t& target, const std::string& label, const std::string& text) {
    // Text that does not convert leaves the old target in place and shows no message.
    const auto number = ChatArgs::convert<int32_t>(text);
    if (!number) return;
    target = *number;
    addInfo("Auto Cộng " + label + " Đến: " + TextFormat::formatNumber(*number));
}

void AutoStatScreen::setDiscipleTargets(const std::string& text) {
    using AA = AutoAssistant;
    const auto parts = splitAtBlanks(text);
    if (parts.size() < 4) return;
    // The three numbers are collected first, so a bad one returns before any target has changed.
    // Pieces after the fourth are ignored.
    std::vector<int32_t> values;
    for (size_t i = 0; i < 3; ++i) {
        const auto value = ChatArgs::convert<int32_t>(parts[i]);
        if (!value) return;
        values.push_back(*value);
    }
    AA::discipleHpTarget = values[0];
    AA::discipleMpTarget = values[1];
    AA::discipleDamageTarget = values[2];
    AA::disciplePlanet = AA::planetIndex(parts[3]);
    // Each accepted answer flips the switch: a second one stores its new values but turns the
    // change off again.
    AA::isAutoChangeDisciple = !AA::isAutoChangeDisciple;
    addInfo(std::string("Auto Đổi Đệ Tử: ") + (AA::isAutoChangeDisciple ? "Bật" : "Tắt"));
}

// The chat box's next line is the play screen's chat again.
void AutoStatScreen::returnChatBox() {
    const auto box = ChatInput::getInstance();
    box->isShown = false;
    box->textField->setInputType(TextField::TYPE_ANY);
    // Without this the next chat line would still come to onChatText here.
    box->chatListener = GameScreen::getInstance();
    box->title = "Chat ";
    box->textField->hint = "chat ";
}
