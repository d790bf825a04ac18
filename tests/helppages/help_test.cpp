/*
 * Tests OpenHelpPage and OpenHomePage against a temporary program folder. The folder holds
 * hilfe/index.html and hilfe/optio.html, geheim.html beside the help folder, and hilfe/editor.html
 * as a symbolic link to geheim.html. Recorders capture the addresses handed to the opener and
 * every message box instead of acting on them. SetUp sets the program folder, and TearDown clears
 * it along with the page folder so later tests start without them.
 */
#include "helppages/help.h"

#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/widgets/opener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vk;

namespace {

// A program folder with a help folder of two pages, a page beside it and a link out of it.
class HelpOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        // The folder name has a space, so the opened URLs must be percent-encoded, as checked by
        // the %20 later.
        program_ = QDir(root_.path()).filePath(QStringLiteral("Lunara Kreis"));
        ASSERT_TRUE(QDir().mkpath(program_ + QStringLiteral("/hilfe")));
        for (const char* name : {"hilfe/index.html", "hilfe/optio.html", "geheim.html"}) {
            QFile file(program_ + QLatin1Char('/') + QString::fromUtf8(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // A link inside hilfe that points outside it; the help must refuse it even though its path
        // lies in the folder.
        ASSERT_TRUE(QFile::link(program_ + QStringLiteral("/geheim.html"), program_ + QStringLiteral("/hilfe/editor.html")));
        setProgramFolder(program_);
    }
    void TearDown() override
    {
        setProgramFolder({});
        setPageFolder({});
    }

    QString page(const QString& name) const
    {
        // The expected address of a help page is a file URL, fully encoded.
        return QUrl::fromLocalFile(program_ + QStringLiteral("/hilfe/") + name).toString(QUrl::FullyEncoded);
    }

    QTemporaryDir root_;
    QString program_;
    UrlOpenerRecorder opener_;
    MessageBoxRecorder boxes_;
};

} // namespace

TEST_F(HelpOpening, ATopicOpensItsPageInTheHelpFolder)
{
    // This topic's page is optio.html.
    OpenHelpPage(HelpTopicOptions);
    ASSERT_EQ(opener_.opened().size(), 1u);
    EXPECT_EQ(opener_.opened()[0], page(QStringLiteral("optio.html")));
    EXPECT_TRUE(opener_.opened()[0].startsWith(QStringLiteral("file:///")));
    EXPECT_TRUE(opener_.opened()[0].contains(QStringLiteral("Lunara%20Kreis/hilfe/optio.html")));
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(HelpOpening, AFailingBrowserIsReported)
{
    opener_.setWorks(false);
    OpenHelpPage(HelpTopicStart);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].caption, "Fehler!");
    EXPECT_EQ(boxes_.boxes()[0].text, "Konnte keinen Internet-Browser finden!");
    EXPECT_EQ(boxes_.boxes()[0].icon, MsgIcon::Error);
}

TEST_F(HelpOpening, AMissingPageIsNamedAndNothingOpens)
{
    // This topic's page, bedien.html, was never created, so the error names its full path.
    OpenHelpPage(HelpTopicNewGame);
    EXPECT_TRUE(opener_.opened().empty());
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].caption, "Fehler!");
    EXPECT_EQ(boxes_.boxes()[0].text,
              QStringLiteral("Die Hilfeseite wurde nicht gefunden:\r\n") + program_ + QStringLiteral("/hilfe/bedien.html"));
}

TEST_F(HelpOpening, APageThatLeadsOutOfTheHelpFolderIsRefused)
{
    // This topic's page is editor.html, the link that leads out of the folder.
    OpenHelpPage(HelpTopicEditor);
    EXPECT_TRUE(opener_.opened().empty());
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].caption, "Fehler!");
    EXPECT_EQ(boxes_.boxes()[0].text,
              QStringLiteral("Die Hilfeseite verweist aus dem Hilfe-Ordner hinaus und wird nicht geöffnet:\r\n") + program_
                  + QStringLiteral("/hilfe/editor.html"));
}

