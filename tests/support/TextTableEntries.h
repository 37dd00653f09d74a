#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/TextTable.h"

namespace testsupport {

// Every entry of the text table, for checks that walk the whole table and to put it back as the
// process started.
struct TextTableEntries {
    static void visit(const std::function<void(std::string&)>& onText,
                      const std::function<void(TextList&)>& onList,
                      const std::function<void(TextGrid&)>& onGrid);

    struct Snapshot {
        std::vector<std::string> texts;
        std::vector<TextList> lists;
        std::vector<TextGrid> grids;
    };
    static Snapshot take();
    static void restore(const Snapshot& snapshot);
    // The table as it was before main ran, and the language code 0.
    static const Snapshot& initial();
    static void restoreInitial();
};

}  // namespace testsupport
