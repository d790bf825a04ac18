/*
 * Turns the help sources into HTML pages. convertPage feeds each source line to a PageBuilder,
 * which gathers lines of one kind into a block and writes that block's HTML when a blank line, a
 * heading or a line of another kind ends it. inlineHtml handles the markup inside every block: it
 * escapes the text and records each link, with its page and line, in the Page. checkLinks can only
 * run after all pages are converted, because it resolves every link against the anchors of all
 * pages. pageDocument then wraps one page body in the shared head, the navigation and the leafing
 * links, while every fault throws SourceError naming file and line.
 */
#include "tools/help/helpsource.h"

#include <QRegularExpression>
#include <algorithm>
#include <QSet>

namespace vk::help {

namespace {

// The message reads "page.txt:line: what", for example "start.txt:12: a heading needs text", and
// becomes a std::string for the std::runtime_error base. The function never returns, so the code
// after a failed check can rely on the check having passed.
[[noreturn]] void fault(const QString& page, int line, const QString& what)
{
    throw SourceError(QStringLiteral("%1.txt:%2: %3").arg(page).arg(line).arg(what).toStdString());
}

// Replaces the four characters that matter in HTML text and in double-quoted attributes;
// everything else is copied as it is, so "a<b" becomes "a&lt;b". The reserve is only a lower
// bound, since each replacement grows the text.
QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

// "Heading text {#anchor}" -> text and anchor.
std::pair<QString, QString> headingParts(const QString& text)
{
    // The lazy group together with \s* drops the blanks before the brace, so "Spielregeln
    // {#regeln}" gives "Spielregeln" and "regeln". The anchor must consist of lower-case letters,
    // digits and dashes and must end the text; otherwise the whole text is the title and anchorFor
    // makes the anchor.
    static const QRegularExpression explicitAnchor(QStringLiteral("^(.*?)\\s*\\{#([a-z0-9-]+)\\}$"));
    const auto match = explicitAnchor.match(text);
    if (match.hasMatch())
        return {match.captured(1), match.captured(2)};
    return {text, anchorFor(text)};
}

// The blocks of a page, collected line by line.
class PageBuilder {
public:
    // The builder writes straight into the caller's Page, so that Page must outlive it; name_
    // serves as the page name in faults and in link resolution.
    PageBuilder(const QString& name, Page& page) : name_(name), page_(page) {}

    // The order of the tests matters: blank line, list continuation, title, then the title check,
    // heading, and finally the block kinds.
    void line(const QString& raw, int number)
    {
        // Kept for flush and finish, which raise faults without being given a line number.
        number_ = number;
        const QString text = raw.trimmed();
        if (text.isEmpty()) {
            flush();
            return;
        }
        // Tested on the raw, untrimmed line, and only while a list block is open. "  more words"
        // after "- item" extends that item, whereas indented text after a paragraph falls through
        // and is treated as an ordinary line.
        if (raw.startsWith(QLatin1String("  ")) && (kind_ == Kind::List || kind_ == Kind::Ordered)) {
            items_.last() += QLatin1Char(' ') + text; // an item goes on
            return;
        }
        // Allowed only while there is neither a title nor any HTML yet, so a second "# " line
        // faults.
        if (text.startsWith(QLatin1String("# "))) {
            if (!page_.title.isEmpty() || !html_.isEmpty())
                fault(name_, number, QStringLiteral("the title must come first and only once"));
            page_.title = text.mid(2).trimmed();
            return;
        }
        // Every other non-blank line faults until the title is set, so the title has to be the
        // first non-blank line.
        if (page_.title.isEmpty())
            fault(name_, number, QStringLiteral("the page begins without its title line \"# ...\""));
        if (text.startsWith(QLatin1String("### ")) || text.startsWith(QLatin1String("## "))) {
            flush();
            // mid(level + 1) skips the marks and the blank: for "## Ablauf" the level is 2 and
            // mid(3) gives "Ablauf". "### x" never matches "## ", because its third character is
            // '#'.
            const int level = text.startsWith(QLatin1String("### ")) ? 3 : 2;
            heading(level, text.mid(level + 1).trimmed());
            return;
        }
        // "12. Schritt" gives "Schritt"; the number itself is dropped because <ol> numbers its
        // items.
        static const QRegularExpression orderedItem(QStringLiteral("^\\d+\\.\\s+(.*)$"));
        // List items and table rows start a new item on each line. Lead, tip, warning and
        // paragraph lines instead join the previous line of the same kind into one item.
        if (text.startsWith(QLatin1String("- "))) {
            add(Kind::List, text.mid(2).trimmed(), true);
        } else if (const auto match = orderedItem.match(text); match.hasMatch()) {
            add(Kind::Ordered, match.captured(1), true);
        } else if (text.startsWith(QLatin1Char('|'))) {
            add(Kind::Table, text, true);
        } else if (text.startsWith(QLatin1String("> "))) {
            add(Kind::Tip, text.mid(2).trimmed(), false);
        } else if (text.startsWith(QLatin1String("! "))) {
            add(Kind::Warning, text.mid(2).trimmed(), false);
        } else if (text.startsWith(QLatin1String(": "))) {
            add(Kind::Lead, text.mid(2).trimmed(), false);
        } else {
            add(Kind::Paragraph, text, false);
        }
    }

