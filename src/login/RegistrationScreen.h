#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "app/ActionListener.h"
#include "app/ScreenBase.h"

class ScreenListener;
class TextField;

// The identity form the server asks for: nine fields sent back as typed.
class RegistrationScreen : public ScreenBase, public ActionListener {
  public:
    static constexpr int32_t kFieldCount = 9;
    static constexpr int32_t kFrameWidth = 240, kFrameHeight = 233;
    // Field indexes in focus order.
    enum Field {
        FULL_NAME,
        BIRTH_DAY,
        BIRTH_MONTH,
        BIRTH_YEAR,
        ADDRESS,
        ID_NUMBER,
        ISSUE_DATE,
        ISSUE_PLACE,
        CONTACT
    };

    std::array<std::unique_ptr<TextField>, kFieldCount> fields;
    // -1 none, else the focused field.
    int32_t focusIndex = -1;
    CommandPtr okCommand, exitCommand;

    explicit RegistrationScreen(int32_t haveName);
    ~RegistrationScreen() override;

    // 1: the fields started with their examples.
    const int32_t haveName;

    void update() override;
    void keyPress(int32_t keyCode) override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void switchToMe() override;
    void perform(int32_t action, std::shared_ptr<void> p) override;

    static int32_t frameX();
    static int32_t frameY();

  private:
    void focusField(int32_t index);
    void setSoftKeys();
    void placeFields();
    void placeCommands();
    void send();
    void paintAgeNotice(DrawContext& g) const;
    std::shared_ptr<ScreenListener> listener;
};
