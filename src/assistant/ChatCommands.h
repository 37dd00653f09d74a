#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The assistant's typed chat commands. The play screen's chat box offers every line here before it
// goes out as chat; a line that is a command switches a toggle, sets a value or starts an action,
// replies on the info bar and is not sent. Runs on the main thread.
class ChatCommands {
  public:
    // Tests the working text (trimmed, lower case) against the commands in their order; a command
    // empties it. False when a command's value does not read: the line ends there, nothing is sent.
    static bool handle(std::string& text);

  private:
    // A row acts on the working text; false when its value does not read.
    using Act = std::function<bool(const std::string& text)>;
    using Rows = std::map<std::string, Act>;
    // The commands in their order of tests; a trailing blank marks a prefix test.
    static const std::vector<std::string>& order();
    static const Rows& rows();
    // The on/off rows (ChatCommands.cpp) and the rows with values and actions (ChatCommandsValues.cpp).
    static void addToggleRows(Rows& rows);
    static void addValueRows(Rows& rows);
    static void addActionRows(Rows& rows);
    static bool isApplicable(const std::string& command, const std::string& text);
    // An info line on the play screen's info bar.
    static void reply(const std::string& text);
    static std::string onOff(bool on) { return on ? "Bật" : "Tắt"; }
    // "#,000": at least three digits, thousands grouped with ",".
    static std::string formatThousands(int64_t value);
};
