#include "tools/assets/bildersatz.h"

#include "tools/assets/containerschreiber.h"
#include "tools/assets/kacheln.h"
#include "tools/assets/knoepfe.h"
#include "tools/assets/malen.h"
#include "tools/assets/plakate.h"
#include "tools/assets/rad.h"
#include "tools/assets/symbole.h"
#include "tools/assets/texturen.h"
#include "platform/safesave.h"

#include <QDir>
#include <QFileInfo>

namespace vk::assets {

const std::vector<BildAuftrag>& bildAuftraege()
{
    using Z = KnopfZustand;
    namespace b = bilder;
    const QColor drehen(214, 58, 28), vokal(36, 96, 200), loesen(34, 150, 60);
    const QString drehenText = QStringLiteral("Drehen"), vokalText = QStringLiteral("Vokal kaufen"),
                  loesenText = QStringLiteral("L\u00F6sen");
    auto knopf = [](QString text, QColor farbe, Z zustand) {
        return [=] { return aktionsKnopf(text, farbe, zustand); };
    };
    auto grau = [](QImage (*malen)()) { return [malen] { return alsGrau(malen()); }; };
    static const std::vector<BildAuftrag> auftraege = {
        {b::steintextur, &assets::steintextur},
        {b::steindunkel, &assets::steindunkel},
        {b::textur2, &assets::textur2},
        {b::paneltextur, &assets::paneltextur},
        {b::rad, &assets::rad},
        {b::reglerSchiene, &assets::reglerSchiene},
        {b::reglerKnopf, &assets::reglerKnopf},
        {b::drehenOben, knopf(drehenText, drehen, Z::Oben)},
        {b::drehenUnten, knopf(drehenText, drehen, Z::Unten)},
        {b::drehenInaktiv, knopf(drehenText, drehen, Z::Inaktiv)},
        {b::vokalOben, knopf(vokalText, vokal, Z::Oben)},
        {b::vokalUnten, knopf(vokalText, vokal, Z::Unten)},
        {b::vokalInaktiv, knopf(vokalText, vokal, Z::Inaktiv)},
        {b::loesenOben, knopf(loesenText, loesen, Z::Oben)},
        {b::loesenUnten, knopf(loesenText, loesen, Z::Unten)},
        {b::loesenInaktiv, knopf(loesenText, loesen, Z::Inaktiv)},
        {b::ziffernGross, [] { return ziffernStreifen(b::ziffernGross.breite, b::ziffernGross.hoehe, QColor(255, 64, 32)); }},
        {b::ziffernKlein, [] { return ziffernStreifen(b::ziffernKlein.breite, b::ziffernKlein.hoehe, QColor(255, 176, 24)); }},
        {b::symbolNeuesSpiel, &assets::symbolNeuesSpiel},
        {b::symbolNeuesSpielGrau, grau(&assets::symbolNeuesSpiel)},
        {b::symbolPause, &assets::symbolPause},
        {b::symbolPauseGrau, grau(&assets::symbolPause)},
        {b::symbolHighscore, &assets::symbolHighscore},
        {b::symbolHighscoreGrau, grau(&assets::symbolHighscore)},
        {b::symbolEditor, &assets::symbolEditor},
        {b::symbolEditorGrau, grau(&assets::symbolEditor)},
        {b::symbolOptionen, &assets::symbolOptionen},
        {b::symbolOptionenGrau, grau(&assets::symbolOptionen)},
        {b::symbolHilfe, &assets::symbolHilfe},
        {b::symbolHilfeGrau, grau(&assets::symbolHilfe)},
        {b::symbolMinimieren, &assets::symbolMinimieren},
        {b::symbolMinimierenGrau, grau(&assets::symbolMinimieren)},
        {b::symbolBeenden, &assets::symbolBeenden},
        {b::symbolBeendenGrau, grau(&assets::symbolBeenden)},
        {b::symbolDateiLaden, &assets::symbolDateiLaden},
        {b::symbolDateiLadenGrau, grau(&assets::symbolDateiLaden)},
        {b::symbolDateiSichern, &assets::symbolDateiSichern},
        {b::symbolDateiSichernGrau, grau(&assets::symbolDateiSichern)},
        {b::symbolNeuesRaetsel, &assets::symbolNeuesRaetsel},
        {b::symbolNeuesRaetselGrau, grau(&assets::symbolNeuesRaetsel)},
        {b::symbolUebersicht, &assets::symbolUebersicht},
        {b::symbolUebersichtGrau, grau(&assets::symbolUebersicht)},
        {b::symbolStatistik, &assets::symbolStatistik},
        {b::symbolStatistikGrau, grau(&assets::symbolStatistik)},
        {b::symbolWeiterSuchen, &assets::symbolWeiterSuchen},
        {b::symbolWeiterSuchenGrau, grau(&assets::symbolWeiterSuchen)},
        {b::symbolAktualisieren, &assets::symbolAktualisieren},
        {b::symbolAktualisierenGrau, grau(&assets::symbolAktualisieren)},
        {b::symbolSchliessen, &assets::symbolSchliessen},
        {b::symbolSchliessenGrau, grau(&assets::symbolSchliessen)},
        {b::splash, &assets::splash},
        {b::logo, &assets::logo},
        {b::computer, &assets::computerMarke},
        {b::werbung1, [] { return werbung(1); }},
        {b::werbung2, [] { return werbung(2); }},
        {b::werbung3, [] { return werbung(3); }},
        {b::werbung4, [] { return werbung(4); }},
        {b::ordnerbild, &assets::ordnerbild},
        {b::wolken, &assets::wolken},
    };
    return auftraege;
}

QByteArray animationsContainer()
{
    ContainerSchreiber container;
    container.fuegeHinzu(bilder::kachelGrau, kachelGrau());
    container.fuegeHinzu(bilder::kachelGelb, kachelGelb());
    for (char zeichen : bilder::kachelZeichen)
        for (int n = 1; n <= bilder::umdrehBilder; ++n)
            container.fuegeHinzu(bilder::animationsName(zeichen, n), umdrehBild(zeichen, n));
    return container.bytes();
}

namespace {

bool schreibeDatei(const QString& pfad, const QByteArray& bytes, QString& fehler)
{
    if (!QDir().mkpath(QFileInfo(pfad).absolutePath())) {
        fehler = QFileInfo(pfad).absolutePath();
        return false;
    }
    if (!saveFileSafely(pfad, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        fehler = pfad;
        return false;
    }
    return true;
}

QString pfadIn(const QString& ordner, std::string_view relativ)
{
    return QDir(ordner).filePath(QString::fromLatin1(relativ.data(), static_cast<qsizetype>(relativ.size())));
}

} // namespace

bool schreibeAlles(const QString& ordner, QString& fehler)
{
    if (!schreibeDatei(pfadIn(ordner, bilder::animationsDatei), animationsContainer(), fehler))
        return false;
    for (const BildAuftrag& auftrag : bildAuftraege())
        if (!schreibeDatei(pfadIn(ordner, auftrag.bild.datei), alsPng(auftrag.malen()), fehler))
            return false;
    return true;
}

} // namespace vk::assets