    // Closes the last block; the title check also catches a source that has no non-blank line at
    // all. bodyHtml is set only here, so the Page stays incomplete until this call.
    void finish()
    {
        flush();
        if (page_.title.isEmpty())
            fault(name_, number_, QStringLiteral("the page has no title"));
        page_.bodyHtml = html_;
    }

private:
    enum class Kind { None, Paragraph, Lead, List, Ordered, Table, Tip, Warning };

    // Lines of one kind gather; a line of another kind starts a new block.
    void add(Kind kind, const QString& text, bool newItem)
    {
        // A change of kind closes the open block and records start_ as the first line of the new
        // one. "- a" followed by "1. b" therefore makes two separate lists.
        if (kind != kind_) {
            flush();
            kind_ = kind;
            start_ = number_;
        }
        // lines_ holds one line number per item, parallel to items_, so that each list item and
        // each table row reports its own line.
        if (newItem || items_.isEmpty()) {
            items_ << text;
            lines_.push_back(number_);
        } else {
            items_.last() += QLatin1Char(' ') + text;
        }
    }

    // Every link found here is appended to the page's links, where checkLinks later looks for it.
    QString inl(const QString& text, int line) { return inlineHtml(text, name_, line, page_.links); }

    void heading(int level, const QString& text)
    {
        const auto [title, id] = headingParts(text);
        // The id is empty only when anchorFor finds no letter or digit, for example in "## ---".
        if (id.isEmpty())
            fault(name_, number_, QStringLiteral("a heading needs text"));
        // Anchors are unique within a page across both heading levels.
        if (page_.anchors.contains(id))
            fault(name_, number_, QStringLiteral("the anchor \"%1\" is used twice").arg(id));
        page_.anchors << id;
        const QString html = inl(title, number_);
        // Only level-2 headings enter sections, which feed the page's own index in pageDocument.
        if (level == 2)
            page_.sections.push_back({id, html});
        html_ += QStringLiteral("<h%1 id=\"%2\">%3</h%1>\n").arg(level).arg(id, html);
    }

    // Writes the open block and resets the state; with Kind::None it only clears.
    void flush()
    {
        switch (kind_) {
        case Kind::None:
            break;
        case Kind::Paragraph:
            // Faults from inline markup in a joined block report start_, the block's first line,
            // even when the markup sits further down.
            html_ += QStringLiteral("<p>%1</p>\n").arg(inl(items_.join(QLatin1Char(' ')), start_));
            break;
        case Kind::Lead:
            html_ += QStringLiteral("<p class=\"einleitung\">%1</p>\n").arg(inl(items_.join(QLatin1Char(' ')), start_));
            break;
        case Kind::Tip:
        case Kind::Warning: {
            const bool tip = kind_ == Kind::Tip;
            html_ += QStringLiteral("<div class=\"%1\"><p><strong>%2</strong> %3</p></div>\n")
                         .arg(tip ? QStringLiteral("tipp") : QStringLiteral("achtung"),
                              tip ? QStringLiteral("Tipp:") : QStringLiteral("Achtung:"),
                              inl(items_.join(QLatin1Char(' ')), start_));
            break;
        }
        case Kind::List:
        case Kind::Ordered: {
            const QString tag = kind_ == Kind::List ? QStringLiteral("ul") : QStringLiteral("ol");
            html_ += QLatin1Char('<') + tag + QStringLiteral(">\n");
            for (qsizetype i = 0; i < items_.size(); ++i)
                html_ += QStringLiteral("<li>%1</li>\n").arg(inl(items_[i], lines_[std::size_t(i)]));
            html_ += QStringLiteral("</") + tag + QStringLiteral(">\n");
            break;
        }
        case Kind::Table:
            table();
            break;
        }
        // Back to no block, so the next add opens a new one.
        kind_ = Kind::None;
        items_.clear();
        lines_.clear();
    }

