/*
 * Checks isOpenableUrl and openUrl: only http and https addresses with a host and mailto addresses
 * with a recipient are openable, whatever the case of the scheme. openUrl gives only those to the
 * installed opener and returns its answer. A UrlOpenerRecorder records every address it gets and
 * hands the opener back to the outer recorder when it ends.
 */
#include "platform/opener.h"

#include <gtest/gtest.h>
#include <vector>

using namespace vk;

TEST(UrlOpener, OnlyWebPagesAndMailAddressesAreOpenable)
{
    struct Case { const char* url; bool openable; };
    // Rejected are other schemes, bare paths and command lines, http with an empty host, and
    // mailto without an address.
    const Case cases[] = {
        {"https://www.example.org/hilfe/bedien.php", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"mailto:info@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/datei", false},
        {"/usr/bin/xterm", false},
        {"xterm -e rm", false},
        {"http:///ohne-rechner", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
}

TEST(UrlOpener, HandsOpenableAddressesToTheOpenerAndPassesItsAnswerOn)
{
    UrlOpenerRecorder opener;
    EXPECT_TRUE(openUrl("https://example.org/a?b=c"));
    // setWorks(false) makes the recorder report failure, but the address is still recorded.
    opener.setWorks(false);
    EXPECT_FALSE(openUrl("mailto:info@example.org"));
    ASSERT_EQ(opener.opened().size(), 2u);
    EXPECT_EQ(opener.opened()[0], "https://example.org/a?b=c");
    EXPECT_EQ(opener.opened()[1], "mailto:info@example.org");
}

TEST(UrlOpener, RefusedAddressesNeverReachTheOpener)
{
    UrlOpenerRecorder opener;
    EXPECT_FALSE(openUrl("file:///usr/bin/xterm"));
    EXPECT_FALSE(openUrl("sh -c reboot"));
    // Refused addresses are not even recorded, so the check happens before the opener is called.
    EXPECT_TRUE(opener.opened().empty());
}

TEST(UrlOpener, NestedRecordersRestoreTheOuterOne)
{
    UrlOpenerRecorder outer;
    {
        UrlOpenerRecorder inner;
        openUrl("https://example.org/innen");
        EXPECT_EQ(inner.opened().size(), 1u);
    }
    openUrl("https://example.org/aussen");
    ASSERT_EQ(outer.opened().size(), 1u);
    EXPECT_EQ(outer.opened()[0], "https://example.org/aussen");
}
