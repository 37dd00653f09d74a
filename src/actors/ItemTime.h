#pragma once

// A countdown of a used item shown on the play screen. Stub: its tick; the timed items' work completes it.
class ItemTime {
  public:
    virtual ~ItemTime() = default;
    virtual void update() {}
};
