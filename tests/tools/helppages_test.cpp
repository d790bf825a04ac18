/*
 * Checks the help-page converter from two sides. Small sources are fed to convertPage, inlineHtml,
 * anchorFor, checkLinks and parseContents, and their HTML, anchors, recorded links and SourceError
 * messages are compared. The HTML pages the build put into bin/hilfe are read back as XML by
 * readPage. It gathers each page's ids, link targets, stylesheets, lang attribute, title and h1
 * count into a PageFacts, which the last tests use to check form, local links and reachability
 * from index.html.
 */
#include "tools/help/helpsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using namespace vk::help;

namespace {

// Turns a failed conversion of page "seite" into its message and a successful one into "no error",
// so the fault cases compare plain strings.
std::string convertError(const QString& source)
{
    try {
        convertPage(QStringLiteral("seite"), source);
    } catch (const SourceError& e) {
        return e.what();
    }
    return "no error";
}

// Converts inline text as if it stood on page "seite"; without a caller's vector the recorded
// links go into a local one that is dropped.
QString inl(const QString& text, std::vector<Link>* links = nullptr)
{
    std::vector<Link> own;
    return inlineHtml(text, QStringLiteral("seite"), 1, links != nullptr ? *links : own);
}

} // namespace

TEST(HelpSource, InlineMarksBecomeHtmlAndTextIsEscaped)
{
    struct Case { QString source; QString html; };
    // The cases show that marks nest inside {{...}} spans, that text inside [[...]] and backticks
    // is still escaped, and that a page target gets ".html" appended while a bare "#anchor" stays
    // on the current page.
    const Case cases[] = {
        {QStringLiteral("a < b & \"c\" > d"), QStringLiteral("a &lt; b &amp; &quot;c&quot; &gt; d")},
        {QStringLiteral("**fett** und [[F2]]"), QStringLiteral("<strong>fett</strong> und <kbd>F2</kbd>")},
        {QStringLiteral("{{Datei » **Neu**}}"), QStringLiteral("<span class=\"ui\">Datei » <strong>Neu</strong></span>")},
        {QStringLiteral("[[<]]"), QStringLiteral("<kbd>&lt;</kbd>")},
        {QStringLiteral("`a<b.wbr`"), QStringLiteral("<code>a&lt;b.wbr</code>")},
        {QStringLiteral("[Regeln](regeln)"), QStringLiteral("<a href=\"regeln.html\">Regeln</a>")},
        {QStringLiteral("[Rad](regeln#rad)"), QStringLiteral("<a href=\"regeln.html#rad\">Rad</a>")},
        {QStringLiteral("[oben](#start)"), QStringLiteral("<a href=\"#start\">oben</a>")},
        // Brackets that are no link stay text, as in the editor's caption "[ Keine Datei ]".
        {QStringLiteral("[ Keine Datei ]"), QStringLiteral("[ Keine Datei ]")},
        {QStringLiteral("50 % [x]"), QStringLiteral("50 % [x]")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inl(c.source), c.html) << c.source.toStdString();
}

TEST(HelpSource, LinksAreRecordedForTheCheck)
{
    std::vector<Link> links;
    // A target made only of "#hier" is recorded against the current page "seite", and a target
    // without "#" leaves the anchor empty.
    inl(QStringLiteral("[a](optio#klaenge) und [b](#hier) und [c](editor)"), &links);
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].page, "optio");
    EXPECT_EQ(links[0].anchor, "klaenge");
    EXPECT_EQ(links[1].page, "seite");
    EXPECT_EQ(links[1].anchor, "hier");
    EXPECT_EQ(links[2].page, "editor");
    EXPECT_TRUE(links[2].anchor.isEmpty());
}

