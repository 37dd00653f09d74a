#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/ActionListener.h"
#include "app/Command.h"
#include "app/ScreenBase.h"

// The server chooser: one button per server name in a centred grid over the drifting map background.
class CommandListScreen : public ScreenBase, public ActionListener {
  public:
    CommandListScreen();

    // The soft keys' actions: back (right) and the selected server (centre, fire); a button's is 100 + its
    // server's index.
    static constexpr int32_t ACTION_BACK = 1, ACTION_CHOOSE = 99;

    int32_t selected = 0;
    std::vector<CommandPtr> commands;
    int32_t cellWidth = 76;
    int32_t cellHeight = 0;
    int32_t gap = 5;
    int32_t columns = 2;
    int32_t rows = 0;

    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void switchToMe() override;
    void perform(int32_t action, std::shared_ptr<void> p) override;

  private:
    void layout();
    bool moveByKeys();
};
