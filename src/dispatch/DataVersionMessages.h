#pragma once
#include "dispatch/MessagePtr.h"

class ByteReader;

// Data versions and template downloads, selected by their sub-command byte.
// Stub: only the skill group (7) and the item group parts (8) are read; the version handshake, the
// map group, the tile grid, the notices and the storing of the groups come with their own work.
class DataVersionMessages {
  public:
    static void messageNotMap(const MessagePtr& message);

    // The skill group: option names, classes, their skill templates and skills.
    static void readSkillTemplates(ByteReader& reader);
    // One part of the item group: option templates (0), all item templates (1) or a range of them (2).
    // Stub: save does not store the part yet, and part 100 is not read.
    static void readItemTemplates(ByteReader& reader, bool save);
    // readItemTemplates with save, errors swallowed.
    static void readItemUpdate(ByteReader& reader);

  private:
    static void readSkillTemplate(ByteReader& reader, class SkillTemplate& skillTemplate);
    static void readItemTemplateRange(ByteReader& reader, int32_t first, int32_t end);
};