    // The first row that is kept becomes the head inside <thead>; later rows go into the tbody
    // that the head row opens.
    void table()
    {
        // Matches rows made only of bars, colons, dashes and blanks, such as "|---|:--:|",
        // wherever they stand; such rows are skipped.
        static const QRegularExpression separatorRow(QStringLiteral("^[|:\\-\\s]+$"));
        html_ += QStringLiteral("<table>\n");
        qsizetype columns = -1;
        bool head = true;
        for (qsizetype i = 0; i < items_.size(); ++i) {
            const QString& row = items_[i];
            const int line = lines_[std::size_t(i)];
            if (separatorRow.match(row).hasMatch())
                continue;
            // Every row starts with '|', so a lone "|" passes endsWith but fails the size check.
            if (!row.endsWith(QLatin1Char('|')) || row.size() < 2)
                fault(name_, line, QStringLiteral("a table row must end with \"|\""));
            // "| a | b |" loses its outer bars and splits into " a " and " b ", which are trimmed
            // later; any inner '|' always splits a cell.
            const QStringList cells = row.mid(1, row.size() - 2).split(QLatin1Char('|'));
            // columns is taken from the first kept row, so every later row must match the head's
            // count.
            if (columns >= 0 && cells.size() != columns)
                fault(name_, line, QStringLiteral("the row has %1 cells, the head %2").arg(cells.size()).arg(columns));
            columns = cells.size();
            const QString cell = head ? QStringLiteral("th") : QStringLiteral("td");
            html_ += head ? QStringLiteral("<thead><tr>") : QStringLiteral("<tr>");
            for (const QString& c : cells)
                html_ += QStringLiteral("<%1>%2</%1>").arg(cell, inl(c.trimmed(), line));
            html_ += head ? QStringLiteral("</tr></thead>\n<tbody>\n") : QStringLiteral("</tr>\n");
            head = false;
        }
        // head is still true only when every row was a separator row.
        if (head)
            fault(name_, start_, QStringLiteral("a table without rows"));
        html_ += QStringLiteral("</tbody>\n</table>\n");
    }

