/*
 * Builds the menus through which the player sets stat targets for the own character and for the
 * disciple. Each entry hands an action number and a title and hint pair to the AutoStatScreen
 * singleton, so nothing is stored here: the targets are only read, to show them in the captions.
 */
#include <string>
#include <vector>

#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoStatScreen.h"
#include "foundation/ObjectList.h"

namespace {

// A command of AutoStatScreen whose parameter is the prompt's title and hint.
CommandPtr promptCommand(const std::string& caption, int32_t action, const std::string& title,
                         const std::string& hint) {
    // The title must stay first and the hint second, since the pair carries no names to tell them
    // apart.
    auto prompt = std::make_shared<std::vector<std::string>>(std::vector<std::string>{title, hint});
    return std::make_shared<Command>(caption, AutoStatScreen::getInstance(), action, prompt);
}

void openMenu(const ObjectList<Command>& commands) {
    if (MainCanvas::menu) MainCanvas::menu->open(commands);
}

}  // namespace

// A caption shows the target as it stood when the menu was built: an hpTarget of 5000 reads "Setup
// HP Cần Cộng : 5000".
void AutoAssistant::setupStatTargets() {
    const std::string hint = "Chỉ Được Nhập Số";
    ObjectList<Command> commands;
    commands.add(promptCommand("Setup HP Cần Cộng : " + std::to_string(hpTarget), 1, "Nhập HP Cần Auto", hint));
    commands.add(promptCommand("Setup MP Cần Cộng : " + std::to_string(mpTarget), 2, "Nhập MP Cần Auto", hint));
    commands.add(
        promptCommand("Setup SĐ Cần Cộng : " + std::to_string(damageTarget), 3, "Nhập Sức Đánh Cần Auto", hint));
    commands.add(
        promptCommand("Setup Giáp Cần Cộng : " + std::to_string(armourTarget), 4, "Nhập Giáp Cần Auto", hint));
    openMenu(commands);
}

// One prompt asks for four values at once, parted by spaces, so a single action number covers
// them.
void AutoAssistant::setupDiscipleStats() {
    ObjectList<Command> commands;
    commands.add(promptCommand("Setup", 6, "Nhập Chỉ Số Đệ Tử (HP MP SĐ HànhTinh)",
                               "Chỉ Số Đệ Tử Cách Nhau Bằng Dấu Cách ( )"));
    openMenu(commands);
}
