#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class CharacterNote;

// The tabbed side panel. Stub: what Main and the canvas's wheel use; its own work completes it.
class TabPanel {
  public:
    bool isShown = false;
    // Stub state: the wheel notches received, until the panel's own scrolling lands.
    int32_t wheelNotches = 0;
    void scrollBy(int32_t rows) { wheelNotches += rows; }
    static void loadImages();

    // The view-chat option: relayed chat lines also show in bubbles.
    static inline bool isViewChat = true;
    static inline std::vector<std::shared_ptr<CharacterNote>> messageLog;
    static void addMessage(std::shared_ptr<CharacterNote> note) { messageLog.push_back(std::move(note)); }
};
