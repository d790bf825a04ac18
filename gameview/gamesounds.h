#pragma once
// The sound player of the game: the twelve sounds (rules/soundids.h), loaded at the start of every
// game from a sound-set file or from the user's own wave files, and played by number. Each
// loaded sound is written to a temporary wave file in a folder of the process's own (made
// exclusively in the runtime or temporary folder, removed with the player) and gets its own
// hidden players, so that a play is only a rewind and a start that returns at once.
#include "rules/soundids.h"
#include "platform/audio.h"
#include "platform/privatefolder.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vk {

class TXML;
class MemoryStream;

struct TSoundInstance {
    std::unique_ptr<WavePlayer> Player;
    std::int32_t SoundId = 0;
    std::int64_t LastUse = 0; // PlayCount when last started; 0 for a player never started
};

class TSoundClass {
public:
    TSoundClass() = default;
    // Releases the players and deletes the temporary files of the last load and their folder.
    ~TSoundClass();
    TSoundClass(const TSoundClass&) = delete;
    TSoundClass& operator=(const TSoundClass&) = delete;

    // Loads all twelve sounds: from the tree of a sound-set file, or from OwnFiles.
    void LoadSoundSet(bool fromSet, const TXML& tree, bool soundOn);
    // One player for a sound from a wave file; a failure is reported in a box.
    void LoadSoundFile(std::int32_t id, const QString& fileName);
    // One player for a sound from its bytes (read from sourceFile, when one is named); a failure
    // is reported in a box. A temporary file that cannot be written (full or read-only folder)
    // is reported once per load, not for every sound, and leaves nothing behind.
    void newSoundObject(std::int32_t id, const MemoryStream& data, const QString& sourceFile = {});
    // Starts a sound and returns at once.
    void einenSoundAbspielen(std::int32_t id);
    // Releases every player and deletes the temporary files.
    void soundsExit();

    // Name (without folder) of the next temporary file, using up a serial.
    QString nextTempFileName(std::int32_t id);
    // The private folder of the temporary files; empty until the first file was written.
    QString TempFolder() const;

    // Where the private folder is made; empty: the runtime folder, else the temporary folder.
    QString TempBase;
    // The start of the private folder's name; the program start removes such folders of
    // processes that were killed.
    static constexpr const char* TempFolderPrefix = "wirbelrund-klaenge";

    std::int64_t PlayCount = 0;
    std::vector<QString> TempFiles;
    std::int32_t TempSerial = 0;
    std::vector<TSoundInstance> Instances;
    std::array<QString, SoundCount> OwnFiles; // by slot, see SoundTable
    bool SoundOn = false;

private:
    void releasePlayers(bool report);
    void deleteTempFiles();
    // A failure of the running load in the plain box; the same failure again (the next player
    // of a sound, another sound from the same bad file) is not shown a second time.
    void reportLoadFailure(const QString& text);

    std::unique_ptr<PrivateFolder> tempFolder_;
    bool tempFailureReported_ = false; // in this load
    QStringList loadFailuresShown_;    // in this load
};

} // namespace vk
