#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "app/ActionListener.h"
#include "app/ScreenBase.h"
#include "foundation/Picture.h"

class ScreenListener;

// A timed journey: a ship or a submarine crossing the screen over rushing streaks; the arrival is
// reported once, and the ship's journey can be sped up for a gem.
class TravelShipScreen : public ScreenBase, public ActionListener {
  public:
    static constexpr int32_t ACTION_ASK = 1, ACTION_BUY = 2, ACTION_CANCEL = 3;
    static constexpr int32_t streakCount = 20;

    static inline std::shared_ptr<TravelShipScreen> instance;
    static inline PicturePtr shipPicture, submarinePicture;

    int8_t kind = 0;  // 0 ship, 1 submarine
    int16_t durationSeconds = 0;
    int16_t elapsedSeconds = 0;
    int64_t lastSecondMs = 0;
    bool fastMode = false;
    bool arrivalSent = false;
    int32_t shipBaseX = 0;
    int32_t shipOffset = 0;
    int32_t speed = 5;
    std::array<int32_t, streakCount> farX{}, farY{}, nearX{}, nearY{};

    static std::shared_ptr<TravelShipScreen> getInstance();
    TravelShipScreen();
    ~TravelShipScreen() override;

    void switchToMe() override;
    void update() override;
    void paint(DrawContext& g) override;
    void perform(int32_t action, std::shared_ptr<void> p) override;

  private:
    void moveVessel(int32_t w);
    void moveStreaks(int32_t w);
    void countSeconds();
    std::shared_ptr<ScreenListener> listener;
};