    QString name_;
    Page& page_;
    QString html_;
    Kind kind_ = Kind::None;
    QStringList items_;
    std::vector<int> lines_;
    int number_ = 0;
    int start_ = 0;
};

} // namespace

// Lower-cases the heading, spells out ä, ö, ü and ß, keeps a–z and 0–9, and turns each run of
// other characters into one dash, but only between kept pieces. Tracing "Über das Spiel!" gives
// "ueber-das-spiel": the "!" at the end adds no dash, and letters such as é count as signs. The
// result is empty when nothing is kept.
QString anchorFor(const QString& heading)
{
    QString out;
    bool dash = false;
    for (const QChar c : heading.toLower()) {
        QString piece;
        switch (c.unicode()) {
        case u'ä': piece = QStringLiteral("ae"); break;
        case u'ö': piece = QStringLiteral("oe"); break;
        case u'ü': piece = QStringLiteral("ue"); break;
        case u'ß': piece = QStringLiteral("ss"); break;
        default:
            if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
                piece = c;
        }
        if (piece.isEmpty()) {
            // The dash is set only once something has been written, so a leading sign never
            // becomes a dash.
            dash = !out.isEmpty();
            continue;
        }
        if (dash)
            out += QLatin1Char('-');
        dash = false;
        out += piece;
    }
    return out;
}

// Scans from left to right and tests each position in a fixed order: "**", "[[", "`", "{{", then a
// link, and otherwise one escaped character. Strong text, interface labels and link texts are
// processed recursively; key and code text is only escaped. A mark that is never closed faults.
QString inlineHtml(const QString& text, const QString& page, int line, std::vector<Link>& links)
{
    // \G ties the match to offset i. Link text may not contain brackets, and the target may not
    // contain parentheses or blanks.
    static const QRegularExpression linkAt(QStringLiteral("\\G\\[([^\\]\\[]+)\\]\\(([^()\\s]*)\\)"));
    static const QRegularExpression target(QStringLiteral("^([a-z0-9_-]*)(?:#([a-z0-9-]+))?$"));
    QString out;
    qsizetype i = 0;
    // The text between an opening mark and its closing mark.
    const auto enclosed = [&](const QString& open, const QString& close) {
        // The search starts after the opening mark and takes the first closing mark, so "**a **b**
        // c**" closes at the second "**"; marks of one kind do not nest.
        const qsizetype end = text.indexOf(close, i + open.size());
        if (end < 0)
            fault(page, line, QStringLiteral("\"%1\" is not closed by \"%2\"").arg(open, close));
        const QString inner = text.mid(i + open.size(), end - i - open.size());
        // Moving i past the closing mark is how the loop advances in these branches.
        i = end + close.size();
        return inner;
    };
    while (i < text.size()) {
        if (text.mid(i, 2) == QLatin1String("**")) {
            out += QStringLiteral("<strong>") + inlineHtml(enclosed(QStringLiteral("**"), QStringLiteral("**")), page, line, links)
                   + QStringLiteral("</strong>");
        } else if (text.mid(i, 2) == QLatin1String("[[")) {
            out += QStringLiteral("<kbd>") + escaped(enclosed(QStringLiteral("[["), QStringLiteral("]]"))) + QStringLiteral("</kbd>");
        } else if (text[i] == QLatin1Char('`')) {
            out += QStringLiteral("<code>") + escaped(enclosed(QStringLiteral("`"), QStringLiteral("`"))) + QStringLiteral("</code>");
        } else if (text.mid(i, 2) == QLatin1String("{{")) {
            out += QStringLiteral("<span class=\"ui\">")
                   + inlineHtml(enclosed(QStringLiteral("{{"), QStringLiteral("}}")), page, line, links) + QStringLiteral("</span>");
        } else if (const auto match = linkAt.match(text, i); match.hasMatch() && text[i] == QLatin1Char('[')) {
            const auto parts = target.match(match.captured(2));
            if (!parts.hasMatch() || (parts.captured(1).isEmpty() && parts.captured(2).isEmpty()))
                fault(page, line, QStringLiteral("\"%1\" is no link target (page, page#anchor or #anchor)").arg(match.captured(2)));
            // An empty page part means the current page: "[x](#ablauf)" on page "spiel" gives the
            // link ("spiel", "ablauf", line).
            Link link{parts.captured(1).isEmpty() ? page : parts.captured(1), parts.captured(2), line};
            links.push_back(link);
            // A same-page anchor yields the bare "#ablauf"; any other link gets the page file, for
            // example "regeln.html#punkte" or just "spiel.html".
            QString href = link.page == page && !link.anchor.isEmpty() ? QString() : link.page + QStringLiteral(".html");
            if (!link.anchor.isEmpty())
                href += QLatin1Char('#') + link.anchor;
            out += QStringLiteral("<a href=\"%1\">%2</a>").arg(href, inlineHtml(match.captured(1), page, line, links));
            i += match.capturedLength();
        } else {
            // Anything else, including a lone "*" or "[" that opens no mark, is escaped one
            // character at a time.
            out += escaped(QStringView(text).mid(i, 1));
            ++i;
        }
    }
    return out;
}

// Line numbers count every line, including skipped blank and '#' lines, so messages point at the
// real line. The first entry must be "index", and an empty contents throws as well.
std::vector<ContentsEntry> parseContents(const QString& text)
{
    std::vector<ContentsEntry> entries;
    QSet<QString> names;
    int number = 0;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        // left(-1) returns the whole line when there is no bar; the bar < 0 test below rejects
        // that case.
        const QString name = line.left(bar).trimmed();
        static const QRegularExpression pageName(QStringLiteral("^[a-z0-9_-]+$"));
        if (bar < 0 || !pageName.match(name).hasMatch() || line.mid(bar + 1).trimmed().isEmpty())
            throw SourceError(QStringLiteral("inhalt.txt:%1: expected \"name | title\"").arg(number).toStdString());
        if (names.contains(name))
            throw SourceError(QStringLiteral("inhalt.txt:%1: \"%2\" is listed twice").arg(number).arg(name).toStdString());
        names.insert(name);
        entries.push_back({name, line.mid(bar + 1).trimmed()});
    }
    if (entries.empty() || entries.front().name != QLatin1String("index"))
        throw SourceError("inhalt.txt: the contents must begin with the start page \"index\"");
    return entries;
}

