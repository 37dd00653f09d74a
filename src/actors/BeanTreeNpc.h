#pragma once
#include <memory>
#include <string>
#include <vector>

#include "actors/Npc.h"
#include "app/ActionListener.h"

class InfoBubble;
class Picture;

// The player's magic bean tree: its beans, their count and a countdown, and its state requests.
class BeanTreeNpc : public Npc, public ActionListener {
  public:
    BeanTreeNpc(int32_t npcId, int32_t status, int32_t cx, int32_t cy, int32_t templateId, int32_t iconId);

    // Small image of the tree; 0 draws nothing.
    int32_t imageId = 0;
    int32_t beans = 0, maxBeans = 0;
    // A harvest stops once beans come down to it.
    int32_t harvestTarget = 0;
    bool growing = false;
    bool harvesting = false;
    // Bean positions from the image's bottom centre.
    std::vector<int32_t> beanXs, beanYs;
    int32_t beanSlot = 0;
    std::shared_ptr<InfoBubble> bubble;
    bool refreshBubble = false;
    bool requestPending = false;
    int32_t requestDelay = 0;

    static inline std::shared_ptr<Picture> beanImage;
    static inline bool showBubble = true;

    // Kept as the server sends them; the countdown itself steps from lastSecond.
    int32_t level = 0;
    std::string info;
    int32_t secondsTotal = 0;
    int64_t countdownStart = 0;

    void update() override;
    void paint(DrawContext& g) override;
    // Action 1: a tap on the bubble asks the server for the tree.
    void perform(int32_t action, std::shared_ptr<void> p) override;

  private:
    // The atlas size of the tree's image, (0, 0) when it has none.
    std::pair<int32_t, int32_t> imageSize() const;
    void attachBubbleCommand();
    void updateRequest();
    void updateBubble();
    void harvestOne();
    void paintBeans(DrawContext& g, int32_t w, int32_t h);
};
