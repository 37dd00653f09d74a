#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "foundation/ObjectList.h"

class BitmapFont;
class Char;
class CharacterNote;
class DrawContext;
class Picture;

// A character's speech bubble (also the chat bar's box): a queue of lines shown one after another.
class ChatBubble : public ActionListener, public std::enable_shared_from_this<ChatBubble> {
  public:
    static constexpr int32_t kMaxWaiting = 10;
    static constexpr int32_t ACTION_REPLY = 1000;

    // A line's colour code and text once its "|code|" prefix is taken off.
    struct ColouredLine {
        int32_t code;
        std::string text;
    };

    ChatBubble();

    ObjectList<CharacterNote> queue;
    std::shared_ptr<CharacterNote> current;
    std::optional<std::vector<std::string>> lines;
    int32_t type = 0;
    int32_t tickCount = 0;
    // Updates an empty bubble waits, still placed, before the information bar drops it.
    int32_t idleCountdown = 200;
    int32_t wrapWidth = 100;
    int32_t boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    int32_t x = 0, y = 0, h = 0;

    static inline std::shared_ptr<Picture> tailImage;
    // Tried once, so a missing picture is not looked for again on every paint.
    static inline bool tailLoaded = false;

    void addMessage(const std::string& text, int32_t type, std::shared_ptr<Char> speaker, bool isHighlighted);
    void layoutCurrent();
    void update();
    void hide();
    void perform(int32_t action, std::shared_ptr<void> p) override;
    void paint(DrawContext& g, int32_t originX, int32_t originY, int32_t direction);

    // Reads a leading colour code; a code that is not a number keeps currentCode.
    static ColouredLine parseColour(const std::string& line, int32_t currentCode);
    static std::shared_ptr<BitmapFont> fontOf(int32_t code);

    // The time bar's filled part of width: width x holdTicks / holdTotal, 0 without a hold.
    int32_t holdBarWidth(int32_t width) const;

  private:
    static const std::shared_ptr<Picture>& tail();
    void paintLines(DrawContext& g);
    void paintSpeaker(DrawContext& g);
    // The text wrapped with the font; one line when the font is missing.
    static std::vector<std::string> wrap(const std::shared_ptr<BitmapFont>& font, const std::string& text,
                                         int32_t width);
};
using ChatBubblePtr = std::shared_ptr<ChatBubble>;
