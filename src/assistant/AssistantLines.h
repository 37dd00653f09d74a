#pragma once
#include <string>
#include <string_view>

// Small helpers that the assistant's routines share.
namespace assistantlines {
// A line on the info bar, when there is one.
void addInfo(const std::string& text);
// The player holds "q", which stops the long actions.
bool isQuitKeyHeld();
// The alert: sound effect 0 at full volume, heard even with the game's sound switched off.
void playAlert();
// Trimmed of white space at both ends and lower-cased.
std::string trimmedLower(std::string_view text);
}  // namespace assistantlines