TEST(HelpSource, AnchorsSpellOutUmlauts)
{
    // Umlauts are spelled out ("ö" to "oe", "Ü" to "ue"), "&" and the blanks around it collapse
    // into one hyphen, and leading or trailing blanks and punctuation leave nothing behind.
    EXPECT_EQ(anchorFor(QStringLiteral("Wer spielt die Bonusrunde?")), "wer-spielt-die-bonusrunde");
    EXPECT_EQ(anchorFor(QStringLiteral("Größe & Übersicht")), "groesse-uebersicht");
    EXPECT_EQ(anchorFor(QStringLiteral("  Start!  ")), "start");
}

TEST(HelpSource, BlocksBecomeTheirElements)
{
    const Page page = convertPage(QStringLiteral("seite"), QStringLiteral(
        "# Titel\n"
        ": Vorspann\n"
        "\n"
        "## Erster Teil {#eins}\n"
        "Ein Absatz\n"
        "über zwei Zeilen.\n"
        "\n"
        "- Punkt eins\n"
        "  geht weiter\n"
        "- Punkt zwei\n"
        "1. Schritt\n"
        "\n"
        "| Kopf | Zwei |\n"
        "|---|---|\n"
        "| a | **b** |\n"
        "> Ein Tipp\n"
        "! Vorsicht\n"
        "### Unterteil\n"));
    EXPECT_EQ(page.title, "Titel");
    // Only the h2 and h3 ids are listed: "eins" comes from the explicit {#eins}, "unterteil" is
    // derived from the heading text.
    EXPECT_EQ(page.anchors, QStringList({QStringLiteral("eins"), QStringLiteral("unterteil")}));
    ASSERT_EQ(page.sections.size(), 1u);
    // The expected body shows the block rules: paragraph lines are joined by one blank, an
    // indented line continues the list item above, "1." opens an ordered list right after a
    // bulleted one, "|---|---|" makes the first row the head, "> " and "! " give tip and warning
    // boxes, and the title line is not part of bodyHtml.
    EXPECT_EQ(page.bodyHtml, QStringLiteral(
        "<p class=\"einleitung\">Vorspann</p>\n"
        "<h2 id=\"eins\">Erster Teil</h2>\n"
        "<p>Ein Absatz über zwei Zeilen.</p>\n"
        "<ul>\n<li>Punkt eins geht weiter</li>\n<li>Punkt zwei</li>\n</ul>\n"
        "<ol>\n<li>Schritt</li>\n</ol>\n"
        "<table>\n<thead><tr><th>Kopf</th><th>Zwei</th></tr></thead>\n<tbody>\n"
        "<tr><td>a</td><td><strong>b</strong></td></tr>\n</tbody>\n</table>\n"
        "<div class=\"tipp\"><p><strong>Tipp:</strong> Ein Tipp</p></div>\n"
        "<div class=\"achtung\"><p><strong>Achtung:</strong> Vorsicht</p></div>\n"
        "<h3 id=\"unterteil\">Unterteil</h3>\n"));
}

