#pragma once
#include "foundation/TextTable.h"

// The Indonesian pack: overwrites the table's texts; never instantiated.
class IndonesianTexts : public TextTable {
  public:
    IndonesianTexts() = delete;
    static void fill();
};
