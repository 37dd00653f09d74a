/*
 * Handles one message whose first byte chooses between replacing the bean tree's state, opening a
 * menu of options and starting a harvest countdown. The tree is the shared GameScreen::beanTree,
 * which may be null; both operations that change it restart its clock fields and ask for a new
 * bubble.
 */
#include "dispatch/BeanTreeMessages.h"

#include <stdexcept>

#include "actors/BeanTreeNpc.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "foundation/ByteReader.h"
#include "foundation/ReadError.h"
#include "foundation/SysUtil.h"
#include "net/NetMessage.h"
#include "play/GameScreen.h"

void BeanTreeMessages::onCommandMinus34(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    switch (reader.readUnsignedByte()) {
        case 0:
            // Without a tree the rest of the message is left unread and nothing changes.
            if (GameScreen::beanTree) readTreeState(reader, *GameScreen::beanTree);
            break;
        case 1:
            openTreeMenu(reader);
            break;
        case 2:
            startHarvest(reader);
            break;
        default:
            break;
    }
}

void BeanTreeMessages::readTreeState(ByteReader& reader, BeanTreeNpc& tree) {
    tree.imageId = reader.readShort();
    tree.name = reader.readUTF();
    tree.cx = reader.readShort();
    tree.cy = reader.readShort();
    tree.level = reader.readByte();
    tree.beans = reader.readShort();
    tree.maxBeans = reader.readShort();
    tree.info = reader.readUTF();
    // The total and the remaining time start equal, so the countdown begins at its full length.
    tree.secondsLeft = tree.secondsTotal = reader.readInt();
    // A negative count becomes 0: -3 gives two empty lists and no reads. Both lists get the same
    // length, as one loop fills them in pairs.
    const size_t slots = static_cast<size_t>(std::max<int32_t>(reader.readByte(), 0));
    tree.beanXs.assign(slots, 0);
    tree.beanYs.assign(slots, 0);
    for (size_t i = 0; i < slots; ++i) {
        tree.beanXs[i] = reader.readByte();
        tree.beanYs[i] = reader.readByte();
    }
    tree.growing = reader.readBool();
    // One clock reading for all three fields, so that they start from the same moment.
    tree.countdownStart = tree.lastSecond = tree.now = SysUtil::nowMillis();
    tree.refreshBubble = true;
}

void BeanTreeMessages::openTreeMenu(ByteReader& reader) {
    ObjectList<Command> commands;
    try {
        // The message has no caption count, so the list runs until the bytes are used up.
        while (reader.available() > 0)
            commands.add(
                std::make_shared<Command>(reader.readUTF(), MainCanvas::instance.lock(), 888392, nullptr));
    } catch (const ReadError&) {
        // A cut caption only ends the list.
    }
    if (MainCanvas::menu) MainCanvas::menu->open(commands);
}

void BeanTreeMessages::startHarvest(ByteReader& reader) {
    const auto& tree = GameScreen::beanTree;
    if (!tree) throw std::out_of_range("no bean tree on this map");
    // Both values are read before the tree is touched, so a failed read leaves it unchanged.
    const int16_t target = reader.readShort();
    const int32_t seconds = reader.readInt();
    tree->harvestTarget = target;
    tree->secondsLeft = seconds;
    tree->countdownStart = tree->lastSecond = tree->now = SysUtil::nowMillis();
    tree->refreshBubble = true;
    tree->harvesting = true;
}
