// Requests of the item, inventory, shop, trade, combine and consignment family.
#include <stdexcept>

#include "net/RequestSender.h"

void RequestSender::useItem(int32_t type, int32_t where, int32_t index, int32_t templateId) {
    // The state callback is optional: when none is set the check is skipped and the request goes
    // ahead.
    if (ownCharacterState && ownCharacterState() == 14) return;  // no item use in that state
    post(Route::main, [&] {
        auto m = message(-43);
        m->writer->writeByte(type);
        m->writer->writeByte(where);
        // The mask below looks at the byte that was written, so -1 and 255 both select the
        // template form and add the short. With index 5 the body stays at three bytes and
        // templateId is ignored.
        m->writer->writeByte(index);
        // Index 255 (the byte of -1) means by template.
        if ((index & 0xFF) == 255) m->writer->writeShort(templateId);
        return m;
    });
}

void RequestSender::sendItemMove(int32_t type, int32_t index) {
    post(Route::main, [&] {
        auto m = message(-40);
        m->writer->writeByte(type);
        m->writer->writeByte(index);
        return m;
    });
}

void RequestSender::pickUpItem(int32_t itemMapId) {
    postShort(-20, itemMapId);
}

// The action decides the body: 0 and 1 add the character id, 2 adds index and amount, and 4 adds
// the index alone. Any other action, such as 3, is sent as a single byte, and arguments that do
// not belong to the action are ignored.
void RequestSender::sendTrade(int32_t action, int32_t charId, int32_t index, int32_t amount) {
    post(Route::main, [&] {
        auto m = message(-86);
        m->writer->writeByte(action);
        if (action == 0 || action == 1) {
            m->writer->writeInt(charId);
        } else if (action == 2) {
            m->writer->writeByte(index);
            m->writer->writeInt(amount);
        } else if (action == 4) {
            m->writer->writeByte(index);
        }
        return m;
    });
}

// Only action 1 carries the item list; other actions send just the action byte and ignore indexes.
void RequestSender::sendCombine(int32_t action, const OptionalIds& indexes) {
    post(Route::main, [&] {
        auto m = message(-81);
        m->writer->writeByte(action);
        if (action == 1) {
            // The size is checked before it is narrowed, because the count has a single byte on
            // the wire.
            checkFits(indexes.size(), kMaxByteCount, "item count");
            m->writer->writeByte(static_cast<int32_t>(indexes.size()));
            for (const auto& index : indexes) {
                // The count is already written, so skipping an entry would make it disagree with
                // the indexes that follow.
                if (!index) throw std::invalid_argument("combine of a missing item");
                m->writer->writeByte(*index);
            }
        }
        return m;
    });
}

void RequestSender::sendConsignment(int32_t action, int32_t itemId, int32_t kind, int32_t price,
                                    int32_t quantity) {
    // The arguments are remembered before the message is built, so these fields describe the
    // latest attempt even if building it fails. Action and kind are kept as signed bytes.
    lastConsignAction = static_cast<int8_t>(action);
    lastConsignItemId = itemId;
    lastConsignKind = static_cast<int8_t>(kind);
    lastConsignPrice = price;
    lastConsignQuantity = quantity;
    post(Route::main, [&] {
        auto m = message(-100);
        MessageWriter& w = *m->writer;
        w.writeByte(action);
        // Actions 0 and 3 share the item, kind and price layout, and only 0 appends the quantity.
        // Action 4 sends price as one byte instead of an int and leaves out the item id; actions
        // 1, 2 and 5 send the item id alone.
        if (action == 0 || action == 3) {
            w.writeShort(itemId);
            w.writeByte(kind);
            w.writeInt(price);
            if (action == 0) w.writeInt(quantity);
        } else if (action == 4) {
            w.writeByte(kind);
            w.writeByte(price);
        } else if (action == 1 || action == 2 || action == 5) {
            w.writeShort(itemId);
        }
        return m;
    });
}

void RequestSender::sendShorts6(int32_t kind, int32_t templateId, int32_t count) {
    post(Route::main, [&] {
        auto m = message(6);
        m->writer->writeByte(kind);
        m->writer->writeShort(templateId);
        // A count below 2 is left out, so 1 and 0 produce the same message; a count of 5 adds the
        // short 5.
        if (count >= 2) m->writer->writeShort(count);
        return m;
    });
}

void RequestSender::sendByteByteShort7(int32_t action, int32_t place, int32_t value) {
    post(Route::main, [&] {
        auto m = message(7);
        m->writer->writeByte(action);
        m->writer->writeByte(place);
        m->writer->writeShort(value);
        return m;
    });
}

// Missing entries are skipped and no count is written, so positions are not preserved: 4, missing,
// 9 is sent as the bytes 4 and 9. If every entry is missing the body is empty.
void RequestSender::sendItemIndexes(const OptionalIds& indexes) {
    post(Route::main, [&] {
        auto m = message(13);
        for (const auto& index : indexes) {
            if (index) m->writer->writeByte(*index);
        }
        return m;
    });
}

void RequestSender::setLockInventory(int32_t code) {
    postInt(-104, code);
}

void RequestSender::requestGems(int32_t index) {
    postByte(-76, index);
}

void RequestSender::sendIdType56(int32_t id, int32_t type) {
    post(Route::main, [&] {
        auto m = message(-56);
        m->writer->writeInt(id);
        m->writer->writeByte(type);
        return m;
    });
}

void RequestSender::sendByte34(int32_t action) {
    postByte(-34, action);
}

// Builds the same message as sendByte34, so a change to the layout of -34 concerns both methods.
void RequestSender::sendByte34b(int32_t action) {
    postByte(-34, action);
}
