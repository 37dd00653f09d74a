#pragma once

// The web text fetch. The client never makes a web request, so nothing is ever pending.
class WebTextFetch {
  public:
    static void update() {}
};
