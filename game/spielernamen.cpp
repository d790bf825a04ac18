#include "game/spielernamen.h"

#include "game/buchstaben.h"
#include "game/dateisichern.h"
#include "game/settings.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace vk {

namespace {

// A list file longer than this is damaged; what lies before it is still read.
constexpr qint64 GroessteDatei = 1 << 20;

// Letters without accents come first in the order; upper case so that case does not matter.
unsigned char ordnungsZeichen(unsigned char c)
{
    return ansiUpper(static_cast<unsigned char>(OhneAkzent(static_cast<char>(ansiUpper(c)))));
}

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
        const int d = ordnungsZeichen(static_cast<unsigned char>(a[i])) - ordnungsZeichen(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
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
    const auto stelle = std::lower_bound(namen_.begin(), namen_.end(), name, [](const std::string& a, std::string_view b) {
        return VergleicheNamen(a, b) < 0;
    });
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

Namensliste NamenAusBytes(std::string_view bytes)
{
    Namensliste liste;
    while (!bytes.empty()) {
        const std::size_t ende = bytes.find('\n');
        std::string_view zeile = bytes.substr(0, ende);
        bytes = ende == std::string_view::npos ? std::string_view() : bytes.substr(ende + 1);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.remove_suffix(1);
        if (!istGesund(zeile))
            break;
        liste.Add(zeile);
    }
    return liste;
}

std::string NamenAlsBytes(const Namensliste& liste)
{
    std::string bytes;
    for (const std::string& name : liste.Namen())
        bytes += name + "\r\n";
    return bytes;
}

QString SpielernamenPfad()
{
    return QDir(GetSpecialFolder(SpecialFolder::Documents))
        .filePath(QString::fromLatin1(SpielernamenDateiname.data(), static_cast<qsizetype>(SpielernamenDateiname.size())));
}

bool LiesSpielernamen(const QString& pfad, Namensliste& liste)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = datei.read(GroessteDatei + 1);
    if (datei.error() != QFileDevice::NoError)
        return false;
    if (bytes.size() > GroessteDatei) {
        // Too long for a list: keep the whole lines of the first part.
        bytes.truncate(GroessteDatei);
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    }
    liste = NamenAusBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return true;
}

bool SchreibeSpielernamen(const QString& pfad, const Namensliste& liste)
{
    QString grund;
    return SpeichereDateiSicher(pfad, NamenAlsBytes(liste), grund);
}

} // namespace vk
