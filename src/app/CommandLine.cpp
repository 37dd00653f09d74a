/*
 * Decides from the first argument whether the run ends with a printed answer or the client starts.
 * handle writes to the streams it is given and returns a status, so the caller does the exiting;
 * helpText builds the text it prints for help.
 */
#include "app/CommandLine.h"

#include "app/GameApp.h"
#include "platform/Paths.h"
#include "platform/SecretKeyStore.h"

// The folder is looked up on each call, so the text shows the path in effect, and the key file's
// name comes from the store's own constant. The keys and variables are plain text: a change to
// their handling must be repeated here by hand.
std::string CommandLine::helpText() {
    const std::string data = platform::Paths::dataDir().string();
    return "rpgclient: the desktop client of a 2D online role-playing game.\n"
           "\n"
           "Usage: rpgclient [--help | --version]\n"
           "\n"
           "Environment:\n"
           "  RPG_RES_DIR      the resource folder (default: res/ beside the program)\n"
           "  RPG_DATA_DIR     the data folder (default: $XDG_DATA_HOME/rpgclient, else\n"
           "                   ~/.local/share/rpgclient)\n"
           "  RPG_RENDERER     software or accelerated: forces the window's renderer\n"
           "  DISPLAY          the X display the window opens on; without one the client does not start\n"
           "  SDL_VIDEODRIVER  dummy or offscreen for a run without a display\n"
           "  SDL_AUDIODRIVER  dummy for a silent run (without a sound card the client is silent anyway)\n"
           "\n"
           "Records: the records/ folder of the data folder, with " +
           std::string(platform::SecretKeyStore::kKeyFileName) + " beside it; now " + data +
           "/records\n"
           "Assistant settings, each a record of one line of plain text, read at start: superBossName\n"
           "  (the boss with a strong form), planet1RaceName and planet2RaceName (default: the planet\n"
           "  names of the texts), specialOutfitWord (a word in the special outfit's name)\n"
           "\n"
           "Keys:\n"
           "  F1, F2           the left and right soft keys (the buttons at the bottom corners)\n"
           "  Return           fire: choose, confirm, attack\n"
           "  arrow keys       move; move through menus and lists\n"
           "  letters, digits  type into the open text field; Backspace deletes\n"
           "  r                on the map, opens the chat box; Return sends the line\n"
           "  1 to 9, 0        on the map, use the skill of that slot\n"
           "  Tab              on the map, looks for a new target\n"
           "  Escape           does nothing\n"
           "  the mouse        clicks the buttons, menus and the map like a touch\n";
}

std::optional<int> CommandLine::handle(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err) {
    // The list must not contain the program's own name, or that name would be refused as an
    // unknown argument.
    if (args.empty()) return std::nullopt;
    // Later arguments are not looked at: "--version --help" prints the version and returns 0.
    const std::string& arg = args.front();
    if (arg == "--help" || arg == "-h") {
        out << helpText();
        return 0;
    }
    if (arg == "--version") {
        out << "rpgclient " << GameApp::version << "\n";
        return 0;
    }
    // The refusal goes to err, so out carries only requested text, and the nonzero status tells a
    // script that nothing was started.
    err << "rpgclient: unknown argument '" << arg << "'; try rpgclient --help\n";
    return kUsageStatus;
}