TEST_F(HelpOpening, TheHomePageOpensTheWebOrAPageOfTheHelpFolderOnly)
{
    // A file URL to the existing page beside the help folder, which must still be refused.
    const std::string fileBeside = QUrl::fromLocalFile(program_ + QStringLiteral("/geheim.html")).toString().toStdString();
    struct Case { std::string setting; QString opened; };
    const Case cases[] = {
        {"hilfe/index.html", page(QStringLiteral("index.html"))}, // the game's default home page
        {"hilfe/optio.html#klaenge", page(QStringLiteral("optio.html")) + QStringLiteral("#klaenge")},
        {"https://www.vako-software.example/", QStringLiteral("https://www.vako-software.example/")},
        {"http://example.org/spiele?x=1", QStringLiteral("http://example.org/spiele?x=1")},
        {page(QStringLiteral("index.html")).toStdString(), page(QStringLiteral("index.html"))},
        {"hilfe/fehlt.html", {}},
        {"hilfe/../geheim.html", {}},
        {"../geheim.html", {}},
        {"hilfe/../../../etc/passwd", {}},
        {"hilfe/editor.html", {}},      // leads out of the folder
        {"geheim.html", {}},
        {"/etc/passwd", {}},
        {"file:///etc/passwd", {}},
        {fileBeside, {}},
        {"mailto:info@example.org", {}},
        {"ftp://example.org/", {}},
        {"javascript:alert(1)", {}},
        {"data:text/html,<b>x</b>", {}},
        {"xdg-open /bin/sh", {}},
        {"https://", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // Each case gets its own recorders, so every count starts at zero.
        UrlOpenerRecorder opener;
        MessageBoxRecorder boxes;
        OpenHomePage(c.setting);
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(opener.opened().empty()) << c.setting;
            ASSERT_EQ(boxes.count(), 1u) << c.setting;
            EXPECT_EQ(boxes.boxes()[0].caption, "Fehler!");
            EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Error);
            EXPECT_EQ(boxes.boxes()[0].text,
                      QStringLiteral("Die Adresse der Homepage wird nicht geöffnet:\r\n") + QString::fromStdString(c.setting)
                          + QStringLiteral("\r\n\r\nGeöffnet werden nur Adressen mit http:// oder https:// und "
                                           "vorhandene Seiten des Hilfe-Ordners."))
                << c.setting;
        } else {
            ASSERT_EQ(opener.opened().size(), 1u) << c.setting;
            EXPECT_EQ(opener.opened()[0], c.opened) << c.setting;
            EXPECT_EQ(boxes.count(), 0u) << c.setting;
        }
    }
}

TEST_F(HelpOpening, AnAllowedHomePageWithoutABrowserSaysSo)
{
    opener_.setWorks(false);
    OpenHomePage("https://www.vako-software.example/");
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].caption, "Fehler!");
    EXPECT_EQ(boxes_.boxes()[0].text, "Konnte keinen Internet-Browser finden!");
}

// The pages the build writes beside the game: every topic that the program opens has one.
TEST(HelpPagesBesideTheGame, EveryTopicOpensABuiltPage)
{
    // Uses the pages the build placed in VK_BUILD_DIR/bin.
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    for (const auto topic : {HelpTopicStart, HelpTopicMain, HelpTopicNewGame, HelpTopicOptions, HelpTopicEditor,
                             HelpTopicPassword}) {
        UrlOpenerRecorder opener;
        MessageBoxRecorder boxes;
        OpenHelpPage(topic);
        ASSERT_EQ(opener.opened().size(), 1u) << topic;
        // The opened page's file name is the topic's own text plus ".html", so HelpTopicOptions,
        // which opens optio.html, holds "optio".
        EXPECT_EQ(QUrl(opener.opened()[0]).toLocalFile(),
                  QStringLiteral(VK_BUILD_DIR "/bin/hilfe/") + QString::fromLatin1(topic.data(), qsizetype(topic.size()))
                      + QStringLiteral(".html"));
        EXPECT_EQ(boxes.count(), 0u) << topic;
    }
    // Resets both folders so later tests do not see the build folder.
    setProgramFolder({});
    setPageFolder({});
}
