#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "app/ScreenBase.h"

class ScreenListener;
class TextField;

// The small form over the running game that sends a prepaid card's serial and code in one request.
// Dropped when it closes, so the next opening starts with empty fields.
class TwoFieldScreen : public ScreenBase, public ActionListener {
  public:
    static constexpr int32_t ACTION_CLOSE = 1, ACTION_OK = 2;

    static inline std::shared_ptr<TwoFieldScreen> instance;

    int32_t x = 0, y = 0, width = 0, height = 0;
    std::vector<std::string> promptLines;
    std::unique_ptr<TextField> serialField, codeField;
    int32_t focusIndex = 0;  // 0 serial, 1 code

    static std::shared_ptr<TwoFieldScreen> getInstance();
    TwoFieldScreen();
    ~TwoFieldScreen() override;

    void switchToMe() override;
    void update() override;
    void keyPress(int32_t keyCode) override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void perform(int32_t action, std::shared_ptr<void> p) override;

  private:
    void focusFields();
    void submit();
    static void close();
    std::shared_ptr<ScreenListener> listener;
};
