// Writes our default sound set beside the game: the sound-set file with all twelve sounds and
// the same sounds as loose wave files, for players who choose their own sounds.
//   make_sounds <output folder>
#include "components/xml.h"
#include "platform/safesave.h"
#include "rules/soundids.h"
#include "tools/soundsynth.h"

#include <QDir>
#include <cstdio>

namespace {

bool writeFile(const QString& path, const std::string& bytes)
{
    // Reports the failure itself, so main only has to return 1.
    if (!vk::saveFileSafely(path, bytes)) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The loose wave files go into a "Klaenge" subfolder; mkpath below creates it along with the
    // output folder.
    const QString looseFolder = out.filePath("Klaenge");
    if (!QDir().mkpath(looseFolder)) {
        std::fprintf(stderr, "make_sounds: cannot create %s\n", qPrintable(looseFolder));
        return 1;
    }

    vk::TXML set;
    vk::TXMLNode* root = set.createRoot("xml");
    set.addElement(root, vk::SoundSetInfoElement);
    set.setProp(root, std::string(vk::SoundSetInfoElement) + ".version", vk::SoundSetVersion);
    // SoundSetWriteOrder fixes both the order of the loose files and the order of the elements in
    // the set. Each sound's wave bytes go both to its loose file and into the property
    // "<element>.<data property>".
    for (int id : vk::SoundSetWriteOrder) {
        const std::string wave = vk::sounds::waveFile(id);
        // The first failed write stops the run with 1 and leaves the files already written behind;
        // the set file is saved only after every loose file succeeds.
        if (!writeFile(QDir(looseFolder).filePath(QString::fromLatin1(vk::sounds::looseFileName(id))), wave))
            return 1;
        const std::string_view element = vk::soundInfo(id).element;
        set.addElement(root, element);
        set.setBinaryProp(root, std::string(element) + "." + std::string(vk::SoundSetDataProperty),
                          vk::MemoryStream(wave));
    }
    const QString setPath = out.filePath(QString::fromLatin1(vk::DefaultSoundSetName));
    if (!set.saveToFile(setPath)) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", qPrintable(setPath));
        return 1;
    }
    return 0;
}
