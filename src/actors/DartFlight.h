#pragma once
#include <cstdint>
#include <memory>

#include "actors/DartTemplate.h"
#include "actors/MapPoint.h"
#include "foundation/ObjectList.h"

class DrawContext;

// What both kinds of dart share: the steering toward an aim point in 1/1024 px, the fading trail
// and the painter of head, trail and sparks.
class DartFlight {
  public:
    virtual ~DartFlight() = default;

    // Null for an unknown dart type.
    DartTemplatePtr template_;
    // 1/1024 px per step.
    int32_t speed = 0;
    // Degrees, clockwise on screen.
    int32_t angle = 0;
    int32_t vx = 0, vy = 0;
    int32_t x = 0, y = 0;
    // Distance to the aim point; after a step only its fraction of a pixel is kept.
    int32_t dx = 0, dy = 0;
    // Oldest first; a point's index is its age in steps.
    ObjectList<MapPoint> trail;

    // The template of that type, or null.
    static DartTemplatePtr templateOf(int32_t dartType);
    void setAngle(int32_t a);
    // One step toward the aim point dx, dy.
    void flightStep();
    // Trail points age by one; those as old as the tail is long go.
    void ageTrail();
    // Appends a point at the head when the template draws a tail.
    void leaveTrailPoint();
    void paintDart(DrawContext& g) const;

  protected:
    bool hasTail() const { return template_ && !template_->tail.empty(); }
    // The head is in the camera's horizontal view.
    bool isInViewX() const;
};