TEST(HelpSource, FaultsNameFileAndLine)
{
    struct Case { QString source; std::string error; };
    const Case cases[] = {
        {QStringLiteral("Text ohne Titel"), "seite.txt:1: the page begins without its title line \"# ...\""},
        {QStringLiteral("# A\n# B"), "seite.txt:2: the title must come first and only once"},
        {QStringLiteral("# A\n\n**offen"), "seite.txt:3: \"**\" is not closed by \"**\""},
        {QStringLiteral("# A\n[[F1"), "seite.txt:2: \"[[\" is not closed by \"]]\""},
        {QStringLiteral("# A\n## X {#x}\n## Y {#x}"), "seite.txt:3: the anchor \"x\" is used twice"},
        {QStringLiteral("# A\n| a | b |\n| c |"), "seite.txt:3: the row has 1 cells, the head 2"},
        {QStringLiteral("# A\n| a | b"), "seite.txt:2: a table row must end with \"|\""},
        {QStringLiteral("# A\n[x](Seite)"), "seite.txt:2: \"Seite\" is no link target (page, page#anchor or #anchor)"},
        {QStringLiteral(""), "seite.txt:1: the page has no title"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertError(c.source), c.error) << c.source.toStdString();
}

TEST(HelpSource, LinksMustReachAPageAndAnchorOfTheContents)
{
    std::vector<Page> pages{convertPage(QStringLiteral("index"), QStringLiteral("# Start\n## Da {#da}\n[gut](index#da) [gut](regeln)")),
                            convertPage(QStringLiteral("regeln"), QStringLiteral("# Regeln\n\n[falsch](index#weg)"))};
    // checkLinks sees all pages at once so a link into another page's anchor can be checked:
    // "regeln" links to "index#weg" while index only defines "da", and the line is 3 because the
    // blank line after the title counts.
    try {
        checkLinks(pages);
        ADD_FAILURE() << "a broken anchor passed";
    } catch (const SourceError& e) {
        EXPECT_STREQ(e.what(), "regeln.txt:3: link to the unknown anchor \"index#weg\"");
    }
    // A link to a page missing from the list fails too; once every target exists the check passes.
    pages[1] = convertPage(QStringLiteral("regeln"), QStringLiteral("# Regeln\n[fehlt](optio)"));
    EXPECT_THROW(checkLinks(pages), SourceError);
    pages[1] = convertPage(QStringLiteral("regeln"), QStringLiteral("# Regeln\n[da](index#da)"));
    EXPECT_NO_THROW(checkLinks(pages));
}

TEST(HelpSource, TheContentsBeginWithTheStartPage)
{
    // Lines starting with "#" and blank lines are skipped and blanks around "|" are dropped;
    // entries[0] is the start page "index".
    const auto entries = parseContents(QStringLiteral("# Kommentar\nindex | Startseite\n\nregeln|Spielregeln\n"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "regeln");
    EXPECT_EQ(entries[1].navTitle, "Spielregeln");
    // Each throw shows one rule: the first entry must be index, a name may appear only once, a
    // line needs the "|" separator, and "Index Seite" is not accepted as a name.
    EXPECT_THROW(parseContents(QStringLiteral("regeln | Spielregeln\n")), SourceError);
    EXPECT_THROW(parseContents(QStringLiteral("index | A\nindex | B\n")), SourceError);
    EXPECT_THROW(parseContents(QStringLiteral("index\n")), SourceError);
    EXPECT_THROW(parseContents(QStringLiteral("Index Seite | A\n")), SourceError);
}

// ----- The pages the build wrote beside the game -----

namespace {

// The pages are read where the build writes them, so these tests need the help to have been
// generated first.
const QString kHelpFolder = QStringLiteral(VK_BUILD_DIR "/bin/hilfe");

// What readPage found in one page; error stays empty only if the page opened, parsed without XML
// error and repeated no id. tickLength holds the lang attribute of the html element.
struct PageFacts {
    QSet<QString> ids;
    QStringList hrefs;
    QStringList stylesheets;
    QString tickLength;
    QString title;
    int h1 = 0;
    QString error;
};

// Reads a page as XML (the pages are written well-formed) and collects what the checks need.
PageFacts readPage(const QString& path)
{
    PageFacts facts;
    QFile file(path);
    // An unopenable file returns with only error set, so the lang, title, h1 and stylesheet checks
    // on that page fail as well.
    if (!file.open(QIODevice::ReadOnly)) {
        facts.error = QStringLiteral("cannot open");
        return facts;
    }
    QXmlStreamReader xml(&file);
    bool inTitle = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attributes = xml.attributes();
            const QString name = xml.name().toString();
            if (attributes.hasAttribute(QStringLiteral("id"))) {
                const QString id = attributes.value(QStringLiteral("id")).toString();
                // A repeated id is noted but reading goes on; an XML error found later replaces
                // this message.
                if (facts.ids.contains(id))
                    facts.error = QStringLiteral("id used twice: ") + id;
                facts.ids.insert(id);
            }
            if (name == QLatin1String("html"))
                facts.tickLength = attributes.value(QStringLiteral("lang")).toString();
            if (name == QLatin1String("h1"))
                ++facts.h1;
            if (name == QLatin1String("title"))
                inTitle = true;
            // Every a element adds its href, an empty string when it has none, which the link
            // check then refuses.
            if (name == QLatin1String("a"))
                facts.hrefs << attributes.value(QStringLiteral("href")).toString();
            // Only links with rel="stylesheet" count, so other link elements do not disturb the
            // single hilfe.css check.
            if (name == QLatin1String("link") && attributes.value(QStringLiteral("rel")) == QLatin1String("stylesheet"))
                facts.stylesheets << attributes.value(QStringLiteral("href")).toString();
        } else if (xml.isCharacters() && inTitle) {
            // Title text may arrive in several character chunks, so they are appended until the
            // closing title tag.
            facts.title += xml.text();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("title")) {
            inTitle = false;
        }
    }
    if (xml.hasError())
        facts.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return facts;
}

} // namespace

