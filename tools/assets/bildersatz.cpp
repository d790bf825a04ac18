/*
 * Pairs every picture of the catalogue with the function that paints it, and writes all assets
 * into one folder. paintJobs builds that list once by looking up each catalogue file name in a
 * table of painters, and bildAuftraege keeps it for the life of the program. animationsContainer
 * packs the tile pictures and their flip frames into one container blob. schreibeAlles writes that
 * container first, then each catalogue picture as a PNG, painting each one only when it is written
 * and stopping at the first failure, whose path it reports through fehler.
 */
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

#include <map>
#include <stdexcept>
#include <string>

namespace vk::assets {

namespace {

// Throws std::logic_error when the painter table and the catalogue disagree, so a picture added to
// one but not the other stops the tool before anything is written.
std::vector<BildAuftrag> paintJobs()
{
    using Z = KnopfZustand;
    namespace b = pictures;
    const QColor drehen(214, 58, 28), vokal(36, 96, 200), loesen(34, 150, 60);
    const QString drehenText = QStringLiteral("Drehen"), vokalText = QStringLiteral("Vokal kaufen"),
                  loesenText = QStringLiteral("L\u00F6sen");
    // Returns a painter rather than an image: the closure captures text, colour and state by
    // value, and the button is painted anew each time the painter runs.
    auto knopf = [](QString text, QColor farbe, Z zustand) {
        return [=] { return aktionsKnopf(text, farbe, zustand); };
    };
    // Wraps a plain painter so that each grey variant is made from a freshly painted colour image.
    auto grau = [](QImage (*malen)()) { return [malen] { return alsGrau(malen()); }; };
    // The painter of each file; which files there are, and their order, is the catalogue's.
    const std::map<std::string_view, std::function<QImage()>> painters = {
        {b::stoneTexture.file, &assets::steintextur},
        {b::darkStoneTexture.file, &assets::steindunkel},
        {b::sandstoneTexture.file, &assets::textur2},
        {b::panelTexture.file, &assets::paneltextur},
        {b::wheel.file, &assets::rad},
        {b::sliderTrack.file, &assets::reglerSchiene},
        {b::sliderKnob.file, &assets::reglerKnopf},
        {b::spinUp.file, knopf(drehenText, drehen, Z::Oben)},
        {b::spinDown.file, knopf(drehenText, drehen, Z::Unten)},
        {b::spinInactive.file, knopf(drehenText, drehen, Z::Inaktiv)},
        {b::vowelUp.file, knopf(vokalText, vokal, Z::Oben)},
        {b::vowelDown.file, knopf(vokalText, vokal, Z::Unten)},
        {b::vowelInactive.file, knopf(vokalText, vokal, Z::Inaktiv)},
        {b::solveUp.file, knopf(loesenText, loesen, Z::Oben)},
        {b::solveDown.file, knopf(loesenText, loesen, Z::Unten)},
        {b::solveInactive.file, knopf(loesenText, loesen, Z::Inaktiv)},
        {b::largeDigits.file, [] { return ziffernStreifen(b::largeDigits.width, b::largeDigits.height, QColor(255, 64, 32)); }},
        {b::smallDigits.file, [] { return ziffernStreifen(b::smallDigits.width, b::smallDigits.height, QColor(255, 176, 24)); }},
        {b::iconNewGame.file, &assets::symbolNeuesSpiel},
        {b::iconNewGameGrey.file, grau(&assets::symbolNeuesSpiel)},
        {b::iconPause.file, &assets::symbolPause},
        {b::iconPauseGrey.file, grau(&assets::symbolPause)},
        {b::iconHighscore.file, &assets::symbolHighscore},
        {b::iconHighscoreGrey.file, grau(&assets::symbolHighscore)},
        {b::iconEditor.file, &assets::symbolEditor},
        {b::iconEditorGrey.file, grau(&assets::symbolEditor)},
        {b::iconOptions.file, &assets::symbolOptionen},
        {b::iconOptionsGrey.file, grau(&assets::symbolOptionen)},
        {b::iconHelp.file, &assets::symbolHilfe},
        {b::iconHelpGrey.file, grau(&assets::symbolHilfe)},
        {b::iconMinimise.file, &assets::symbolMinimieren},
        {b::iconMinimiseGrey.file, grau(&assets::symbolMinimieren)},
        {b::iconQuit.file, &assets::symbolBeenden},
        {b::iconQuitGrey.file, grau(&assets::symbolBeenden)},
        {b::iconLoadFile.file, &assets::symbolDateiLaden},
        {b::iconLoadFileGrey.file, grau(&assets::symbolDateiLaden)},
        {b::iconSaveFile.file, &assets::symbolDateiSichern},
        {b::iconSaveFileGrey.file, grau(&assets::symbolDateiSichern)},
        {b::iconNewPuzzle.file, &assets::symbolNeuesRaetsel},
        {b::iconNewPuzzleGrey.file, grau(&assets::symbolNeuesRaetsel)},
        {b::iconOverview.file, &assets::symbolUebersicht},
        {b::iconOverviewGrey.file, grau(&assets::symbolUebersicht)},
        {b::iconStatistics.file, &assets::symbolStatistik},
        {b::iconStatisticsGrey.file, grau(&assets::symbolStatistik)},
        {b::iconFindNext.file, &assets::symbolWeiterSuchen},
        {b::iconFindNextGrey.file, grau(&assets::symbolWeiterSuchen)},
        {b::iconRefresh.file, &assets::symbolAktualisieren},
        {b::iconRefreshGrey.file, grau(&assets::symbolAktualisieren)},
        {b::iconClose.file, &assets::symbolSchliessen},
        {b::iconCloseGrey.file, grau(&assets::symbolSchliessen)},
        {b::splash.file, &assets::splash},
        {b::logo.file, &assets::logo},
        {b::computerMark.file, &assets::computerMarke},
        {b::advert1.file, [] { return werbung(1); }},
        {b::advert2.file, [] { return werbung(2); }},
        {b::advert3.file, [] { return werbung(3); }},
        {b::advert4.file, [] { return werbung(4); }},
        {b::newFolderGlyph.file, &assets::ordnerbild},
        {b::clouds.file, &assets::wolken},
    };
    // Checked before the lookups below. A std::map keeps only the first of two equal keys, so a
    // file listed twice shrinks the map, and an extra painter enlarges it; either way the sizes
    // differ.
    if (painters.size() != pictures::all.size())
        throw std::logic_error("make_assets: a painter belongs to no picture of the catalogue");
    std::vector<BildAuftrag> auftraege;
    // Jobs follow the catalogue's order, not the map's sorted key order.
    for (const pictures::Picture& bild : pictures::all) {
        const auto painter = painters.find(bild.file);
        if (painter == painters.end())
            throw std::logic_error("make_assets: no painter for " + std::string(bild.file));
        auftraege.push_back({bild, painter->second});
    }
    return auftraege;
}

} // namespace

const std::vector<BildAuftrag>& bildAuftraege()
{
    // Built on the first call only; the language runs this initialisation once even with
    // concurrent callers, and if paintJobs throws, the next call tries again.
    static const std::vector<BildAuftrag> auftraege = paintJobs();
    return auftraege;
}

// Entries go in a fixed order: grey tile, yellow tile, then for each tile character its frames
// numbered 1 to flipFrames; with k characters and f frames that is 2 + k·f pictures.
QByteArray animationsContainer()
{
    ContainerSchreiber container;
    container.fuegeHinzu(pictures::greyTile, kachelGrau());
    container.fuegeHinzu(pictures::yellowTile, kachelGelb());
    for (char zeichen : pictures::tileCharacters)
        for (int n = 1; n <= pictures::flipFrames; ++n)
            container.fuegeHinzu(pictures::flipFrameName(zeichen, n), umdrehBild(zeichen, n));
    return container.bytes();
}

namespace {

// The parent directory is created first. On failure fehler receives the directory path if it could
// not be made, or the file path if saving failed; on success fehler is left untouched.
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
    // Each byte of the relative name becomes one Latin-1 character, and QDir joins the result
    // under ordner.
    return QDir(ordner).filePath(QString::fromLatin1(relativ.data(), static_cast<qsizetype>(relativ.size())));
}

} // namespace

// Files written before a failure stay on disk; fehler names the path that failed.
bool schreibeAlles(const QString& ordner, QString& fehler)
{
    if (!schreibeDatei(pfadIn(ordner, pictures::tileContainerFile), animationsContainer(), fehler))
        return false;
    for (const BildAuftrag& auftrag : bildAuftraege())
        if (!schreibeDatei(pfadIn(ordner, auftrag.bild.file), alsPng(auftrag.malen()), fehler))
            return false;
    return true;
}

} // namespace vk::assets
