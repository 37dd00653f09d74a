/*
 * Returns the wrapped writer's bytes unless that writer reports a failure.
 */
#include "foundation/DataWriter.h"

std::optional<std::vector<int8_t>> DataWriter::toByteArray() const {
    if (writer.failed()) return std::nullopt;
    return writer.toByteArray();
}
