#pragma once
#include "foundation/TextTable.h"

// The English pack: overwrites the table's texts; never instantiated.
class EnglishTexts : public TextTable {
  public:
    EnglishTexts() = delete;
    static void fill();
};
