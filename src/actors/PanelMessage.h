#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionListener.h"
#include "foundation/BitmapFont.h"
#include "foundation/ObjectList.h"

class DrawContext;

// One entry of the clan message list: a member's chat line (type 0), a request with a count (1)
// or a request to join (2).
class PanelMessage : public ActionListener {
  public:
    static constexpr int32_t maxMessages = 20;
    static constexpr int32_t donationType = 1;

    int32_t id = 0;
    int32_t type = 0;
    int32_t senderId = 0;
    std::string title;
    int64_t receivedTime = 0;  // seconds
    std::vector<std::string> lines;
    int8_t isRed = 0;
    int8_t rank = 0;
    int32_t ageSeconds = 0;
    int32_t count = 0, maxCount = 0;
    std::vector<std::string> actions;

    // Newest first, at most 20.
    static inline ObjectList<PanelMessage> messages;

    // Files a message: replaces an entry with its id (in place, or at the front with toTop) and drops
    // finished requests; a new id goes to the end for index -1, else to the front.
    static void addMessage(const std::shared_ptr<PanelMessage>& message, int32_t index, bool toTop);
    void update();
    // A donation request that has received what it needs.
    bool isFinishedDonation() const;
    // One row of the clan tab at (x, y).
    void paint(DrawContext& g, int32_t x, int32_t y) const;
    void perform(int32_t, std::shared_ptr<void>) override {}

  private:
    const FontPtr& titleFont() const;
    // The age text, a blank and the word for "ago".
    std::string ageText() const;
};
