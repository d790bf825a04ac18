/*
 * Keeps the highscore table in memory and moves it to and from a file in the documents folder. The
 * file holds three CRLF header lines, then one CRLF-ended line per entry of five length-prefixed,
 * scrambled fields. HighscoreBytes writes this form and HighscoreTeilweise reads it back, stopping
 * at the first damaged entry. THighscore loads, adds and sorts scores, deletes places and saves,
 * while Geaendert records unsaved changes for SaveHighscoreIfChanged. A damaged or unreadable file
 * is kept beside the original under a .damaged name.
 */
#include "gameview/highscore.h"

#include "rules/settings.h"
#include "platform/msgbox.h"
#include "platform/readfile.h"
#include "platform/safesave.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace vk {

using namespace vk::literals;

namespace {

constexpr std::string_view Kopfzeile1 = "// Highscoredatei für das Spiel Lunara Kreis von Vako-Software"_ansi;
constexpr std::string_view Kopfzeile2 = "// nicht manuell ändern!"_ansi;
constexpr std::string_view Unbelegt = "Unbelegt";
constexpr std::string_view UnbelegtDatum = "01.06.98";
constexpr std::string_view ZeilenEnde = "\r\n";

std::string ansi(const QString& text)
{
    return toAnsi(text);
}

std::string_view abgeschnitten(std::string_view name)
{
    // Cuts a name to at most LaengsterHighscoreName bytes; shorter names pass unchanged.
    return name.substr(0, std::min(name.size(), LaengsterHighscoreName));
}

// ---- Writing ----------------------------------------------------------------------------------

void WriteHighscoreLine(std::string& datei, std::string_view text)
{
    datei += text;
    datei += ZeilenEnde;
}

void WriteField(std::string& datei, std::string_view text)
{
    // The length goes out as one char, so a 3-byte field becomes 4 bytes: the byte 3, then the
    // three scrambled bytes.
    std::string feld(abgeschnitten(text));
    ScrambleField(feld);
    datei += static_cast<char>(feld.size());
    datei += feld;
}

// ---- Reading ----------------------------------------------------------------------------------

// The bytes of a file with a read position; every read checks against the bytes present.
struct Leser {
    std::string_view bytes;
    std::size_t pos = 0;

    std::size_t rest() const { return bytes.size() - pos; }
};

// Skips one header line: up to and including the first CR that is directly followed by LF.
bool ReadHighscoreLine(Leser& leser)
{
    const std::size_t ende = leser.bytes.find(ZeilenEnde, leser.pos);
    if (ende == std::string_view::npos)
        return false;
    leser.pos = ende + ZeilenEnde.size();
    return true;
}

bool ReadField(Leser& leser, std::string& text)
{
    if (leser.rest() < 1)
        return false;
    // Needs the length byte plus that many bytes: a length of 5 needs 6 bytes left, else the field
    // fails and pos does not move.
    const auto laenge = static_cast<unsigned char>(leser.bytes[leser.pos]);
    if (leser.rest() < 1u + laenge)
        return false;
    text.assign(leser.bytes.substr(leser.pos + 1, laenge));
    leser.pos += 1u + laenge;
    ScrambleField(text);
    return true;
}

std::optional<std::int32_t> dezimal(std::string_view text)
{
    std::int32_t wert = 0;
    // The whole text must be a decimal number: "12x", " 12", empty text or a value outside int32
    // give nullopt, while a leading minus is accepted.
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (text.empty() || fehler != std::errc() || ende != text.data() + text.size())
        return std::nullopt;
    return wert;
}

tHighscoreEntry leererEintrag(std::string_view name, std::string_view datum, std::int32_t score)
{
    return tHighscoreEntry{std::string(name), std::string(datum), score, false};
}

void melde(const QString& text)
{
    messageBox(QStringLiteral("Fehler"), text, MsgIcon::Error);
}

QString beschaedigtName(const QString& pfad)
{
    return pfad + QStringLiteral(".damaged");
}

// Keeps the bytes of a damaged file beside it, replacing an older copy; the copy's name, or
// empty when it could not be written.
QString bewahreKopie(const QString& pfad, std::string_view bytes)
{
    const QString kopie = beschaedigtName(pfad);
    return saveFileSafely(kopie, bytes) ? kopie : QString();
}

// Moves a file that cannot be read out of the way (a rename, which never reads or blocks),
// replacing an older copy; the new name, or empty when it could not be moved.
QString legeBeiseite(const QString& pfad)
{
    const QString kopie = beschaedigtName(pfad);
    const QByteArray von = QFile::encodeName(pfad);
    const QByteArray nach = QFile::encodeName(kopie);
    return ::rename(von.constData(), nach.constData()) == 0 ? kopie : QString();
}

QString aufbewahrt(const QString& kopie)
{
    return kopie.isEmpty() ? QString()
                           : QStringLiteral("Die Datei wird als \"%1\" aufbewahrt.\r\n").arg(QDir::toNativeSeparators(kopie));
}

// Makes the folder and its missing parents; 0 or the system's error number.
int legeOrdnerAn(const QString& ordner)
{
    std::error_code fehler;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(ordner).toStdString()), fehler);
    // A reported error is ignored when the folder exists anyway. An error number of 0 becomes EIO
    // so the caller's nonzero test still sees the failure.
    if (fehler && !QFileInfo(ordner).isDir())
        return fehler.value() != 0 ? fehler.value() : EIO;
    return 0;
}

} // namespace

