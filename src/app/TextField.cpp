#include "app/TextField.h"

#include "foundation/CodePoints.h"

bool TextField::keyPressed(int32_t keyCode) {
    if (keyCode == 8) {
        if (!text.empty()) text.pop_back();
        return true;
    }
    if (keyCode < 32 || keyCode > 126) return false;
    if (static_cast<int32_t>(text.size()) >= maxLen) return true;
    text += static_cast<char>(keyCode);
    return true;
}
