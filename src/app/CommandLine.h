#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The program's arguments, read before the window opens: --help and --version answer and end the run;
// any other argument is refused.
class CommandLine {
  public:
    static constexpr int kUsageStatus = 2;

    // The exit status when the run ends here (its text already written), none to start the client.
    static std::optional<int> handle(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);
    static std::string helpText();
};
