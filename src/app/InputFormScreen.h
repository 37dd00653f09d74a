#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "app/ScreenBase.h"

class TextField;

// The form the server asks the player to fill in, over the still running play screen; OK answers
// with the texts of all fields.
class InputFormScreen : public ScreenBase, public ActionListener {
  public:
    // The most fields a form may ask for; a larger or negative count from the server is refused.
    static constexpr int32_t MAX_FIELDS = 20;

    static inline std::shared_ptr<InputFormScreen> instance;
    static std::shared_ptr<InputFormScreen> getInstance();
    // The play screen, which runs under the form and takes the screen back; the game's start-up sets it
    // (see Main::installHooks).
    static inline std::function<ScreenPtr()> playScreen;

    std::vector<std::shared_ptr<TextField>> fields;
    int32_t fieldCount = 0;
    std::vector<std::string> titleLines;
    int32_t x = 0, y = 0, w = 0, h = 0;
    int32_t focusIndex = 0;

    // False, and nothing is shown, for a field count outside 0..MAX_FIELDS.
    bool open(int32_t count, const std::string& title);
    void build(const std::string& title);
    void switchToMe() override;
    void update() override;
    void updateKey() override;
    void keyPress(int32_t keyCode) override;
    void paint(DrawContext& g) override;
    void perform(int32_t action, std::shared_ptr<void> p) override;

  private:
    void moveFocus();
    void submit();
};
