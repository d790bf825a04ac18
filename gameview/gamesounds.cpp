#include "gamesounds.h"

#include "components/xml.h"
#include "platform/applicationtitle.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>

namespace vk {

namespace {

// The plain box: application title, OK button.
void showPlainBox(const QString& text)
{
    messageBox(applicationTitle(), text);
}

} // namespace

TSoundClass::~TSoundClass()
{
    // Unlike a closed window's media players, ours leave no temporary files behind; the
    // private folder goes with tempFolder_.
    releasePlayers(false);
    deleteTempFiles();
}

QString TSoundClass::nextTempFileName(std::int32_t id)
{
    QString name = QStringLiteral("lunara_kreis_temp_sound_%1_%2.wav").arg(id).arg(TempSerial);
    ++TempSerial;
    return name;
}

QString TSoundClass::TempFolder() const
{
    return tempFolder_ ? tempFolder_->path() : QString();
}

void TSoundClass::reportLoadFailure(const QString& text)
{
    if (loadFailuresShown_.contains(text))
        return;
    loadFailuresShown_.append(text);
    showPlainBox(text);
}

void TSoundClass::newSoundObject(std::int32_t id, const MemoryStream& data, const QString& sourceFile)
{
    try {
        const QString name = nextTempFileName(id);
        if (!tempFolder_)
            tempFolder_ = std::make_unique<PrivateFolder>(QString::fromLatin1(TempFolderPrefix), TempBase);
        QString path;
        const SaveResult written = tempFolder_->writeNewFile(name, data.bytes(), path);
        if (!written) {
            // The same folder fails for every sound alike: one box per load says why.
            if (!tempFailureReported_) {
                tempFailureReported_ = true;
                const QString where = tempFolder_->path().isEmpty()
                                          ? QStringLiteral("Der Ordner für die temporären Klangdateien kann in \"%1\" nicht angelegt werden: ")
                                                .arg(TempBase.isEmpty() ? PrivateFolder::defaultBase() : TempBase)
                                          : QStringLiteral("Die temporäre Klangdatei \"%1\" kann nicht geschrieben werden: ").arg(path);
                showPlainBox(QStringLiteral("Fehler bei newSoundObject: ") + where + written.text());
            }
            return;
        }
        TempFiles.push_back(path);
        auto player = std::make_unique<WavePlayer>();
        // A player that cannot be opened is not kept: the sound stays silent instead of
        // reporting an error at every play.
        player->open(path);
        Instances.push_back(TSoundInstance{std::move(player), id, 0});
    } catch (const std::exception& e) {
        // A sound of the user's own names its file: the decoder's reason alone would not say which.
        const QString from = sourceFile.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Der Klang aus \"%1\" kann nicht geladen werden: ").arg(sourceFile);
        reportLoadFailure(QStringLiteral("Fehler bei newSoundObject: ") + from + errorText(e));
    }
}

void TSoundClass::LoadSoundFile(std::int32_t id, const QString& fileName)
{
    std::string bytes;
    try {
        bytes = readWholeFile(fileName);
    } catch (const std::exception& e) {
        reportLoadFailure(QStringLiteral("Fehler bei newSoundObject: ") + errorText(e));
        return;
    }
    newSoundObject(id, MemoryStream(std::move(bytes)), fileName);
}

void TSoundClass::LoadSoundSet(bool fromSet, const TXML& tree, bool soundOn)
{
    soundsExit();
    tempFailureReported_ = false;
    loadFailuresShown_.clear();
    SoundOn = soundOn;
    for (int id : SoundLoadOrder) {
        const SoundInfo& sound = soundInfo(id);
        if (fromSet) {
            std::unique_ptr<MemoryStream> data = tree.getBinaryProp(
                tree.Root(), std::string(sound.element) + "." + std::string(SoundSetDataProperty));
            for (int n = 0; n < sound.players; ++n) {
                if (data) {
                    newSoundObject(id, *data);
                } else {
                    // The player's file name is made before its data turn out to be missing, so
                    // the serial is used up as for any other failed sound.
                    nextTempFileName(id);
                    reportLoadFailure(QStringLiteral("Fehler bei newSoundObject: Im Klangset fehlt der Klang \"%1\".")
                                          .arg(fromAnsi(sound.element)));
                }
            }
        } else {
            for (int n = 0; n < sound.players; ++n)
                LoadSoundFile(id, OwnFiles[std::size_t(sound.slot)]);
        }
    }
}

void TSoundClass::einenSoundAbspielen(std::int32_t id)
{
    if (!SoundOn)
        return;
    TSoundInstance* chosen = nullptr;
    for (TSoundInstance& instance : Instances)
        if (instance.SoundId == id && (!chosen || instance.LastUse < chosen->LastUse))
            chosen = &instance;
    if (!chosen)
        return;
    try {
        chosen->Player->play(); // rewinds; a voice still sounding is cut off
    } catch (const std::exception& e) {
        messageBox(QStringLiteral("Fehler"), QStringLiteral("Fehler in einenSoundAbspielen: ") + errorText(e),
                   MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    chosen->LastUse = PlayCount;
    ++PlayCount;
}

void TSoundClass::soundsExit()
{
    try {
        releasePlayers(true);
        deleteTempFiles();
    } catch (const std::exception& e) {
        showPlainBox(QStringLiteral("Fehler bei soundsExit: ") + errorText(e));
    }
}

void TSoundClass::releasePlayers(bool report)
{
    for (TSoundInstance& instance : Instances) {
        try {
            instance.Player->stop();
            instance.Player->close();
            instance.Player.reset();
        } catch (const std::exception& e) {
            if (report)
                showPlainBox(QStringLiteral("Fehler bei Freigabe: ") + errorText(e));
        }
    }
    Instances.clear();
}

void TSoundClass::deleteTempFiles()
{
    for (const QString& path : TempFiles)
        if (tempFolder_)
            tempFolder_->removeFile(path); // a file that cannot be deleted is left without a report
    TempFiles.clear();
}

} // namespace vk
