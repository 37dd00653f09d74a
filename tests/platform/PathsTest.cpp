/*
 * Checks that resource names resolve below the resource folder, even with a leading slash, and
 * that names climbing out through ".." give an empty path.
 */
#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "support/TempFolder.h"

TEST(Paths, ResourceNamesStayInsideTheResourceFolder) {
    testsupport::TempAppFolders folders;
    EXPECT_EQ(platform::Paths::resolveResource("/x2/SmallImage/Small12"), folders.res() / "x2/SmallImage/Small12");
    EXPECT_TRUE(platform::Paths::resolveResource("/../etc/passwd").empty());
    EXPECT_TRUE(platform::Paths::resolveResource("a/../../b").empty());
    EXPECT_TRUE(platform::Paths::resolveResource("").empty());
}
