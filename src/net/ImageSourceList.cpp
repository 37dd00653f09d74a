/*
 * Works out which named pictures to request by comparing the server's list with one kept in a
 * record. requestMissing reloads storedList from the record and sends the differences in one
 * request; save writes serverList to that record, for the next requestMissing to read. Both use
 * serverList as it stands, so it must be filled first.
 */
#include "net/ImageSourceList.h"

#include <exception>

#include "foundation/DataWriter.h"
#include "foundation/RecordStore.h"
#include "foundation/ResourceDataReader.h"
#include "net/RequestSender.h"

namespace {
const char* const kRecord = "ImageSource";
}

int8_t ImageSourceList::versionIn(const ObjectList<ImageSourceList>& list, const std::string& id) {
    for (const auto& entry : list) {
        if (entry && entry->id == id) return entry->version;
    }
    return -1;  // 255 as a signed byte
}

int8_t ImageSourceList::serverVersionOf(const std::string& id) {
    return versionIn(serverList, id);
}

int8_t ImageSourceList::storedVersionOf(const std::string& id) {
    return versionIn(storedList, id);
}

bool ImageSourceList::isStored(const std::string& id) {
    for (const auto& entry : storedList) {
        if (entry && entry->id == id) return true;
    }
    return false;
}

void ImageSourceList::requestMissing() {
    auto record = RecordStore::loadBytes(kRecord);
    if (!record) {
        // Without a record there is nothing to compare: an empty list is sent and storedList stays
        // as it was.
        RequestSender::getInstance().sendImageSources(ObjectList<ImageSourceList>{});
        return;
    }
    storedList.clear();
    try {
        ResourceDataReader reader(std::move(*record));
        const int32_t count = reader.readShort();
        for (int32_t i = 0; i < count; ++i) {
            std::string id = reader.readUTF();
            const int8_t version = reader.readByte();
            storedList.add(std::make_shared<ImageSourceList>(std::move(id), version));
        }
    } catch (const std::exception&) {
        // The comparison goes on with the entries read so far.
    }
    ObjectList<ImageSourceList> wanted;
    for (const auto& entry : serverList) {
        if (entry && !isStored(entry->id)) wanted.add(entry);
    }
    for (const auto& entry : storedList) {
        // Stored version 3 against server version 4 adds the stored entry, still carrying 3. An id
        // the server does not list compares as -1. The loop above adds only ids that are not
        // stored, so the two loops never add the same id.
        if (entry && storedVersionOf(entry->id) != serverVersionOf(entry->id)) wanted.add(entry);
    }
    RequestSender::getInstance().sendImageSources(wanted);
}

void ImageSourceList::save() {
    try {
        DataWriter writer;
        int16_t count = 0;
        // Null entries must be left out here as in the loop below, because requestMissing reads
        // exactly this many entries back.
        for (const auto& entry : serverList) count += entry ? 1 : 0;
        writer.writeShort(count);
        for (const auto& entry : serverList) {
            if (!entry) continue;
            writer.writeUTF(entry->id);
            writer.writeByte(entry->version);
        }
        if (auto bytes = writer.toByteArray()) RecordStore::saveBytes(kRecord, *bytes);
    } catch (const std::exception&) {
        // A list that cannot be stored is compared in full next time.
    }
}
