/*
 * Wraps a task's name and detail into lines once, at construction, with the panel width of that
 * moment.
 */
#include "actors/Task.h"

#include "foundation/BitmapFont.h"
#include "panel/TabPanel.h"

namespace {
std::vector<std::string> wrapped(const FontPtr& font, const std::string& text) {
    // Without a font the text stays one unwrapped line.
    if (!font) return {text};
    return font->splitFontArray(text, TabPanel::panelWidth - 20);
}
}  // namespace

// The lines are built from the members, since the parameters are already moved from; name and
// detail must stay declared before the line lists.
Task::Task(int16_t taskId, int8_t index, std::string name, std::string detail,
           std::vector<std::optional<std::string>> subNames, std::vector<int16_t> counts, int16_t count,
           std::vector<std::optional<std::string>> contentInfo)
    : taskId(taskId),
      index(index),
      name(std::move(name)),
      detail(std::move(detail)),
      nameLines(wrapped(BitmapFont::tahoma_7b_green2, this->name)),
      detailLines(wrapped(BitmapFont::tahoma_7, this->detail)),
      subNames(std::move(subNames)),
      counts(std::move(counts)),
      count(count),
      contentInfo(std::move(contentInfo)) {}
