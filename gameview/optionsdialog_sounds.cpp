// The sound page of the options dialog: the rows of the twelve sounds, choosing files, and
// writing a sound-set file from the chosen wave files.
#include "gameview/optionsdialog.h"

#include "components/xml.h"
#include "gameview/openwavedialog.h"
#include "gameview/optionsdialog_build.h"
#include "gameview/messagewindow.h"
#include "platform/audio.h"
#include "platform/folders.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/safesave.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

#include <iterator>

namespace vk {

using namespace optionsBuild;

namespace {

// Vertical distance between sound rows; with RowHeight 22 it leaves 5 pixels between rows.
constexpr int LinesSpacing = 27;

// The rows of the sound page, top to bottom.
struct SoundLineTemplate {
    // The key that label(), soundLine() and the row handlers use to find a row.
    int soundId;
    const char* caption;
    std::string_view flag; // the setting: the sound's own file is used
    // Object names given to the row's four controls, so they can be found by name.
    const char* check;
    const char* edit;
    const char* choose;
    const char* show;
};

// The order of this table is the order of the rows on the page and in SoundLines; it has twelve
// entries, one per sound.
constexpr SoundLineTemplate Templates[] = {
    {SoundOpening, "Eröffnungsklang", "nimmEroeffnung", "ckEroeffnung", "edEroeffnung", "VKButton5", "plEroeffnung"},
    {SoundSpin, "Am Rad drehen", "nimmRad", "ckDrehen", "edDrehen", "VKButton10", "plDrehen"},
    {SoundLoseTurn, "Spieler kommt auf Aussetz.", "nimmAussetzen", "ckAussetzen", "edAussetzen", "VKButton14",
     "VKButton15"},
    {SoundBankrupt, "Spieler kommt auf Bankrott", "nimmBankrott", "ckBankrott", "edBankrott", "VKButton3",
     "plBankrott"},
    {SoundPresent, "Buchstabe vorhanden", "nimmVorhanden", "ckVorh", "edVorh", "VKButton8", "plVorh"},
    {SoundNotPresent, "Nicht vorhanden", "nimmNichtVorhanden", "ckNichtvorh", "edNichtvorh", "VKButton6",
     "plNichtvorh"},
    {SoundNomoreConsonants, "Keine weiteren Konsonant.", "nimmNomoreKonsonanten", "ckNomorekonsonanten",
     "edNomorekonsonanten", "VKButton16", "VKButton17"},
    {SoundWon, "Runde gewonnen", "nimmGewonnen", "ckGewonnen", "edGewonnen", "VKButton4", "plGewonnen"},
    {SoundApplauseLight, "Etwas Applaus", "nimmApplausLight", "ckApplausLight", "edApplausLight", "VKButton19",
     "plApplausLight"},
    {SoundStrongApplause, "Starker Applaus", "nimmStarkerApplaus", "ckStarkerapplaus", "edStarkerApplaus",
     "VKButton20", "VKButton22"},
    {SoundRegret, "Bedauern", "nimmBedauer", "ckBedauer", "edBedauer", "VKButton21", "plBedauer"},
    {SoundError, "Hinweis/Fehler", "nimmError", "ckError", "edError", "VKButton23", "VKButton24"},
};

// Used by both the open and the save dialog, so both list only files ending in .ks.
const QString SoundSetFilter = QStringLiteral("Klangset-Dateien (*.ks)");

// Runs a file dialog of ours (not the desktop's, so that it runs as every other modal dialog);
// the chosen path, or empty when cancelled.
QString chooseFile(QFileDialog& dialog, const QString& startPath)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(SoundSetFilter);
    const QFileInfo start(startPath);
    // The dialog starts in the folder of the current text's path; if that folder is missing, for
    // example C:/Klang/set.ks after Klang was deleted, it starts in the program folder instead.
    dialog.setDirectory(start.absolutePath().isEmpty() || !start.absoluteDir().exists() ? programFolder()
                                                                                        : start.absolutePath());
    // A cancelled dialog or an empty selection both yield an empty path, which every caller treats
    // as "do nothing".
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Caption of a sound for messages; an id not in the table gives an empty text.
QString label(int soundId)
{
    for (const SoundLineTemplate& v : Templates)
        if (v.soundId == soundId)
            return QString::fromUtf8(v.caption);
    return {};
}

} // namespace

QWidget* Tformoptio::BuildSounds()
{
    auto* page = new QWidget;
    ckPlaySounds = control<QCheckBox>(page, QStringLiteral("Soundeffekte abspielen"), 16, 10, 300);
    radioKlangset = control<QRadioButton>(page, QStringLiteral("Klangset verwenden"), 16, 38, 150);
    edKlangset = input(page, QStringLiteral("edKlangset"), 170, 38, 300);
    VKButton13 = makeButton(page, QStringLiteral("VKButton13"), QStringLiteral("..."), 476, 38, 28, RowHeight);
    radioEigene = control<QRadioButton>(page, QStringLiteral("Eigene Klänge abspielen"), 16, 66, 300);

    ScrollBox1 = new QScrollArea(page);
    // The seventh row, at y 166, ends at 188, so seven whole rows show inside the 192 pixel
    // height.
    ScrollBox1->setGeometry(16, 92, 490, 192); // seven whole rows
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget;
    // Twelve rows of 27 plus 6 make 330 pixels, taller than the 192 shown, so the area scrolls
    // vertically; the horizontal bar is off because 470 fits the width.
    rows->resize(470, int(std::size(Templates)) * LinesSpacing + 6);
    int y = 4;
    for (const SoundLineTemplate& v : Templates) {
        SoundLine row;
        row.soundId = v.soundId;
        row.flag = v.flag;
        row.check = control<QCheckBox>(rows, QString::fromUtf8(v.caption), 6, y, 184);
        row.check->setObjectName(QString::fromLatin1(v.check));
        row.edit = input(rows, QString::fromLatin1(v.edit), 192, y, 212);
        // The path can only come in through the row's "..." button, never by typing.
        row.edit->setReadOnly(true);
        row.choose = makeButton(rows, QString::fromLatin1(v.choose), QStringLiteral("..."), 410, y, 26, RowHeight);
        row.show = makeButton(rows, QString::fromLatin1(v.show), QStringLiteral(">"), 440, y, 24, RowHeight);
        // The id is copied into each lambda so every row's buttons act on their own sound after
        // the loop moves on.
        const int id = v.soundId;
        row.choose->OnClick = [this, id](QWidget*) { safe([this, id] { ChooseSoundFile(id); }); };
        // The ">" button acts on mouse press rather than on click.
        row.show->OnMouseDown = [this, id](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
            safe([this, id] { ShowSoundFile(id); });
        };
        // Rows are appended in table order, which keeps SoundLines top to bottom.
        SoundLines.push_back(row);
        y += LinesSpacing;
    }
    ScrollBox1->setWidget(rows);

    VKButton12 = makeButton(page, QStringLiteral("VKButton12"), QStringLiteral("Klangset aus diesen Dateien erzeugen..."),
                       16, 298, 290);
    VKButton13->OnClick = [this](QWidget*) { safe([this] { VKButton13Click(); }); };
    VKButton12->OnClick = [this](QWidget*) { safe([this] { VKButton12Click(); }); };
    return page;
}

void Tformoptio::ChooseSoundFile(int soundId)
{
    // Only a result of 1 takes the chosen file; any other result leaves the row unchanged.
    if (OpenWaveDialog1->RunOpenWaveDialog() != 1)
        return;
    soundLine(soundId).edit->setText(OpenWaveDialog1->FileName);
    // The next wave dialog opens in the folder of the file just chosen.
    OpenWaveDialog1->InitialDir = QFileInfo(OpenWaveDialog1->FileName).absolutePath();
}

void Tformoptio::ShowSoundFile(int soundId)
{
    const QString location = soundLine(soundId).edit->text();
    // An empty row shows nothing; otherwise the path is handed to ZeigeMeldung.
    if (!location.isEmpty())
        ZeigeMeldung(location);
}

void Tformoptio::VKButton13Click()
{
    QFileDialog OpenDialog1(this);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setDefaultSuffix(QStringLiteral("ks"));
    // ExistingFile means only a file that exists can be chosen; a cancel leaves the text as it
    // was, and the radio choice is not touched.
    const QString location = chooseFile(OpenDialog1, edKlangset->text());
    if (!location.isEmpty())
        edKlangset->setText(location);
}

void Tformoptio::VKButton12Click()
{
    QFileDialog SaveDialog1(this, QStringLiteral("Klangset speichern unter..."));
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setFileMode(QFileDialog::AnyFile);
    SaveDialog1.setDefaultSuffix(QStringLiteral("ks"));
    // The built-in overwrite question is switched off here and asked below instead.
    SaveDialog1.setOption(QFileDialog::DontConfirmOverwrite);
    const QString destination = chooseFile(SaveDialog1, edKlangset->text());
    if (destination.isEmpty())
        return;
    // The dialog's own question is off (it would run outside our modal handling): ask here.
    if (QFileInfo(destination).exists() || QFileInfo(destination).isSymLink()) {
        // isSymLink also catches a link whose target is gone, which exists() reports as false; any
        // answer but Yes, including closing the box, leaves the file alone.
        if (messageBox(QStringLiteral("Frage"),
                       QStringLiteral("Die Datei \"%1\" gibt es schon.\r\nSoll sie durch das neue Klangset ersetzt werden?")
                           .arg(QDir::toNativeSeparators(destination)),
                       MsgIcon::Question, MsgButtons::YesNo)
            != MsgAnswer::Yes)
            return;
    }
    // All twelve files, whatever the check boxes say.
    std::array<QString, SoundCount> fileList;
    // Each row's text goes to its sound's slot, so the row order does not matter here; an empty
    // field stays empty and is refused by WriteSoundSet.
    for (const SoundLine& row : SoundLines)
        fileList[std::size_t(soundInfo(row.soundId).slot)] = row.edit->text();
    // An empty result means the file was written, and nothing further is shown.
    const QString failure = WriteSoundSet(destination, fileList);
    if (!failure.isEmpty())
        messageBox(QStringLiteral("Fehler"), QStringLiteral("Das Klangset wurde nicht gespeichert.\n") + failure,
                   MsgIcon::Error);
}

QString WriteSoundSet(const QString& destination, const std::array<QString, SoundCount>& fileList)
{
    TXML tree;
    // The info element carries the set's version as a property; the sounds follow as elements
    // beside it under the same root.
    TXMLNode* root = tree.createRoot("xml");
    tree.addElement(root, SoundSetInfoElement);
    tree.setProp(root, std::string(SoundSetInfoElement) + ".version", SoundSetVersion);
    // Elements are written in SoundSetWriteOrder, and each id finds its file through its slot in
    // fileList.
    for (int id : SoundSetWriteOrder) {
        const SoundInfo& sound = soundInfo(id);
        const QString& path = fileList[std::size_t(sound.slot)];
        // Checked before any file is read; the message names the sound by its caption on the page.
        if (path.isEmpty())
            return QStringLiteral("Für den Klang \"%1\" ist keine Datei gewählt.").arg(label(id));
        std::string bytes;
        try {
            bytes = readWholeFile(path);
        } catch (const std::exception& failure) {
            // Returning here, before anything is saved, leaves the target untouched.
            return errorText(failure);
        }
        const std::string element(sound.element);
        tree.addElement(root, element);
        // Each sound's bytes are stored as a binary property named after its element, for example
        // the element name followed by "." and SoundSetDataProperty.
        tree.setBinaryProp(root, element + "." + std::string(SoundSetDataProperty), MemoryStream(std::move(bytes)));
    }
    // The whole tree is serialised in memory first, so its size can be checked before anything is
    // written.
    const std::string bytes = tree.saveToBytes();
    // A set larger than the largest tree file that is read could never be loaded again.
    if (bytes.size() > std::uint64_t(TXML::maxFileSize))
        return QStringLiteral("Die Klänge sind zu groß für eine Klangset-Datei.");
    // On failure the returned reason includes saveFileSafely's own text after the native path.
    const SaveResult saved = saveFileSafely(destination, bytes);
    if (!saved)
        return QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: %2")
            .arg(QDir::toNativeSeparators(destination), saved.text());
    return {};
}

} // namespace vk
