#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"

class EffectTemplate;
struct PartImage;

// An NPC kind, as the map group describes it.
struct NpcTemplate {
    int32_t npcTemplateId = 0;
    std::string name;
    int32_t headId = 0, bodyId = 0, legId = 0;
    // Rows of texts; the first text of a row is its caption.
    std::vector<std::vector<std::string>> menu;
};

// A fixed figure of the map: drawn from its template's parts (or a small image for a few templates),
// with its name label and task mark.
class Npc : public Char {
  public:
    Npc() = default;
    // npcId -1, or a template id the table does not hold, leaves the NPC without a template.
    Npc(int32_t npcId, int32_t status, int32_t cx, int32_t cy, int32_t templateId, int32_t avatar);

    std::shared_ptr<NpcTemplate> npcTemplate;
    int32_t npcId = 0;
    // Neither painted nor labelled.
    bool hidden = false;
    // Templates 50 and 51: the entry of images to draw.
    int32_t imageSlot = 0;
    // Height of the task mark above the feet.
    int32_t labelLift = 0;
    std::vector<int32_t> images;
    int32_t secondsLeft = 0;
    int64_t lastSecond = 0, now = 0;
    std::shared_ptr<EffectTemplate> taskMark;
    int32_t taskMarkFrame = -1;
    // The number a temporary NPC carries so its menu's answers are told apart (673: the special pick-up).
    int32_t specialMark = 0;

    static inline std::map<int32_t, std::shared_ptr<NpcTemplate>> templates;
    // The falling-bean show of template 50.
    static inline bool treeFall = false;
    static inline int32_t treeFallCount = 0;

    void update() override;
    void paint(DrawContext& g) override;
    void paintName(DrawContext& g);
    void setTimer(int32_t slot, int32_t seconds);
    // Every NPC of the map loses its task mark.
    static void clearTaskMarks();

  protected:
    int32_t templateId() const { return npcTemplate ? npcTemplate->npcTemplateId : -1; }
    bool isFocused() const;
    // Focused by my character while no talk is open.
    bool showsFocus() const;
    bool isPaintable() const;
    void chooseTaskMark();
    void paintTaskMark(DrawContext& g, int32_t x, int32_t y);
    static void paintFocusMarker(DrawContext& g, int32_t x, int32_t y);
    static int32_t smallImageHeight(int32_t id);
    static int32_t plainFontHeight();

    // One second of the countdown has passed: secondsLeft drops, not below 0.
    void countDown();

  private:
    void paintParts(DrawContext& g);
    void paintPart(DrawContext& g, int32_t partId, const std::array<int32_t, 3>& pose);
    void paintTimedImage(DrawContext& g);
    void runTreeFall();
    void paintZoneNumber(DrawContext& g);
    int32_t imageHeight() const;
};
using NpcPtr = std::shared_ptr<Npc>;
