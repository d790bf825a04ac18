#include "gameview/assetcheck.h"

#include "components/formparts.h"
#include "components/xml.h"
#include "components/pictures.h"
#include "rules/soundids.h"
#include "platform/folders.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/readfile.h"
#include "platform/text.h"

#include <QImage>

#include <array>

namespace vk {

namespace {

constexpr std::array WichtigeBilder{
    pictures::wheel,           pictures::sliderTrack, pictures::sliderKnob, pictures::spinUp,  pictures::spinDown,
    pictures::spinInactive, pictures::vowelUp,     pictures::vowelDown,  pictures::vowelInactive, pictures::solveUp,
    pictures::solveDown,   pictures::solveInactive, pictures::largeDigits, pictures::smallDigits,
};

QString alsText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

std::vector<std::string_view> FehlendeSpielbilder(const QString& programmordner)
{
    std::vector<std::string_view> fehlend;
    for (const pictures::Picture& bild : WichtigeBilder) {
        // Read as the game reads it: a FIFO or an oversized file in its place counts as missing.
        const QImage gelesen = readPictureFile(programmordner + QLatin1Char('/') + alsText(bild.file));
        if (gelesen.size() != QSize(bild.width, bild.height))
            fehlend.push_back(bild.file);
    }
    return fehlend;
}

void PruefeSpielbilder()
{
    const std::vector<std::string_view> fehlend = FehlendeSpielbilder(programFolder());
    if (fehlend.empty())
        return;
    QString liste;
    for (std::string_view datei : fehlend)
        liste += QStringLiteral("\r\n    ") + alsText(datei);
    messageBox(QStringLiteral("Unvollständige Installation"),
               QStringLiteral("Diese Bilder fehlen oder sind beschädigt:%1\r\n\r\n"
                              "Die Installation von Lunara Kreis ist unvollständig; Glücksrad, Knöpfe oder "
                              "Ziffernanzeigen bleiben deshalb leer. Bitte installieren Sie das Spiel neu.")
                   .arg(liste),
               MsgIcon::Error);
}

bool LadeKlangsetMitPruefung(TXML& baum, const QString& pfad)
{
    // The box of a failed load, "Fehler beim Laden des Klangsets: %s/%s": the kind of failure,
    // then what happened to which file.
    const auto meldeLadefehler = [&](const char* art, const QString& was) {
        messageBox(QStringLiteral("Klangset-Fehler"),
                   QStringLiteral("Fehler beim Laden des Klangsets: %1/%2").arg(QString::fromLatin1(art), was),
                   MsgIcon::Error);
    };
    const ReadResult gelesen = readFileLimited(pfad, TXML::maxFileSize);
    if (!gelesen) {
        baum.loadFromBytes({}); // a failed load leaves the store empty
        meldeLadefehler(FileError("").className(),
                        QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(pfad, fromAnsi(gelesen.reason)));
        return false;
    }
    if (!baum.loadFromBytes(gelesen.bytes)) {
        meldeLadefehler(ReadError("").className(),
                        QStringLiteral("Die Datei \"%1\" ist beschädigt oder keine Klangset-Datei.").arg(pfad));
        return false;
    }
    if (baum.getProp(baum.Root(), "KlangsetInfo.version") != SoundSetVersion) {
        messageBox(QStringLiteral("Klangset-Fehler"),
                   QStringLiteral("Das ausgewählte Klangset ist nicht kompatibel mit dieser Version von Lunara Kreis!"),
                   MsgIcon::Error);
        return false;
    }
    return true;
}

} // namespace vk
