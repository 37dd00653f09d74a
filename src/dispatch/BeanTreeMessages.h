#pragma once
#include "dispatch/MessagePtr.h"

class BeanTreeNpc;
class ByteReader;

// The bean tree: its state, its option menu and the start of a harvest.
class BeanTreeMessages {
  public:
    static void onCommandMinus34(const MessagePtr& message);

  private:
    static void readTreeState(ByteReader& reader, BeanTreeNpc& tree);
    static void openTreeMenu(ByteReader& reader);
    static void startHarvest(ByteReader& reader);
};
