/*
 * Checks that loading a picture, reading a record and decoding from memory each raise the right
 * counters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/RecordStore.h"
#include "platform/IoCounters.h"
#include "platform/Paths.h"
#include "platform/Texture.h"

using platform::IoCounters;

TEST(IoCounters, CountFileOpensRecordReadsAndDecodes) {
    platform::Texture small(2, 2);
    const auto png = *small.encodePng();
    const auto file = platform::Paths::resolveResource("counted.png");
    ASSERT_FALSE(file.empty());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    RecordStore::saveInt("counted", 7);

    // The counters are shared by the whole process. Resetting after the picture and record are
    // written keeps that preparation out of the counts.
    IoCounters::reset();
    ASSERT_NE(platform::Texture::loadResource("counted.png"), nullptr);
    EXPECT_EQ(RecordStore::loadInt("counted"), 7);
    const auto counts = IoCounters::read();
    EXPECT_EQ(counts.fileOpens, 1);
    EXPECT_EQ(counts.pictureDecodes, 1);
    EXPECT_EQ(counts.recordReads, 1);

    // A decode from bytes in memory opens nothing.
    platform::Texture::decodePng(png);
    EXPECT_EQ(IoCounters::read().fileOpens, 1);
    // The count goes on from the first decode, so it reaches 2 while the file opens stay at 1.
    EXPECT_EQ(IoCounters::read().pictureDecodes, 2);
    IoCounters::reset();
}