TEST(BuiltHelpPages, EveryTopicOfTheProgramHasAPage)
{
    // Each of these topics must exist as a page file, and the shared stylesheet must exist beside
    // them.
    for (const char* topic : {"index", "hauptue", "bedien", "optio", "editor", "pwddialog"})
        EXPECT_TRUE(QFileInfo(kHelpFolder + QLatin1Char('/') + QLatin1String(topic) + QStringLiteral(".html")).isFile()) << topic;
    EXPECT_TRUE(QFileInfo(kHelpFolder + QStringLiteral("/hilfe.css")).isFile());
}

TEST(BuiltHelpPages, EveryPageIsWellFormedAndEveryLinkResolves)
{
    const QStringList names = QDir(kHelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(names.size(), 6);
    std::map<QString, PageFacts> pages;
    // All pages are read before any check so that a link can be tested against any page's ids.
    for (const QString& name : names)
        pages[name] = readPage(kHelpFolder + QLatin1Char('/') + name);

    for (const auto& [name, facts] : pages) {
        const std::string page = name.toStdString();
        EXPECT_TRUE(facts.error.isEmpty()) << page << ": " << facts.error.toStdString();
        EXPECT_EQ(facts.tickLength, "de") << page;
        EXPECT_TRUE(facts.title.endsWith(QStringLiteral(" – Lunara Kreis"))) << page;
        EXPECT_EQ(facts.h1, 1) << page;
        EXPECT_EQ(facts.stylesheets, QStringList{QStringLiteral("hilfe.css")}) << page;
        for (const QString& href : facts.hrefs) {
            // Only pages of this folder, never the web or another folder.
            static const QRegularExpression local(QStringLiteral("^([a-z0-9_-]+\\.html)?(#([a-z0-9-]+))?$"));
            // The pattern allows an optional page file of lowercase letters, digits, "_" and "-"
            // ending in ".html", then an optional "#anchor": "regeln.html#rad" gives target
            // "regeln.html" and anchor "rad", while "#start" gives the current page and "start".
            // An empty href matches with both groups empty, hence the extra isEmpty test.
            const auto match = local.match(href);
            ASSERT_TRUE(match.hasMatch() && !href.isEmpty()) << page << ": " << href.toStdString();
            const QString target = match.captured(1).isEmpty() ? name : match.captured(1);
            // These ASSERTs end the whole test at the first bad link; pages[target] below only
            // looks up a page already shown to exist.
            ASSERT_TRUE(pages.count(target) == 1) << page << ": " << href.toStdString();
            if (!match.captured(3).isEmpty()) {
                EXPECT_TRUE(pages[target].ids.contains(match.captured(3))) << page << ": " << href.toStdString();
            }
        }
    }
}

TEST(BuiltHelpPages, EveryPageIsReachableFromTheStartPage)
{
    // Only direct links from index.html count, and they must be exactly the file name: a link with
    // "#anchor" does not make a page reachable, and index.html must also link to itself.
    const PageFacts start = readPage(kHelpFolder + QStringLiteral("/index.html"));
    for (const QString& name : QDir(kHelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files))
        EXPECT_TRUE(start.hrefs.contains(name)) << name.toStdString();
}
