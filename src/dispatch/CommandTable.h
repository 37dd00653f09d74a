#pragma once
#include <array>
#include <cstdint>

#include "dispatch/MessagePtr.h"

// Which handler, if any, reads a message of each command byte. The second dispatcher has forty commands
// of its own; the dispatcher's own selection asks the main table (commands -112 to 94), command 112's own
// handler, and for every other command the second selection. No command has a handler in both
// dispatchers.
class CommandTable {
  public:
    // Where a command is handled.
    enum class Route { none, ext, main, own112, second };

    static constexpr int32_t kMainFirst = -112;
    static constexpr int32_t kMainLast = 94;
    static constexpr int8_t kOwnCommand = 112;

    // The second dispatcher's handler of the command, or null.
    static MessageHandler extHandler(int8_t command);
    // The dispatcher's own handler of the command, or null.
    static MessageHandler ownHandler(int8_t command);
    static Route routeOf(int8_t command);

    // The second selection's entry of command 66, which the main table already handles.
    static void ignore(const MessagePtr& message);

    // The slots the two dispatchers look at, for swapping in a recorder in tests.
    static MessageHandler& extEntry(int8_t command) { return extTable()[slot(command)]; }
    // The slot the dispatcher's own selection runs: the main table's when it has one, command 112's own,
    // else the second selection's.
    static MessageHandler& ownEntry(int8_t command);

  private:
    using Table = std::array<MessageHandler, 256>;
    static std::size_t slot(int8_t command) { return static_cast<uint8_t>(command); }
    static bool isMainRange(int8_t command) { return command >= kMainFirst && command <= kMainLast; }
    static Table& extTable();
    static Table& mainTable();
    static Table& secondTable();
    static MessageHandler& own112();
};
