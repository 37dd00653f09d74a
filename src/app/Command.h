#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"

class DrawContext;
class Picture;

// Receiver of a text handed to a command by setText.
using TextCallback = std::function<void(const std::string&)>;

// The unit of user action: a soft key, a button, a menu entry, a dialog button or a list row.
class Command {
  public:
    // CommandEmpty: the defaults only.
    Command();
    Command(const std::string& caption, std::shared_ptr<ActionListener> actionListener, int32_t action,
            std::shared_ptr<void> p);
    // CommandAt: no listener, so the play screen receives the action.
    Command(const std::string& caption, int32_t action, int32_t x, int32_t y);
    // CommandCaption.
    Command(const std::string& caption, int32_t action);
    // CommandParam.
    Command(const std::string& caption, int32_t action, std::shared_ptr<void> p);
    // CommandPlaced.
    Command(const std::string& caption, std::shared_ptr<ActionListener> actionListener, int32_t action,
            std::shared_ptr<void> p, int32_t x, int32_t y);

    TextCallback textCallback;
    std::string caption;
    std::vector<std::string> captionLines;
    std::shared_ptr<ActionListener> actionListener;
    int32_t action = 0;
    bool isClickSound = true;
    std::shared_ptr<Picture> image;
    std::shared_ptr<Picture> focusImage;
    int32_t x = 0, y = 0, w, h;
    int32_t halfWidth = 0;
    bool isFocused = false;
    std::shared_ptr<void> p;
    int32_t type = 0;
    std::string subCaption;
    bool isFlareCentred = false;

    void setWide();
    void setText(const std::string& text);
    void paint(DrawContext& g);
    static void paintButtonFrame(const std::shared_ptr<Picture>& left, const std::shared_ptr<Picture>& middle,
                                 const std::shared_ptr<Picture>& right, int32_t x, int32_t y, int32_t width,
                                 DrawContext& g);

    // The text-button frame pieces, 10 by 24 each; the canvas loads them.
    static inline std::shared_ptr<Picture> normalLeft, normalMiddle, normalRight;
    static inline std::shared_ptr<Picture> focusLeft, focusMiddle, focusRight;
    // The play screen's menu button picture (GameScreen::menuButtonImage names it): its flare sits
    // further left.
    static inline std::shared_ptr<Picture> menuButtonImage;

    // Hooks the game's start-up sets (see Main::installHooks).
    // Receives the action of a command without a listener: the play screen's.
    static inline std::function<void(int32_t, std::shared_ptr<void>)> performDefault;
    // The map items' flare, drawn on a focused picture that has no focus picture of its own.
    static inline std::function<std::shared_ptr<Picture>()> flarePicture;

    bool isPressed();
    void perform();

  private:
    // The focus picture, else the map items' flare.
    void paintFocus(DrawContext& g) const;
};
using CommandPtr = std::shared_ptr<Command>;
