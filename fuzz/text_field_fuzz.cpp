// The text field's editing: a starting text, length limit and input kind, then a run of key codes
// (caret keys among them), insertions, deletions and ticks. Editing must keep the text valid UTF-8.
#include <string>
#include <string_view>

#include "app/TextField.h"
#include "foundation/CodePoints.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    if (size < 3) return 0;
    const int32_t maxLen = data[0];
    const int32_t inputType = data[1] % 4;
    const size_t textBytes = std::min<size_t>(data[2], size - 3);
    const std::string start = CodePoints::toValidUtf8(std::string_view(reinterpret_cast<const char*>(data + 3), textBytes));
    TextField field(start, maxLen, inputType);
    field.isFocused = true;
    for (size_t i = 3 + textBytes; i + 1 < size; i += 2) {
        const int32_t code = static_cast<int16_t>(data[i] << 8 | data[i + 1]);
        switch (data[i] % 8) {
            case 0: field.backspace(); break;
            case 1: field.insertChar(code); break;
            case 2: field.clear(); break;
            case 3: field.update(); break;
            default: field.keyPressed(code); break;
        }
    }
    if (CodePoints::toValidUtf8(field.text) != field.text) __builtin_trap();
    return 0;
}
