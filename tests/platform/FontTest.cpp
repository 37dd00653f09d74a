/*
 * Loads fonts from files in a temporary folder and checks that they outlive their file, and that
 * bad input yields null instead of a font.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Font.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::Font;

TEST(FontTest, AFontKeepsMeasuringAfterItsFileIsGone) {
    testsupport::TempFolder folder;
    const fs::path file = folder.path() / "face.ttf";
    fs::copy_file(Font::fallbackPath, file);
    const auto small = Font::loadFile(file, 14);
    const auto large = Font::loadFile(file, 28);
    ASSERT_TRUE(small && large);
    fs::remove(file);
    // Read from memory: nothing more comes from the file.
    EXPECT_GT(small->measure("Nhiệm vụ"), 0);
    // Both sizes come from the same face, so 28 must measure wider than 14; the accented text goes
    // beyond ASCII.
    EXPECT_GT(large->measure("Nhiệm vụ"), small->measure("Nhiệm vụ"));
}

TEST(FontTest, WhatIsNoFontOpensNothing) {
    testsupport::TempFolder folder;
    const fs::path empty = folder.path() / "empty.ttf", junk = folder.path() / "junk.ttf";
    std::ofstream(empty).close();
    std::ofstream(junk) << "not a font at all";
    // The last entry is the folder itself: a path that exists but is no file must also give null.
    for (const fs::path& file : {folder.path() / "missing.ttf", empty, junk, folder.path()})
        EXPECT_EQ(Font::loadFile(file, 14), nullptr) << file;
}
