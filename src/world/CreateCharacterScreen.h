#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "app/ScreenBase.h"
#include "foundation/Picture.h"

class ScreenListener;
class TextField;

// The screen on which a player without a character makes one: a name, a race and a hair style, over a
// live preview standing on the race's own small map.
class CreateCharacterScreen : public ScreenBase, public ActionListener {
  public:
    static constexpr int32_t ACTION_CREATE = 8000, ACTION_BACK = 8001;
    static constexpr int32_t ACTION_CONFIRM_BACK = 10019, ACTION_CANCEL_BACK = 10020;

    // Emptied when a map load ends, so a later opening builds a new screen.
    static inline std::shared_ptr<CreateCharacterScreen> instance;
    // The server opened the screen; cleared when the play screen comes back on a preview map.
    static inline bool justOpenedByServer = false;
    static inline std::shared_ptr<TextField> nameField;
    static inline int32_t race = 0, hairChoice = 0, focusRow = 0;
    static constexpr std::array<std::array<int32_t, 3>, 3> hairPartIds{
        {{64, 30, 31}, {9, 29, 32}, {6, 27, 28}}};
    static constexpr std::array<int32_t, 3> bodyPartIds{2, 13, 8};
    static constexpr std::array<int32_t, 3> legPartIds{1, 12, 7};

    static constexpr std::array<int32_t, 3> previewMapIds{39, 40, 41};
    static constexpr std::array<int32_t, 3> previewBgIds{0, 4, 8};
    int32_t previewX = 168, previewY = 350, previewLift = 45;
    int32_t raceRowY = 110, rowGap = 60;
    int32_t nameFieldY = 0;
    int32_t blinkCounter = 0, poseFrame = 0;

    static std::shared_ptr<CreateCharacterScreen> getInstance();
    CreateCharacterScreen();
    ~CreateCharacterScreen() override;

    void switchToMe() override;
    void update() override;
    void keyPress(int32_t keyCode) override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    bool isWorldMap() const override { return true; }
    void perform(int32_t action, std::shared_ptr<void> p) override;

    // Copies the chosen race's preview map into the tile map and sets up its background and camera.
    void loadPreview();
    static void loadPreviewMaps(const std::vector<int32_t>& ids);
    static void loadMapTableFromResource(const std::vector<int32_t>& ids);

  private:
    void buildCommands();
    void placeNameField();
    void updateFocusRowKeys();
    void updateTouch();
    void chooseRace(int32_t value);
    void paintPreviewItems(DrawContext& g, int32_t layer) const;
    void paintPreviewCharacter(DrawContext& g, int32_t x, int32_t y, int32_t pose) const;
    static void paintPreviewPart(DrawContext& g, int32_t partId, const std::array<int32_t, 3>& row, int32_t x,
                                 int32_t y);
    void paintRows(DrawContext& g) const;
    void paintRow(DrawContext& g, int32_t y, int32_t chosen, bool focused, bool racesRow) const;
    void paintSmallCanvasPopup(DrawContext& g) const;
    static void paintLabel(DrawContext& g, const std::string& text, int32_t x, int32_t y);
    void createCharacter();
    void goBack();
    static void closeAndSelectServer();
    std::shared_ptr<ScreenListener> listener;
    PicturePtr optionBox, optionBoxChosen, arrowPicture;
};
