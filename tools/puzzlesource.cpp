/*
 * Turns puzzle source text into puzzle records: parsePuzzleSource reads the content line by line,
 * keeps the current category from "[...]" lines, and hands each puzzle's words to
 * layoutPuzzleWords. That function checks every character, lets splitIntoRows choose the line
 * breaks and places the rows in the board text. Each problem becomes one "file:line: message"
 * error in the shared PuzzleSources, and that line is skipped while the rest are still read.
 * checkForDuplicates only sees entries that were parsed before it runs.
 */
#include "puzzlesource.h"

#include "platform/text.h"
#include "puzzles/boardtext.h"

#include <QRegularExpression>
#include <limits>
#include <map>

namespace vk {

using namespace vk::literals;

namespace {

// True when the word's last character is one of the seven listed signs; an empty word never
// counts.
bool endsPhrase(const std::string& word)
{
    return !word.empty() && std::string_view(",;:.!?-").find(word.back()) != std::string_view::npos;
}

// Cost of one row: uneven rows cost more; a break after punctuation reads better.
long rowCost(int length, bool breaksAfterPunctuation)
{
    // Squaring the slack makes one long row and one short row cost more than two middling ones:
    // with 15 columns, rows of 9 and 11 cost 36 + 16 = 52, while rows of 5 and 15 cost 100 + 0 =
    // 100. The bonus of 20 can tip a close choice towards a break after punctuation.
    const long slack = PuzzleColumns - length;
    return slack * slack - (breaksAfterPunctuation ? 20 : 0);
}

// The words split into rows: as few rows as possible, then the cheapest split.
std::vector<std::string> splitIntoRows(const std::vector<std::string>& words)
{
    const std::size_t n = words.size();
    // Adds the letters of words [from, to) and one blank between each pair. Callers always pass
    // from < to, so the gap count cannot underflow.
    auto rowLength = [&](std::size_t from, std::size_t to) {
        std::size_t len = to - from - 1;
        for (std::size_t k = from; k < to; ++k)
            len += words[k].size();
        return len;
    };
    constexpr long none = std::numeric_limits<long>::max();
    // The smallest row count that has any valid split wins, so two rows are never traded for a
    // cheaper split over three. If nothing fits within PuzzleRows, the empty result tells the
    // caller that the puzzle is too long.
    for (std::size_t rows = 1; rows <= PuzzleRows; ++rows) {
        // best[r][i]: cheapest way to put the first i words into r rows; from[r][i]: where the last row starts.
        std::vector<std::vector<long>> best(rows + 1, std::vector<long>(n + 1, none));
        std::vector<std::vector<std::size_t>> from(rows + 1, std::vector<std::size_t>(n + 1, 0));
        // Only zero words in zero rows is a valid start, and best[r][0] stays none for r > 0. So
        // no row is ever empty, and an empty word list gets no layout.
        best[0][0] = 0;
        for (std::size_t r = 1; r <= rows; ++r)
            for (std::size_t i = 1; i <= n; ++i)
                for (std::size_t j = 0; j < i; ++j) {
                    const std::size_t len = rowLength(j, i);
                    if (best[r - 1][j] == none || len > static_cast<std::size_t>(PuzzleColumns))
                        continue;
                    // The last row gets no punctuation bonus, because ending the puzzle is not a
                    // line break.
                    const bool punctuation = i < n && endsPhrase(words[i - 1]);
                    const long cost = best[r - 1][j] + rowCost(static_cast<int>(len), punctuation);
                    if (cost < best[r][i]) {
                        best[r][i] = cost;
                        from[r][i] = j;
                    }
                }
        if (best[rows][n] == none)
            continue;
        std::vector<std::string> lines(rows);
        // Walks back from the last row; each from entry gives the word index where the previous
        // row ends.
        for (std::size_t r = rows, i = n; r > 0; i = from[r][i], --r) {
            std::string line;
            for (std::size_t k = from[r][i]; k < i; ++k)
                line += (line.empty() ? "" : " ") + words[k];
            lines[r - 1] = line;
        }
        return lines;
    }
    return {};
}

QString quoted(const QString& s)
{
    return QStringLiteral("\u201E%1\u201C").arg(s);
}

bool survivesCodePage(const QString& s)
{
    return fromAnsi(toAnsi(s)) == s;
}

QString normalisedWords(const std::string& boardText)
{
    return fromAnsi(boardText).simplified();
}

} // namespace

bool isBoardCharacter(unsigned char c)
{
    const unsigned char u = ansiUpper(c);
    if ((u >= 'A' && u <= 'Z') || u == 0xC4 || u == 0xD6 || u == 0xDC || u == 0xDF)
        return true;
    return isAlwaysVisible(static_cast<char>(c));
}

PuzzleLayout layoutPuzzleWords(const QString& words)
{
    PuzzleLayout out;
    // A character that does not survive the round trip is refused here, before the per-character
    // checks work on the converted bytes.
    if (!survivesCodePage(words)) {
        out.error = QStringLiteral("Das Rätsel enthält ein Zeichen, das die Tafel nicht zeigen kann");
        return out;
    }
    std::vector<std::string> list;
    bool hasLetter = false;
    for (const QString& word : words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const std::string ansi = ansiUpper(toAnsi(word));
        for (char c : ansi) {
            if (!isBoardCharacter(static_cast<unsigned char>(c))) {
                out.error = QStringLiteral("Das Zeichen %1 kann die Tafel nicht zeigen")
                                .arg(quoted(fromAnsi(std::string(1, c))));
                return out;
            }
            // Signs that are shown from the start leave nothing to guess, so a puzzle made only of
            // such signs is refused below.
            hasLetter = hasLetter || !isAlwaysVisible(c);
        }
        // Checked per word so the message can name the word. splitIntoRows would also reject it,
        // but only with the general message.
        if (ansi.size() > static_cast<std::size_t>(PuzzleColumns)) {
            out.error = QStringLiteral("Das Wort %1 ist länger als %2 Zeichen").arg(quoted(word)).arg(PuzzleColumns);
            return out;
        }
        list.push_back(ansi);
    }
    if (!hasLetter) {
        out.error = QStringLiteral("Das Rätsel hat keinen Buchstaben zum Raten");
        return out;
    }
    const std::vector<std::string> rows = splitIntoRows(list);
    if (rows.empty()) {
        out.error = QStringLiteral("Das Rätsel passt nicht auf die Tafel (%1 Zeilen zu %2 Zeichen)")
                        .arg(PuzzleRows)
                        .arg(PuzzleColumns);
        return out;
    }
    // Integer division puts the odd spare row below: with 4 rows and a one-row puzzle, top is 1,
    // leaving one blank row above and two below.
    const std::size_t top = (PuzzleRows - rows.size()) / 2;
    // Starting from all blanks keeps unused rows blank. Each used row is overwritten in full at
    // its row offset.
    out.text.assign(PuzzleTextLength, ' ');
    for (std::size_t r = 0; r < rows.size(); ++r)
        out.text.replace((top + r) * PuzzleColumns, PuzzleColumns, centredRow(rows[r]));
    return out;
}

void parsePuzzleSource(const QString& fileName, const QString& content, PuzzleSources& into)
{
    QString category;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Line numbers start at 1 and count blank and comment lines too.
        const QString where = QStringLiteral("%1:%2").arg(fileName).arg(i + 1);
        auto fail = [&](const QString& message) { into.errors << where + QStringLiteral(": ") + message; };
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The category applies to every following puzzle line until the next bracket line, even
        // when it was reported as invalid.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            category = line.mid(1, line.size() - 2).trimmed();
            if (category.isEmpty() || !survivesCodePage(category))
                fail(QStringLiteral("Ungültiges Sachgebiet %1").arg(quoted(line)));
            continue;
        }
        // A '|' inside the comment makes a fourth field, so the line is refused.
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() < 2 || fields.size() > 3) {
            fail(QStringLiteral("Erwartet wird \"Schwierigkeit | Rätsel | Kommentar\""));
            continue;
        }
        bool numeric = false;
        const int difficulty = fields[0].trimmed().toInt(&numeric);
        if (!numeric || difficulty < 0 || difficulty > 4) {
            fail(QStringLiteral("Die Schwierigkeit muss eine Zahl von 0 bis 4 sein"));
            continue;
        }
        if (category.isEmpty()) {
            fail(QStringLiteral("Rätsel ohne Sachgebiet (davor fehlt eine Zeile \"[Sachgebiet]\")"));
            continue;
        }
        const QString comment = fields.size() == 3 ? fields[2].trimmed() : QString();
        if (!survivesCodePage(comment)) {
            fail(QStringLiteral("Der Kommentar enthält ein Zeichen außerhalb von Windows-1252"));
            continue;
        }
        const PuzzleLayout layout = layoutPuzzleWords(fields[1]);
        // An empty text signals failure, and layout.error then holds the reason.
        if (layout.text.empty()) {
            fail(layout.error);
            continue;
        }
        PuzzleEntry entry;
        entry.where = where;
        entry.record.Text = layout.text;
        entry.record.Sachgebiet = toAnsi(category);
        entry.record.Kommentar = toAnsi(comment);
        entry.record.Schwierigkeit = static_cast<std::uint8_t>(difficulty);
        into.entries.push_back(std::move(entry));
    }
}

void checkForDuplicates(PuzzleSources& sources)
{
    std::map<QString, QString> seen;
    for (const PuzzleEntry& entry : sources.entries) {
        // The key collapses runs of blanks, so the same upper-cased words centred differently
        // still collide. The first occurrence keeps its place in the map, and each later copy is
        // reported against it.
        const auto [it, fresh] = seen.emplace(normalisedWords(entry.record.Text), entry.where);
        if (!fresh)
            sources.errors << QStringLiteral("%1: Doppeltes Rätsel %2, schon in %3")
                                  .arg(entry.where, quoted(it->first), it->second);
    }
}

} // namespace vk
