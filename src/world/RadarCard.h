#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/ItemOption.h"
#include "foundation/ObjectList.h"

class Char;
class DrawContext;
class Mob;
class NpcTextBubble;

// One collection card: a monster or a character figure with a level, progress, rarity and options.
class RadarCard {
  public:
    struct Sparkle {
        int32_t x = 0, y = 0, delay = 0, counter = 0, frame = -1;
    };

    int16_t id = 0;
    int32_t index = 0;  // from 1
    int16_t iconId = 0;
    int8_t rarity = 0;
    int8_t progress = 0, progressMax = 0;
    int8_t isCharacter = 0;
    std::shared_ptr<Char> previewCharacter;
    std::shared_ptr<Mob> previewMonster;
    std::string name, description;
    int8_t level = 0;  // 0: not owned
    int8_t inUse = 0;
    std::vector<ItemOptionPtr> options;  // each with the level from which it applies
    std::shared_ptr<NpcTextBubble> infoBubble;
    int32_t infoScrollLimit = 0;
    static constexpr std::array<int32_t, 10> frameSequence{0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
    int32_t frameStep = 0;
    std::vector<Sparkle> sparkles;
    int64_t nextDataRequest = 0;

    void setAll(int16_t cardId, int32_t listIndex, int16_t icon, int8_t cardRarity, int8_t character,
                int32_t monsterTemplateId, const std::string& cardName, const std::string& text,
                std::shared_ptr<Char> figure, std::vector<ItemOptionPtr> cardOptions);
    void setCardLevel(int8_t value);
    void setUseState(int8_t value);
    void setProgress(int8_t value, int8_t max);
    static std::shared_ptr<Char> makePreviewChar(int16_t head, int16_t p2, int16_t p3, int16_t p4);
    static std::shared_ptr<RadarCard> findById(const ObjectList<RadarCard>* list, int32_t cardId);

    // The description and, level by level, the options in the colour their state gives.
    std::string infoText() const;
    void buildInfoText();
    void paintPreview(DrawContext& g, int32_t x, int32_t y);
    void paintSparkles(DrawContext& g, int32_t x, int32_t y);

  private:
    std::string colourCode(int32_t fromLevel) const;
    bool hasOptionsFrom(int32_t fromLevel) const;
};
using RadarCardPtr = std::shared_ptr<RadarCard>;
