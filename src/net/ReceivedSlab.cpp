/*
 * Turns a waiting frame into its message, copying slab bytes into a pooled buffer so the message
 * outlives the slab's contents.
 */
#include "net/ReceivedSlab.h"

#include <utility>
#include <vector>

#include "net/PayloadPool.h"

std::shared_ptr<NetMessage> ReceivedFrame::take() {
    if (message || !bytes) return std::move(message);
    std::vector<int8_t> payload = PayloadPool::take();
    payload.assign(bytes, bytes + length);
    return NetMessage::received(command, std::move(payload));
}
