#include "foundation/BitmapFont.h"

#include <sstream>

#include "foundation/CodePoints.h"

namespace {
constexpr int32_t kAdvance = 5;
}

int32_t BitmapFont::getWidth(const std::string& text) const {
    return static_cast<int32_t>(CodePoints::count(text)) * kAdvance;
}

std::vector<std::string> BitmapFont::splitFontArray(const std::string& text, int32_t width) const {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && getWidth(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

void BitmapFont::drawString(DrawContext&, const std::string&, int32_t, int32_t, int32_t) const {}
