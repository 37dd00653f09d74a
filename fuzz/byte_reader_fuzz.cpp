// Drives the byte reader with a script taken from the input itself: each step's first byte picks a read.
// Short reads must throw, never read past the data.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "foundation/ByteReader.h"
#include "foundation/ResourceDataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<int8_t> bytes(data, data + size);
    ByteReader reader(bytes);
    try {
        while (reader.available() > 0) {
            switch (static_cast<uint8_t>(reader.readByte()) % 8) {
                case 0: reader.readShort(); break;
                case 1: reader.readInt(); break;
                case 2: reader.readLong(); break;
                case 3: reader.readUTF(); break;
                case 4: reader.readBoolean(); break;
                case 5: {
                    std::vector<int8_t> buffer(static_cast<uint8_t>(reader.readByte()));
                    reader.readFully(buffer);
                    break;
                }
                case 6: reader.mark(0); break;
                default: reader.readUnsignedShort(); break;
            }
        }
    } catch (const std::exception&) {
        // Short data ends the read, as a message handler's catch would.
    }
    ResourceDataReader resource(bytes);
    try {
        while (resource.available() > 0) resource.readUTF();
    } catch (const std::exception&) {
    }
    return 0;
}
