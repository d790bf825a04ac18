/*
 * Checks that the game's key pictures lie beside the program with the expected size and decode
 * fully, and checks sound sets before they are used. FehlendeSpielbilder collects the file names
 * that fail, in the order of WichtigeBilder. PruefeSpielbilder reports all of them in a single
 * error box. LadeKlangsetMitPruefung loads a sound-set tree and shows an error box when the file
 * does not load or its version differs.
 */
#include "game/assetcheck.h"

#include "components/xml.h"
#include "game/bilder.h"
#include "game/soundids.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QImageReader>

#include <array>

namespace vk {

namespace {

// Each entry carries its file name and expected width and height. A picture left out here is never
// checked at start-up.
constexpr std::array WichtigeBilder{
    bilder::rad,           bilder::reglerSchiene, bilder::reglerKnopf, bilder::drehenOben,  bilder::drehenUnten,
    bilder::drehenInaktiv, bilder::vokalOben,     bilder::vokalUnten,  bilder::vokalInaktiv, bilder::loesenOben,
    bilder::loesenUnten,   bilder::loesenInaktiv, bilder::ziffernGross, bilder::ziffernKlein,
};

QString alsText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

std::vector<std::string_view> FehlendeSpielbilder(const QString& programmordner)
{
    std::vector<std::string_view> fehlend;
    for (const bilder::Bild& bild : WichtigeBilder) {
        // The path is the program folder, a slash and the file name read as UTF-8.
        QImageReader leser(programmordner + QLatin1Char('/') + alsText(bild.datei));
        // The size is checked first, cheaply; then the whole picture must decode.
        const QSize groesse = leser.size();
        // An unreadable or missing file gives no valid size, so it fails at the size test and is
        // never decoded.
        if (groesse != QSize(bild.breite, bild.hoehe) || leser.read().isNull())
            fehlend.push_back(bild.datei);
    }
    return fehlend;
}

void PruefeSpielbilder()
{
    const std::vector<std::string_view> fehlend = FehlendeSpielbilder(programFolder());
    if (fehlend.empty())
        return;
    QString liste;
    // Each failed name goes on its own indented line below the box's first sentence.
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
    if (!baum.loadFromFile(pfad)) {
        // The tree's file error is converted with fromAnsi before it goes into the message.
        messageBox(QStringLiteral("Klangset-Fehler"),
                   QStringLiteral("Das Klangset \"%1\" kann nicht geladen werden: %2").arg(pfad, fromAnsi(baum.lastFileError())),
                   MsgIcon::Error);
        return false;
    }
    // Only an exact match with SoundSetVersion passes. On a mismatch the tree stays loaded, even
    // though the function returns false.
    if (baum.getProp(baum.Root(), "KlangsetInfo.version") != SoundSetVersion) {
        messageBox(QStringLiteral("Klangset-Fehler"),
                   QStringLiteral("Das ausgewählte Klangset ist nicht kompatibel mit dieser Version von Lunara Kreis!"),
                   MsgIcon::Error);
        return false;
    }
    return true;
}

} // namespace vk
