#pragma once
// The help pages: readable sources in data/hilfe turned into linked HTML pages with one shared
// stylesheet and navigation.
//
// Source form, line by line (UTF-8):
//   # Title                 the page title, once, first
//   : text                  the lead paragraph under the title
//   ## Heading {#anchor}    a section (the anchor is optional; without it one is made from the text)
//   ### Heading {#anchor}   a sub-section
//   - item / 1. item        list items; lines indented by two blanks continue the item
//   | a | b |               table rows, the first row is the head; rows of only - | : are skipped
//   > text                  a tip box;  ! text  a warning box
//   other lines             paragraphs; a blank line ends a block
// Within text: **strong**, [[key]], `file name or command`, {{menu or button label}}, [text](page), [text](page#anchor),
// [text](#anchor). Every link must name a page of the contents and an anchor on that page.
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace vk::help {

// A fault in a source, named with its file and line.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One entry of the contents (data/hilfe/inhalt.txt: "name | navigation title" per line).
struct ContentsEntry {
    QString name;
    QString navTitle;
};

struct Link {
    QString page;   // target page name
    QString anchor; // "" for the page itself
    int line = 0;
};

struct Section {
    QString id;
    QString title; // as HTML
};

struct Page {
    QString name;
    QString title;      // plain text
    QString bodyHtml;   // everything below the title
    QStringList anchors;
    std::vector<Section> sections; // level-2 headings, for the page's own index
    std::vector<Link> links;
};

std::vector<ContentsEntry> parseContents(const QString& text);
// Converts one source. Throws SourceError for malformed markup.
Page convertPage(const QString& name, const QString& source);
// Throws SourceError for a link to a page outside the contents or to an anchor that does not exist.
void checkLinks(const std::vector<Page>& pages);
// The whole HTML document of pages[index], with navigation over all pages in contents order.
QString pageDocument(const std::vector<Page>& pages, const std::vector<ContentsEntry>& contents, std::size_t index);

// The anchor made from a heading: lower case, umlauts spelt out, other signs as "-".
QString anchorFor(const QString& heading);
// Inline markup of one text (escaping included); links are appended to `links`.
QString inlineHtml(const QString& text, const QString& page, int line, std::vector<Link>& links);

} // namespace vk::hilfe