QString HighscorePfad()
{
    return QDir(GetSpecialFolder(SpecialFolder::Documents))
        .filePath(fromAnsi(HighscoreOrdner) + QLatin1Char('/') + fromAnsi(HighscoreDateiname));
}

void ScrambleField(std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Each byte becomes (ScrambleConstant − byte + position) mod 256, with positions counted
        // from 1. This undoes itself: at position 1, b becomes C − b + 1, then C − (C − b + 1) + 1
        // = b. Writing and reading therefore call the same function.
        text[i] = static_cast<char>(static_cast<unsigned char>(ScrambleConstant - byte + (i + 1)));
    }
}

std::string PadLeft(std::int32_t number, int width)
{
    std::string text = std::to_string(number);
    // Only pads, never cuts: PadLeft(7, 2) gives " 7", while PadLeft(1234567, 6) keeps all seven
    // digits.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

QString HighscoreDatum(const QDate& datum)
{
    // The program is German: its dates read so whatever the locale, short as in the table.
    return datum.toString(QStringLiteral("dd.MM.yy"));
}

std::string HighscoreBytes(const HighscoreTabelle& tabelle, const QDateTime& jetzt, const QLocale& locale)
{
    std::string datei;
    WriteHighscoreLine(datei, Kopfzeile1);
    WriteHighscoreLine(datei, Kopfzeile2);
    const QString datum = HighscoreDatum(jetzt.date());
    const QString zeit = locale.toString(jetzt, locale.timeFormat(QLocale::LongFormat)).trimmed();
    WriteHighscoreLine(datei, "// <ver>1.00</ver><dat>" + ansi(datum) + "</dat><tim>" + ansi(zeit) + "</tim>");
    for (int k = 1; k <= HighscoreEintraege; ++k) {
        const tHighscoreEntry& eintrag = tabelle[k];
        const std::string_view name = abgeschnitten(eintrag.Name);
        // Fields in order are the place number, name, date, score and the name's byte length after
        // cutting. Reading uses only the name, date and score.
        WriteField(datei, std::to_string(k));
        WriteField(datei, name);
        WriteField(datei, eintrag.Date);
        WriteField(datei, std::to_string(eintrag.Score));
        WriteField(datei, std::to_string(name.size()));
        datei += ZeilenEnde;
    }
    return datei;
}

int HighscoreTeilweise(std::string_view bytes, HighscoreTabelle& tabelle, QString& fehler)
{
    Leser leser{bytes};
    // The three header lines are skipped by position; their content is not checked.
    for (int zeile = 1; zeile <= 3; ++zeile) {
        if (!ReadHighscoreLine(leser)) {
            fehler = QStringLiteral("Die Kopfzeilen sind unvollständig.");
            return 0;
        }
    }
    for (int k = 1; k <= HighscoreEintraege; ++k) {
        std::string felder[5];
        for (std::string& feld : felder) {
            if (!ReadField(leser, feld)) {
                fehler = QStringLiteral("Die Datei endet vorzeitig (Eintrag %1).").arg(k);
                // Entries before k are already in tabelle, so the return value counts the whole
                // entries read, and fehler tells where reading stopped.
                return k - 1;
            }
        }
        const auto score = dezimal(felder[3]);
        if (!score) {
            fehler = QStringLiteral("Die Punktzahl von Eintrag %1 ist keine Zahl.").arg(k);
            return k - 1;
        }
        if (bytes.substr(leser.pos, ZeilenEnde.size()) != ZeilenEnde) {
            fehler = QStringLiteral("Eintrag %1 ist nicht richtig abgeschlossen.").arg(k);
            return k - 1;
        }
        leser.pos += ZeilenEnde.size();
        tabelle[k] = tHighscoreEntry{std::move(felder[1]), std::move(felder[2]), *score, false};
    }
    return HighscoreEintraege;
}

std::optional<HighscoreTabelle> HighscoreAusBytes(std::string_view bytes, QString& fehler)
{
    HighscoreTabelle tabelle;
    // All or nothing: a table comes back only when every entry was read.
    if (HighscoreTeilweise(bytes, tabelle, fehler) != HighscoreEintraege)
        return std::nullopt;
    return tabelle;
}

QLocale HighscoreLocale()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

THighscore::THighscore() : Pfad(HighscorePfad()), Jetzt([] { return QDateTime::currentDateTime(); })
{
    ResetHighscore();
}

void THighscore::ResetHighscore()
{
    for (int k = 1; k <= HighscoreEintraege; ++k)
        Highscores[k] = leererEintrag(Unbelegt, UnbelegtDatum, 100 - k);
}

void THighscore::AddHighscore(std::string_view name, std::int32_t score)
{
    const std::string datum = ansi(HighscoreDatum(Jetzt().date()));
    // The new entry goes into slot HighscoreNeuzugang, and sorting moves it up past every lower
    // score. IsNew lets the window draw it on green.
    Highscores[HighscoreNeuzugang] = tHighscoreEntry{std::string(abgeschnitten(name)), datum, score, true};
    SortHighscore();
    Geaendert = true;
}

bool THighscore::AddGameScores(const OneBasedArray<TRangEintrag, 5>& rangliste, std::int32_t spielerAnzahl)
{
    // Adds at most MaxSpieler places of the ranking, and none for a count below 1. It then saves
    // once and returns that save's success.
    for (int platz = 1; platz <= std::min(spielerAnzahl, MaxSpieler); ++platz)
        AddHighscore(rangliste[platz].Name, rangliste[platz].Gesamtgeld);
    return SaveHighscore();
}

void THighscore::SortHighscore()
{
    // The entry at index HighscoreEintraege serves as the swap buffer, so any swap overwrites what
    // it held.
    constexpr int Tausch = HighscoreEintraege;
    for (int durchgang = 1; durchgang <= HighscoreEintraege; ++durchgang) {
        for (int j = 1; j < HighscoreLetzterPlatz; ++j) {
            // This is a descending bubble sort, and equal scores never swap, so earlier entries
            // stay ahead. For example, scores 5 then 9 at places 1 and 2 become 9 then 5.
            if (Highscores[j].Score < Highscores[j + 1].Score) {
                Highscores[Tausch] = Highscores[j];
                Highscores[j] = Highscores[j + 1];
                Highscores[j + 1] = Highscores[Tausch];
            }
        }
    }
}

void THighscore::DeletePlace(int place)
{
    if (place < 1 || place > HighscorePlaetze)
        return;
    // Every later place moves up one, and the last place is refilled with a default entry of score
    // 10.
    for (int k = place; k < HighscoreLetzterPlatz; ++k)
        Highscores[k] = Highscores[k + 1];
    Highscores[HighscoreLetzterPlatz] = leererEintrag(Unbelegt, UnbelegtDatum, 10);
    Geaendert = true;
}

void THighscore::LoadHighscore()
{
    // Defaults go in first, so every failure below leaves a complete table. A missing file returns
    // with Geaendert false, so SaveHighscoreIfChanged writes nothing for it.
    ResetHighscore();
    Geaendert = false;
    const QString ort = QDir::toNativeSeparators(Pfad);
    const ReadResult gelesen = readFileLimited(Pfad, GroessteHighscoreDatei);
    if (!gelesen) {
        if (gelesen.error == ENOENT)
            return;
        // Not read at all: moved out of the way, so that no later save replaces what it holds.
        const QString kopie = legeBeiseite(Pfad);
        melde(QStringLiteral("Die Highscoredatei \"%1\" kann nicht gelesen werden: %2\r\n%3"
                             "Die Highscore-Tabelle beginnt mit den Grundeinträgen.")
                  .arg(ort, fromAnsi(gelesen.reason), aufbewahrt(kopie)));
        return;
    }
    // Reading fills a copy that starts as the defaults, so Highscores changes only once the
    // outcome is known.
    HighscoreTabelle gelesenTabelle = Highscores;
    QString fehler;
    const int gesund = HighscoreTeilweise(gelesen.bytes, gelesenTabelle, fehler);
    if (gesund == HighscoreEintraege) {
        Highscores = gelesenTabelle;
        return;
    }
    // The entries before the damage stay; the default entries fill the other places and are
    // sorted in, as new scores would be.
    for (int k = 1; k <= gesund; ++k)
        Highscores[k] = gelesenTabelle[k];
    // With gesund 3, entries 1 to 3 come from the file and the rest are defaults, all sorted
    // together. Geaendert makes the next SaveHighscoreIfChanged write the repaired table, and the
    // damaged bytes are copied aside before that can happen.
    SortHighscore();
    Geaendert = true;
    const QString kopie = bewahreKopie(Pfad, gelesen.bytes);
    const QString uebernommen = gesund == 0 ? QStringLiteral("Es ließ sich kein Eintrag lesen; die Tabelle beginnt mit den Grundeinträgen.")
                                : gesund == 1 ? QStringLiteral("Der erste Eintrag wurde übernommen, die übrigen Plätze beginnen mit den Grundeinträgen.")
                                              : QStringLiteral("Die ersten %1 Einträge wurden übernommen, die übrigen Plätze beginnen mit den Grundeinträgen.").arg(gesund);
    // trimmed() drops the trailing line break left when no copy could be written and aufbewahrt
    // returned empty.
    melde(QStringLiteral("Die Highscoredatei ist beschädigt:\r\n%1\r\n%2\r\n\r\n%3\r\n%4")
              .arg(ort, fehler, uebernommen, aufbewahrt(kopie)).trimmed());
}

bool THighscore::SaveHighscore()
{
    const QString ordner = QFileInfo(Pfad).absolutePath();
    if (const int fehler = legeOrdnerAn(ordner)) {
        melde(QStringLiteral("Der Highscore konnte nicht gespeichert werden:\r\n%1\r\nDer Ordner \"%2\" kann nicht angelegt werden: %3")
                  .arg(QDir::toNativeSeparators(Pfad), QDir::toNativeSeparators(ordner), fromAnsi(saveErrorReason(fehler))));
        return false;
    }
    const SaveResult gespeichert = saveFileSafely(Pfad, HighscoreBytes(Highscores, Jetzt()));
    if (gespeichert) {
        // Geaendert is cleared only on success, so SaveHighscoreIfChanged tries a failed save
        // again.
        Geaendert = false;
        return true;
    }
    melde(QStringLiteral("Der Highscore konnte nicht gespeichert werden:\r\n%1\r\n%2")
              .arg(QDir::toNativeSeparators(Pfad), fromAnsi(gespeichert.reason)));
    return false;
}

bool THighscore::SaveHighscoreIfChanged()
{
    return !Geaendert || SaveHighscore();
}

} // namespace vk
