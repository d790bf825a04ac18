/*
 * Tests which addresses openUrl passes on. Web pages over http or https with a host, and mail
 * addresses with a recipient, are openable. File addresses are openable only when they name an
 * existing page directly in the folder given to setPageFolder. While a UrlOpenerRecorder lives, it
 * takes the place of the real opener, records each address handed to it and answers as setWorks
 * says; nested recorders restore the outer one. The PageFolder fixture builds a temporary folder
 * with pages, a subfolder and a link that leads out, and clears the page folder afterwards.
 */
#include "platform/widgets/opener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

using namespace vk;

TEST(UrlOpener, OnlyWebPagesAndMailAddressesAreOpenable)
{
    struct Case { const char* url; bool openable; };
    // The scheme is matched without case. http without a host, mailto without an address, and
    // anything without a web or mail scheme are refused.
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
    // With setWorks(false) the recorder still records but answers false, and openUrl passes that
    // answer on.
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

namespace {

// A page folder "hilfe" with two pages and traps beside and inside it.
class PageFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        const QDir root(root_.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("hilfe/unter")));
        for (const char* name : {"hilfe/index.html", "hilfe/mit Leerzeichen.html", "hilfe/hilfe.css",
                                 "hilfe/unter/tief.html", "fremd.html"}) {
            QFile file(root.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // hilfe/hinaus.html is a link to fremd.html outside the folder, so it must be refused even
        // though its name sits inside.
        ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("fremd.html")),
                                root.filePath(QStringLiteral("hilfe/hinaus.html"))));
        setPageFolder(root.filePath(QStringLiteral("hilfe")));
    }
    // Clears the page folder, so later tests start without one.
    void TearDown() override { setPageFolder({}); }

    QString address(const QString& relative) const
    {
        // Fully encoded, so the space in "mit Leerzeichen.html" appears as %20 in the address.
        return QUrl::fromLocalFile(QDir(root_.path()).filePath(relative)).toString(QUrl::FullyEncoded);
    }

    QTemporaryDir root_;
};

} // namespace

TEST_F(PageFolder, OnlyPagesDirectlyInThePageFolderAreOpenable)
{
    struct Case { QString url; bool openable; };
    // A fragment is allowed but a query is not. A .. that stays inside the folder is fine, and one
    // that leaves it is not. A stylesheet, a missing page, a page in a subfolder, the folder
    // itself and a file address with a host are refused.
    const Case cases[] = {
        {address("hilfe/index.html"), true},
        {address("hilfe/index.html") + "#regeln", true},
        {address("hilfe/mit Leerzeichen.html"), true},
        {address("hilfe/unter/../index.html"), true},
        {address("hilfe/index.html") + "?x=1", false},
        {address("hilfe/hilfe.css"), false},
        {address("hilfe/fehlt.html"), false},
        {address("hilfe/unter/tief.html"), false},
        {address("hilfe/../fremd.html"), false},
        {address("fremd.html"), false},
        {address("hilfe/hinaus.html"), false}, // a link that leads out of the folder
        {address("hilfe"), false},
        {"file://rechner" + QUrl::fromLocalFile(QDir(root_.path()).filePath("hilfe/index.html")).path(), false},
        {QStringLiteral("file:///etc/passwd"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url.toStdString();
}

TEST_F(PageFolder, WithoutAPageFolderNoFileAddressIsOpenable)
{
    // Cleared inside the test, so even a page in the folder is refused.
    setPageFolder({});
    UrlOpenerRecorder opener;
    EXPECT_FALSE(openUrl(address("hilfe/index.html")));
    EXPECT_TRUE(opener.opened().empty());
}

TEST_F(PageFolder, APageReachesTheOpenerUnchanged)
{
    UrlOpenerRecorder opener;
    EXPECT_TRUE(openUrl(address("hilfe/mit Leerzeichen.html")));
    EXPECT_FALSE(openUrl(address("fremd.html")));
    ASSERT_EQ(opener.opened().size(), 1u);
    // The recorder gets exactly the encoded address it was given.
    EXPECT_EQ(opener.opened()[0], address("hilfe/mit Leerzeichen.html"));
}