// Splits on '\n' and chops a single trailing '\r', so sources with CRLF line ends read alike; line
// numbers start at 1.
Page convertPage(const QString& name, const QString& source)
{
    Page page;
    page.name = name;
    PageBuilder builder(name, page);
    int number = 0;
    for (QString line : source.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        builder.line(line, ++number);
    }
    builder.finish();
    return page;
}

// Does a linear search for each link's page. The first bad link throws, naming the linking page
// and the line of the link; a link with no anchor only needs its page to exist.
void checkLinks(const std::vector<Page>& pages)
{
    for (const Page& page : pages) {
        for (const Link& link : page.links) {
            const auto target = std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return p.name == link.page; });
            if (target == pages.end())
                fault(page.name, link.line, QStringLiteral("link to the unknown page \"%1\"").arg(link.page));
            if (!link.anchor.isEmpty() && !target->anchors.contains(link.anchor))
                fault(page.name, link.line, QStringLiteral("link to the unknown anchor \"%1#%2\"").arg(link.page, link.anchor));
        }
    }
}

QString pageDocument(const std::vector<Page>& pages, const std::vector<ContentsEntry>& contents, std::size_t index)
{
    // at() throws std::out_of_range when the index is beyond pages.
    const Page& page = pages.at(index);
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n");
    html += QStringLiteral("<title>%1 – Lunara Kreis</title>\n").arg(escaped(page.title));
    html += QStringLiteral("<link rel=\"stylesheet\" href=\"hilfe.css\"/>\n</head>\n<body>\n");
    html += QStringLiteral("<header class=\"kopf\"><a class=\"marke\" href=\"index.html\">Lunara Kreis</a>"
                           "<span class=\"untertitel\">Hilfe und Spielanleitung</span></header>\n");
    html += QStringLiteral("<div class=\"rahmen\">\n<nav class=\"navigation\" aria-label=\"Hilfeseiten\">\n<ul>\n");
    for (const ContentsEntry& entry : contents) {
        // The entry of the page being written gets the class and aria-current attribute.
        const bool current = entry.name == page.name;
        html += QStringLiteral("<li><a href=\"%1.html\"%2>%3</a></li>\n")
                    .arg(entry.name, current ? QStringLiteral(" class=\"aktuell\" aria-current=\"page\"") : QString(),
                         escaped(entry.navTitle));
    }
    html += QStringLiteral("</ul>\n</nav>\n<main>\n");
    html += QStringLiteral("<h1>%1</h1>\n").arg(escaped(page.title));
    // The on-page index appears only with at least three level-2 sections; section titles are
    // already HTML and are not escaped again.
    if (page.sections.size() >= 3) {
        html += QStringLiteral("<nav class=\"seiteninhalt\" aria-label=\"Auf dieser Seite\">\n<p>Auf dieser Seite:</p>\n<ul>\n");
        for (const Section& section : page.sections)
            html += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(section.id, section.title);
        html += QStringLiteral("</ul>\n</nav>\n");
    }
    html += page.bodyHtml;
    // Leafing through the pages in the order of the contents.
    const auto entry = std::find_if(contents.begin(), contents.end(), [&](const ContentsEntry& e) { return e.name == page.name; });
    // The first entry gets no back link and the last gets no forward link; a page that is missing
    // from the contents gets no leafing bar at all.
    if (entry != contents.end()) {
        html += QStringLiteral("<nav class=\"blaettern\" aria-label=\"Blättern\">\n");
        if (entry != contents.begin())
            html += QStringLiteral("<a class=\"zurueck\" href=\"%1.html\">« %2</a>\n").arg((entry - 1)->name, escaped((entry - 1)->navTitle));
        if (entry + 1 != contents.end())
            html += QStringLiteral("<a class=\"weiter\" href=\"%1.html\">%2 »</a>\n").arg((entry + 1)->name, escaped((entry + 1)->navTitle));
        html += QStringLiteral("</nav>\n");
    }
    html += QStringLiteral("</main>\n</div>\n<footer class=\"fuss\">Lunara Kreis · Hilfe zur Version 2.22</footer>\n</body>\n</html>\n");
    return html;
}

} // namespace vk::hilfe
