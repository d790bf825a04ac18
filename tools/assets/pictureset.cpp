/*
 * Pairs every loose picture file of the catalogue with the function that paints it, builds the
 * letter-tile container, and writes both to disk. paintJobs() walks pictures::all and looks each
 * file up in a name-to-painter map, so the catalogue alone decides which files exist and in what
 * order. pictureJobs() caches that list for the rest of the run. Painters are kept as closures and
 * run only when writeAll() calls paint(), one picture at a time, and each result is encoded as
 * PNG. writeAll() writes the container first, then the pictures, and stops at the first file it
 * cannot write, leaving earlier files on disk.
 */
#include "tools/assets/pictureset.h"

#include "tools/assets/containerwriter.h"
#include "tools/assets/tiles.h"
#include "tools/assets/buttons.h"
#include "tools/assets/painting.h"
#include "tools/assets/posters.h"
#include "tools/assets/wheel.h"
#include "tools/assets/icons.h"
#include "tools/assets/textures.h"
#include "platform/safesave.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <stdexcept>
#include <string>

namespace vk::assets {

namespace {

std::vector<PictureJob> paintJobs()
{
    using Z = ButtonState;
    namespace b = pictures;
    const QColor spin(214, 58, 28), vowel(36, 96, 200), solve(34, 150, 60);
    const QString spinText = QStringLiteral("Drehen"), vowelText = QStringLiteral("Vokal kaufen"),
                  solveText = QStringLiteral("L\u00F6sen");
    // Returns a closure rather than an image. Text, colour and state are captured by value, so
    // actionButton runs only when the job is painted, and the captured values outlive this
    // function.
    auto button = [](QString text, QColor colour, Z state) {
        return [=] { return actionButton(text, colour, state); };
    };
    // Wraps a plain painter so that the icon is painted afresh and then passed through asGrey.
    // Each grey entry therefore repeats the whole painting of its coloured icon instead of reusing
    // a finished image.
    auto grey = [](QImage (*paint)()) { return [paint] { return asGrey(paint()); }; };
    // The painter of each file; which files there are, and their order, is the catalogue's.
    const std::map<std::string_view, std::function<QImage()>> painters = {
        {b::stoneTexture.file, &assets::steintextur},
        {b::darkStoneTexture.file, &assets::steindunkel},
        {b::sandstoneTexture.file, &assets::textur2},
        {b::panelTexture.file, &assets::paneltextur},
        {b::wheel.file, &assets::wheelImage},
        {b::sliderTrack.file, &assets::sliderRail},
        {b::sliderKnob.file, &assets::sliderKnob},
        {b::spinUp.file, button(spinText, spin, Z::Up)},
        {b::spinDown.file, button(spinText, spin, Z::Down)},
        {b::spinInactive.file, button(spinText, spin, Z::Inactive)},
        {b::vowelUp.file, button(vowelText, vowel, Z::Up)},
        {b::vowelDown.file, button(vowelText, vowel, Z::Down)},
        {b::vowelInactive.file, button(vowelText, vowel, Z::Inactive)},
        {b::solveUp.file, button(solveText, solve, Z::Up)},
        {b::solveDown.file, button(solveText, solve, Z::Down)},
        {b::solveInactive.file, button(solveText, solve, Z::Inactive)},
        {b::largeDigits.file, [] { return digitsStrip(b::largeDigits.width, b::largeDigits.height, QColor(255, 64, 32)); }},
        {b::smallDigits.file, [] { return digitsStrip(b::smallDigits.width, b::smallDigits.height, QColor(255, 176, 24)); }},
        {b::iconNewGame.file, &assets::symbolNewGame},
        {b::iconNewGameGrey.file, grey(&assets::symbolNewGame)},
        {b::iconPause.file, &assets::symbolPause},
        {b::iconPauseGrey.file, grey(&assets::symbolPause)},
        {b::iconHighscore.file, &assets::symbolHighscore},
        {b::iconHighscoreGrey.file, grey(&assets::symbolHighscore)},
        {b::iconEditor.file, &assets::symbolEditor},
        {b::iconEditorGrey.file, grey(&assets::symbolEditor)},
        {b::iconOptions.file, &assets::symbolOptions},
        {b::iconOptionsGrey.file, grey(&assets::symbolOptions)},
        {b::iconHelp.file, &assets::symbolHelp},
        {b::iconHelpGrey.file, grey(&assets::symbolHelp)},
        {b::iconMinimise.file, &assets::symbolMinimise},
        {b::iconMinimiseGrey.file, grey(&assets::symbolMinimise)},
        {b::iconQuit.file, &assets::symbolQuit},
        {b::iconQuitGrey.file, grey(&assets::symbolQuit)},
        {b::iconLoadFile.file, &assets::symbolFileLoad},
        {b::iconLoadFileGrey.file, grey(&assets::symbolFileLoad)},
        {b::iconSaveFile.file, &assets::symbolFileSave},
        {b::iconSaveFileGrey.file, grey(&assets::symbolFileSave)},
        {b::iconNewPuzzle.file, &assets::symbolNewPuzzle},
        {b::iconNewPuzzleGrey.file, grey(&assets::symbolNewPuzzle)},
        {b::iconOverview.file, &assets::symbolOverview},
        {b::iconOverviewGrey.file, grey(&assets::symbolOverview)},
        {b::iconStatistics.file, &assets::symbolStatistics},
        {b::iconStatisticsGrey.file, grey(&assets::symbolStatistics)},
        {b::iconFindNext.file, &assets::symbolNextSearch},
        {b::iconFindNextGrey.file, grey(&assets::symbolNextSearch)},
        {b::iconRefresh.file, &assets::symbolRefresh},
        {b::iconRefreshGrey.file, grey(&assets::symbolRefresh)},
        {b::iconClose.file, &assets::symbolClose},
        {b::iconCloseGrey.file, grey(&assets::symbolClose)},
        {b::splash.file, &assets::splash},
        {b::logo.file, &assets::logo},
        {b::computerMark.file, &assets::computerMark},
        {b::advert1.file, [] { return advert(1); }},
        {b::advert2.file, [] { return advert(2); }},
        {b::advert3.file, [] { return advert(3); }},
        {b::advert4.file, [] { return advert(4); }},
        {b::newFolderGlyph.file, &assets::folderPicture},
        {b::clouds.file, &assets::wolken},
    };
    // Counts are compared before any lookup. If the catalogue names each file once, equal counts
    // plus a successful lookup for every catalogue file below mean no painter is left over. A
    // count mismatch throws here, before the loop could name a file.
    if (painters.size() != pictures::all.size())
        throw std::logic_error("make_assets: a painter belongs to no picture of the catalogue");
    std::vector<PictureJob> jobs;
    // Iterating the catalogue rather than the map keeps the jobs in pictures::all order. The map
    // itself is sorted by file name, and that order plays no part.
    for (const pictures::Picture& picture : pictures::all) {
        const auto painter = painters.find(picture.file);
        if (painter == painters.end())
            throw std::logic_error("make_assets: no painter for " + std::string(picture.file));
        jobs.push_back({picture, painter->second});
    }
    return jobs;
}

} // namespace

const std::vector<PictureJob>& pictureJobs()
{
    // A function-local static is initialised on the first call only, and the language guarantees
    // this happens once even with several threads. If paintJobs() throws, nothing is stored and
    // the next call tries again.
    static const std::vector<PictureJob> jobs = paintJobs();
    return jobs;
}

QByteArray animationsContainer()
{
    ContainerWriter container;
    // The two plain tiles go in before any flip frame. The frames then follow character by
    // character, numbered 1 to flipFrames. With two characters and three frames, the order is
    // grey, yellow, first character 1–3, then second character 1–3.
    container.add(pictures::greyTile, tileGrey());
    container.add(pictures::yellowTile, tileYellow());
    for (char character : pictures::tileCharacters)
        for (int n = 1; n <= pictures::flipFrames; ++n)
            container.add(pictures::flipFrameName(character, n), umdrehBild(character, n));
    return container.bytes();
}

namespace {

bool writeFile(const QString& location, const QByteArray& bytes, QString& failure)
{
    // mkpath also succeeds when the folder already exists. Only a folder that cannot be created
    // ends up here, and failure then names the folder, not the file.
    if (!QDir().mkpath(QFileInfo(location).absolutePath())) {
        failure = QFileInfo(location).absolutePath();
        return false;
    }
    // The bytes are passed as a view with an explicit length, so data containing zero bytes, as
    // PNG data does, is handed over whole.
    if (!saveFileSafely(location, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        failure = location;
        return false;
    }
    return true;
}

QString pathIn(const QString& folder, std::string_view relative)
{
    // The relative name is read as Latin-1, one byte per character, and QDir joins it under folder
    // with the separator.
    return QDir(folder).filePath(QString::fromLatin1(relative.data(), static_cast<qsizetype>(relative.size())));
}

} // namespace

bool writeAll(const QString& folder, QString& failure)
{
    // The container is written before any loose picture. If it fails, nothing else is painted or
    // written.
    if (!writeFile(pathIn(folder, pictures::tileContainerFile), animationsContainer(), failure))
        return false;
    // Each picture is painted just before it is written, so only one painted image exists at a
    // time. The first failure returns at once, with failure already set by writeFile.
    for (const PictureJob& job : pictureJobs())
        if (!writeFile(pathIn(folder, job.picture.file), asPng(job.paint()), failure))
            return false;
    return true;
}

} // namespace vk::assets
