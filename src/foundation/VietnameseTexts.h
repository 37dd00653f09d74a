#pragma once
#include "foundation/TextTable.h"

// The Vietnamese pack: overwrites the table's texts; never instantiated.
class VietnameseTexts : public TextTable {
  public:
    VietnameseTexts() = delete;
    static void fill();
};
