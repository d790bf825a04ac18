/*
 * Checks the files the game reads at start: the pictures that the wheel, buttons and digit
 * displays need, and the chosen sound set. MissingGamePictures reads each listed picture below a
 * given folder and names every file whose read size differs from the expected size.
 * CheckGamePictures runs it on programFolder and lists the results in one error box.
 * LoadSoundSetWithCheck reads the file with a size limit, parses it into the tree and compares the
 * version property, reporting the first step that fails in its own box.
 */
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

// The pictures checked; any other picture is not looked at here.
constexpr std::array ImportantPictures{
    pictures::wheel,           pictures::sliderTrack, pictures::sliderKnob, pictures::spinUp,  pictures::spinDown,
    pictures::spinInactive, pictures::vowelUp,     pictures::vowelDown,  pictures::vowelInactive, pictures::solveUp,
    pictures::solveDown,   pictures::solveInactive, pictures::largeDigits, pictures::smallDigits,
};

QString asText(std::string_view utf8)
{
    // Picture file names are UTF-8 text.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

std::vector<std::string_view> MissingGamePictures(const QString& programDir)
{
    std::vector<std::string_view> missing;
    for (const pictures::Picture& picture : ImportantPictures) {
        // Read as the game reads it: a FIFO or an oversized file in its place counts as missing.
        const QImage read = readPictureFile(programDir + QLatin1Char('/') + asText(picture.file));
        // A failed read gives an image without pixels whose size cannot match, so a missing file
        // and wrong dimensions are reported alike.
        if (read.size() != QSize(picture.width, picture.height))
            missing.push_back(picture.file);
    }
    return missing;
}

void CheckGamePictures()
{
    const std::vector<std::string_view> missing = MissingGamePictures(programFolder());
    if (missing.empty())
        return;
    QString nameList;
    // Each file goes on its own indented line of the box.
    for (std::string_view file : missing)
        nameList += QStringLiteral("\r\n    ") + asText(file);
    messageBox(QStringLiteral("Unvollständige Installation"),
               QStringLiteral("Diese Bilder fehlen oder sind beschädigt:%1\r\n\r\n"
                              "Die Installation von Lunara Kreis ist unvollständig; Glücksrad, Knöpfe oder "
                              "Ziffernanzeigen bleiben deshalb leer. Bitte installieren Sie das Spiel neu.")
                   .arg(nameList),
               MsgIcon::Error);
}

bool LoadSoundSetWithCheck(TXML& tree, const QString& location)
{
    // The box of a failed load, "Fehler beim Laden des Klangsets: %s/%s": the kind of failure,
    // then what happened to which file.
    const auto reportLoadError = [&](const char* kind, const QString& detail) {
        messageBox(QStringLiteral("Klangset-Fehler"),
                   QStringLiteral("Fehler beim Laden des Klangsets: %1/%2").arg(QString::fromLatin1(kind), detail),
                   MsgIcon::Error);
    };
    // Files larger than TXML::maxFileSize fail here and are never parsed.
    const ReadResult read = readFileLimited(location, TXML::maxFileSize);
    if (!read) {
        tree.loadFromBytes({}); // a failed load leaves the store empty
        // The error object is built only for its class name, which becomes the kind before the
        // slash.
        reportLoadError(FileError("").className(),
                        QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(location, read.text()));
        return false;
    }
    // A parse failure reports the file as damaged or not a sound set.
    if (!tree.loadFromBytes(read.bytes)) {
        reportLoadError(ReadError("").className(),
                        QStringLiteral("Die Datei \"%1\" ist beschädigt oder keine Klangset-Datei.").arg(location));
        return false;
    }
    // Here the tree is already loaded, yet a version mismatch still returns false, with its own
    // box and no kind prefix.
    if (tree.getProp(tree.Root(), "KlangsetInfo.version") != SoundSetVersion) {
        messageBox(QStringLiteral("Klangset-Fehler"),
                   QStringLiteral("Das ausgewählte Klangset ist nicht kompatibel mit dieser Version von Lunara Kreis!"),
                   MsgIcon::Error);
        return false;
    }
    return true;
}

} // namespace vk
