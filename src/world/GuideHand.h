#pragma once
#include <cstdint>
#include <memory>

class DrawContext;
class InfoBubble;
class Picture;

// The hand that leads a new player to the next thing to touch, with a blinking arrow at the screen's
// edge when the target lies off screen. Everything is static.
class GuideHand {
  public:
    // The tip of the hand.
    static inline int32_t x = 0, y = 0;
    // x, y are map pixels, drawn under the camera; else screen pixels.
    static inline bool world = false;
    // Points from the right.
    static inline bool mirrored = false;
    // 0 a single jab; 1 a double jab with the jab text.
    static inline int32_t mode = 0;
    static inline bool visible = false;
    static inline bool edgeArrow = false;
    static inline bool animating = false;
    static inline int32_t counter = 0;
    static inline bool flare = false;
    static inline bool taskTwoStarted = false, taskTwoDone = false;
    static inline std::shared_ptr<Picture> handPicture, flarePicture, arrowPicture;

    static void update();
    static void paint(DrawContext& g);
    static void pointAtTaskNpc();
    static void pointAtMob();
    static void pointAtInfoBubble(int32_t index);
    static bool pointAtMyItem();
    static bool isTaskStep(int32_t taskId, int32_t step);
    // A map exit's or an NPC's box lies out of sight: off the camera in the first task, else also more
    // than 100 pixels beside my character.
    static bool isBubbleOutOfSight(const InfoBubble& bubble);
    // An auto-shown box follows the first task's steps; without that task it shows after 50 ticks, with
    // the edge arrow while I have no task.
    static void autoShowBubble(InfoBubble& bubble);
    // Back to the state of a fresh run.
    static void reset();

  private:
    static void chooseTarget(int32_t task, int32_t step);
    static void chooseTaskZero(int32_t step);
    static void chooseTaskOne(int32_t step);
    static void chooseTaskTwo(int32_t step);
    static void chooseTaskTwoPanel();
    static void aim(int32_t targetX, int32_t targetY, bool inWorld);
    static void animate();
    static void jabOnce(int32_t a);
    static void jabTwice(int32_t a, int32_t b);
    static void paintEdgeArrow(DrawContext& g);
    static void loadPictures();
    static void loadArrowPicture();
};
