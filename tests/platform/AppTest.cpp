/*
 * Checks which strings count as web addresses: http or https in any letter case, with something
 * after the slashes and no space or line break. openUrl must refuse a file address by returning
 * false, without opening anything.
 */
#include <gtest/gtest.h>

#include "platform/App.h"

TEST(App, OnlyWebAddressesMayBeOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/page", true},
        {"https://example.org", true},
        {"HTTPS://example.org", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(platform::App::isWebAddress(url), allowed) << url;
    EXPECT_FALSE(platform::App::openUrl("file:///etc/passwd"));
    EXPECT_EQ(platform::App::kind(), platform::App::Kind::Desktop);
}
