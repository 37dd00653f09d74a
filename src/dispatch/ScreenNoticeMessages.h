/*
 * Declares static handlers that each take a whole message, and private readers that take a
 * ByteReader by reference. A reader passed this way shares its position with the caller, so a
 * helper starts at the byte where the caller stopped and has to consume its fields in wire order.
 * The class declares no data members.
 */
#pragma once
#include <memory>
#include <vector>

#include "dispatch/MessagePtr.h"

// Forward declarations are enough, because ByteReader appears only by reference and ItemOption
// only inside a shared_ptr.
class ByteReader;
class ItemOption;

// Items, panels, screens and map notices.
class ScreenNoticeMessages {
  public:
    static void onCommandMinus127(const MessagePtr& message);
    static void onCommandMinus126(const MessagePtr& message);
    static void onCommandMinus125(const MessagePtr& message);
    static void onCommandMinus122(const MessagePtr& message);
    static void onCommandMinus117(const MessagePtr& message);
    static void onCommandMinus116(const MessagePtr& message);
    static void onCommandMinus113(const MessagePtr& message);
    static void onCommandMinus105(const MessagePtr& message);
    static void onCommandMinus103(const MessagePtr& message);
    static void onCommandMinus100(const MessagePtr& message);
    static void onCommandMinus89(const MessagePtr& message);
    static void onCommand93(const MessagePtr& message);
    static void onCommand100(const MessagePtr& message);
    static void onCommand124(const MessagePtr& message);
    static void onCommand127(const MessagePtr& message);

  private:
    // n entries of (option template id, parameter); none for a negative n.
    static std::vector<std::shared_ptr<ItemOption>> readOptions(ByteReader& reader, int32_t n);
    static void readShopTab(ByteReader& reader);
    static void readFlagItems(ByteReader& reader);
    static void readCharFlag(ByteReader& reader);
    static void readFlagPicture(ByteReader& reader);
    static void readTouchPad(ByteReader& reader);
    static void readCards(ByteReader& reader);
    // The kind is an argument, so the caller settles it before handing over the reader.
    static void readCardUpdate(int32_t kind, ByteReader& reader);
};
