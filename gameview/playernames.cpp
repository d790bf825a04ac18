/*
 * Keeps a list of player names sorted by VergleicheNamen and free of duplicates under that order,
 * and moves it to and from a file with one name per line. Add, AddAll and NamenAusBytes accept no
 * empty names, names longer than LaengsterName or names holding control bytes. NamenAusBytes
 * splits bytes at CR, LF or CR LF and merges the lines through AddAll. NamenAlsBytes ends each
 * name with CR LF. LiesSpielernamen reads at most GroessteNamensdatei bytes and tells a missing
 * file (ENOENT) apart from other read failures; SchreibeSpielernamen saves through saveFileSafely.
 */
#include "gameview/playernames.h"

#include "rules/letterclasses.h"
#include "rules/settings.h"
#include "platform/readfile.h"
#include "platform/safesave.h"
#include "platform/text.h"

#include <QDir>

#include <algorithm>
#include <cerrno>

namespace vk {

namespace {

// Letters without accents come first in the order; upper case so that case does not matter.
unsigned char ordnungsZeichen(unsigned char c)
{
    return ansiUpper(static_cast<unsigned char>(OhneAkzent(static_cast<char>(ansiUpper(c)))));
}

// Bytes from 0x80 up pass. An empty line passes here, so callers reject empty names themselves.
bool istGesund(std::string_view zeile)
{
    if (zeile.size() > LaengsterName)
        return false;
    return std::none_of(zeile.begin(), zeile.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

} // namespace

int VergleicheNamen(std::string_view a, std::string_view b)
{
    // First by the letters with accents folded away, then by the upper-cased bytes, so that
    // "Ärger" sorts beside "Arger" and only names equal without regard to case compare equal.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Each side is 0..255, so d lies in -255..255; callers use only its sign.
        const int d = ordnungsZeichen(static_cast<unsigned char>(a[i])) - ordnungsZeichen(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    // Length decides before case does, so the shorter name comes first. For "Ab" and "abc" the
    // first two letters match and the result is -1.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Reached only with equal lengths and equal folded letters. For "Arger" and "Ärger" the first
    // pass finds no difference, so this pass orders the two by the upper-cased byte of their first
    // letter.
    for (std::size_t i = 0; i < n; ++i) {
        const int d = ansiUpper(static_cast<unsigned char>(a[i])) - ansiUpper(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    return 0;
}

bool Namensliste::Add(std::string_view name)
{
    if (name.empty() || !istGesund(name))
        return false;
    // lower_bound needs namen_ sorted by VergleicheNamen; Add and AddAll both keep that order.
    const auto stelle = std::lower_bound(namen_.begin(), namen_.end(), name, [](const std::string& a, std::string_view b) {
        return VergleicheNamen(a, b) < 0;
    });
    // A name equal under the order to a listed one is refused, and the listed spelling stays.
    if (stelle != namen_.end() && VergleicheNamen(*stelle, name) == 0)
        return false;
    namen_.insert(stelle, std::string(name));
    return true;
}

bool Namensliste::Contains(std::string_view name) const
{
    return std::binary_search(namen_.begin(), namen_.end(), name, [](std::string_view a, std::string_view b) {
        return VergleicheNamen(a, b) < 0;
    });
}

void Namensliste::AddAll(std::vector<std::string> names)
{
    // Rejected names are dropped silently; nothing counts them here.
    std::erase_if(names, [](const std::string& name) { return name.empty() || !istGesund(name); });
    // The listed names come first, so that of equal names the one added earlier stays; a stable
    // sort keeps that order among equal names, and unique keeps the first of each run.
    names.insert(names.begin(), std::make_move_iterator(namen_.begin()), std::make_move_iterator(namen_.end()));
    const auto kleiner = [](const std::string& a, const std::string& b) { return VergleicheNamen(a, b) < 0; };
    std::stable_sort(names.begin(), names.end(), kleiner);
    const auto gleich = [](const std::string& a, const std::string& b) { return VergleicheNamen(a, b) == 0; };
    names.erase(std::unique(names.begin(), names.end(), gleich), names.end());
    // The insert above moved the old names out, so namen_ must be replaced here.
    namen_ = std::move(names);
}

Namensliste NamenAusBytes(std::string_view bytes, std::size_t* uebersprungen)
{
    std::vector<std::string> namen;
    std::size_t schlecht = 0;
    while (!bytes.empty()) {
        // "Anna\r\nBen" gives ende 4 at '\r'. The next byte is '\n', so weiter becomes 6 and "Ben"
        // remains. A last line without an end takes all the rest.
        const std::size_t ende = bytes.find_first_of("\r\n");
        const std::string_view zeile = bytes.substr(0, ende);
        std::size_t weiter = ende == std::string_view::npos ? bytes.size() : ende + 1;
        if (ende != std::string_view::npos && bytes[ende] == '\r' && ende + 1 < bytes.size() && bytes[ende + 1] == '\n')
            ++weiter; // CR LF is one line end
        bytes.remove_prefix(weiter);
        // "\n\r" counts as two line ends; the empty line between them is skipped uncounted.
        if (zeile.empty())
            continue;
        if (!istGesund(zeile)) {
            ++schlecht;
            continue;
        }
        namen.emplace_back(zeile);
    }
    // Counts only lines that fail istGesund, not empty lines and not duplicates that AddAll drops.
    if (uebersprungen)
        *uebersprungen = schlecht;
    Namensliste liste;
    liste.AddAll(std::move(namen));
    return liste;
}

std::string NamenAlsBytes(const Namensliste& liste)
{
    std::string bytes;
    // The last name also gets CR LF, and NamenAusBytes reads the result back to the same list.
    for (const std::string& name : liste.Namen())
        bytes += name + "\r\n";
    return bytes;
}

QString SpielernamenPfad()
{
    return QDir(GetSpecialFolder(SpecialFolder::Documents))
        .filePath(QString::fromLatin1(SpielernamenDateiname.data(), static_cast<qsizetype>(SpielernamenDateiname.size())));
}

NamenLesen LiesSpielernamen(const QString& pfad, Namensliste& liste, QString* grund)
{
    const ReadResult gelesen = readFileLimited(pfad, GroessteNamensdatei);
    if (!gelesen) {
        // A missing file leaves liste and grund untouched.
        if (gelesen.error == ENOENT)
            return NamenLesen::Fehlt;
        if (grund)
            *grund = fromAnsi(gelesen.reason);
        return NamenLesen::Verweigert;
    }
    // On success the whole list is replaced, and the count of skipped lines is not kept.
    liste = NamenAusBytes(gelesen.bytes);
    return NamenLesen::Gelesen;
}

bool SchreibeSpielernamen(const QString& pfad, const Namensliste& liste)
{
    return static_cast<bool>(saveFileSafely(pfad, NamenAlsBytes(liste)));
}

} // namespace vk
