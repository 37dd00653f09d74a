/*
 * Fills a note from a text line, or from a new Char given an id.
 */
#include "actors/CharacterNote.h"

#include "actors/Char.h"

CharacterNote::CharacterNote(std::string text)
    : text(std::move(text)), font(BitmapFont::tahoma_7_green2), size(20) {}

CharacterNote::CharacterNote(int32_t charID) : character(std::make_shared<Char>()) {
    character->id = charID;
}
