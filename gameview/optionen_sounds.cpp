// The sound page of the options dialog: the rows of the twelve sounds, choosing files, and
// writing a sound-set file from the chosen wave files.
#include "gameview/optionen.h"

#include "components/xml.h"
#include "gameview/openwavedialog.h"
#include "gameview/optionen_build.h"
#include "gameview/zeigemeldung.h"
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

using namespace optionenbau;

namespace {

// Vertical step between sound rows: the 22-pixel row plus a 5-pixel gap.
constexpr int ZeilenAbstand = 27;

// The rows of the sound page, top to bottom.
struct KlangzeileVorlage {
    // Every row the page builds comes from one entry: its sound id, the visible caption, the name
    // of the setting behind its check box, and the object names for its check box, path field,
    // choose button and show button.
    int soundId;
    // Read as UTF-8, both for the check box text and for the error text that beschriftung
    // supplies.
    const char* caption;
    std::string_view flag; // the setting: the sound's own file is used
    // The four object names are read with fromLatin1, unlike the caption.
    const char* check;
    const char* edit;
    const char* choose;
    const char* show;
};

// The order here is the on-screen order and the order of Klangzeilen. Writing a set does not rely
// on it, because it maps each row through soundInfo(...).slot and writes in SoundSetWriteOrder.
constexpr KlangzeileVorlage Vorlagen[] = {
    {SoundEroeffnung, "Eröffnungsklang", "nimmEroeffnung", "ckEroeffnung", "edEroeffnung", "VKButton5", "plEroeffnung"},
    {SoundDrehen, "Am Rad drehen", "nimmRad", "ckDrehen", "edDrehen", "VKButton10", "plDrehen"},
    {SoundAussetzen, "Spieler kommt auf Aussetz.", "nimmAussetzen", "ckAussetzen", "edAussetzen", "VKButton14",
     "VKButton15"},
    {SoundBankrott, "Spieler kommt auf Bankrott", "nimmBankrott", "ckBankrott", "edBankrott", "VKButton3",
     "plBankrott"},
    {SoundVorhanden, "Buchstabe vorhanden", "nimmVorhanden", "ckVorh", "edVorh", "VKButton8", "plVorh"},
    {SoundNichtvorhanden, "Nicht vorhanden", "nimmNichtVorhanden", "ckNichtvorh", "edNichtvorh", "VKButton6",
     "plNichtvorh"},
    {SoundNomoreKonsonanten, "Keine weiteren Konsonant.", "nimmNomoreKonsonanten", "ckNomorekonsonanten",
     "edNomorekonsonanten", "VKButton16", "VKButton17"},
    {SoundGewonnen, "Runde gewonnen", "nimmGewonnen", "ckGewonnen", "edGewonnen", "VKButton4", "plGewonnen"},
    {SoundApplausLight, "Etwas Applaus", "nimmApplausLight", "ckApplausLight", "edApplausLight", "VKButton19",
     "plApplausLight"},
    {SoundStarkerApplaus, "Starker Applaus", "nimmStarkerApplaus", "ckStarkerapplaus", "edStarkerApplaus",
     "VKButton20", "VKButton22"},
    {SoundBedauer, "Bedauern", "nimmBedauer", "ckBedauer", "edBedauer", "VKButton21", "plBedauer"},
    {SoundError, "Hinweis/Fehler", "nimmError", "ckError", "edError", "VKButton23", "VKButton24"},
};

// The open dialog and the save dialog both use this filter, so both show only .ks files.
const QString KlangsetFilter = QStringLiteral("Klangset-Dateien (*.ks)");

// Runs a file dialog of ours (not the desktop's, so that it runs as every other modal dialog);
// the chosen path, or empty when cancelled.
QString waehleDatei(QFileDialog& dialog, const QString& startPfad)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(KlangsetFilter);
    const QFileInfo start(startPfad);
    // Starts in the folder of the current set path, or in the program folder when that folder is
    // unknown or no longer exists.
    dialog.setDirectory(start.absolutePath().isEmpty() || !start.absoluteDir().exists() ? programFolder()
                                                                                        : start.absolutePath());
    // A cancelled dialog and an accepted dialog with no selection both give an empty string, which
    // the callers treat as "do nothing".
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString beschriftung(int soundId)
{
    // Linear search over the table. An id that is not in it gives an empty caption, so the error
    // text then shows empty quotes.
    for (const KlangzeileVorlage& v : Vorlagen)
        if (v.soundId == soundId)
            return QString::fromUtf8(v.caption);
    return {};
}

} // namespace

// Creates the page's controls without a parent for the page itself, and appends one entry to
// Klangzeilen per template, in table order. Each row's buttons are wired to the handlers for that
// row's sound id.
QWidget* Tformoptio::BaueKlaenge()
{
    auto* page = new QWidget;
    ckPlaySounds = control<QCheckBox>(page, QStringLiteral("Soundeffekte abspielen"), 16, 10, 300);
    radioKlangset = control<QRadioButton>(page, QStringLiteral("Klangset verwenden"), 16, 38, 150);
    edKlangset = eingabe(page, QStringLiteral("edKlangset"), 170, 38, 300);
    VKButton13 = knopf(page, QStringLiteral("VKButton13"), QStringLiteral("..."), 476, 38, 28, RowHeight);
    radioEigene = control<QRadioButton>(page, QStringLiteral("Eigene Klänge abspielen"), 16, 66, 300);

    ScrollBox1 = new QScrollArea(page);
    ScrollBox1->setGeometry(16, 92, 490, 192); // seven whole rows
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget;
    // 12 rows × 27 + 6 = 330 pixels of content inside a 192-pixel view, so the area scrolls
    // vertically only.
    rows->resize(470, int(std::size(Vorlagen)) * ZeilenAbstand + 6);
    int y = 4;
    for (const KlangzeileVorlage& v : Vorlagen) {
        Klangzeile row;
        row.soundId = v.soundId;
        row.flag = v.flag;
        row.check = control<QCheckBox>(rows, QString::fromUtf8(v.caption), 6, y, 184);
        row.check->setObjectName(QString::fromLatin1(v.check));
        row.edit = eingabe(rows, QString::fromLatin1(v.edit), 192, y, 212);
        // Read-only, so the user can change a path only through the choose button's wave dialog.
        row.edit->setReadOnly(true);
        row.choose = knopf(rows, QString::fromLatin1(v.choose), QStringLiteral("..."), 410, y, 26, RowHeight);
        row.show = knopf(rows, QString::fromLatin1(v.show), QStringLiteral(">"), 440, y, 24, RowHeight);
        // Copied into a local value so that each row's lambdas capture their own id and not the
        // loop reference.
        const int id = v.soundId;
        row.choose->OnClick = [this, id](QWidget*) { sicher([this, id] { WaehleKlangdatei(id); }); };
        // The show button acts on mouse-down, whereas the choose button acts on click.
        row.show->OnMouseDown = [this, id](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
            sicher([this, id] { ZeigeKlangdatei(id); });
        };
        Klangzeilen.push_back(row);
        y += ZeilenAbstand;
    }
    // Set only after all rows are placed; the scroll area takes ownership of rows.
    ScrollBox1->setWidget(rows);

    VKButton12 = knopf(page, QStringLiteral("VKButton12"), QStringLiteral("Klangset aus diesen Dateien erzeugen..."),
                       16, 298, 290);
    VKButton13->OnClick = [this](QWidget*) { sicher([this] { VKButton13Click(); }); };
    VKButton12->OnClick = [this](QWidget*) { sicher([this] { VKButton12Click(); }); };
    return page;
}

void Tformoptio::WaehleKlangdatei(int soundId)
{
    // Any result other than 1 counts as cancelled and leaves the row unchanged.
    if (OpenWaveDialog1->RunOpenWaveDialog() != 1)
        return;
    zeile(soundId).edit->setText(OpenWaveDialog1->FileName);
    // The wave dialog is shared by all rows, so the next choice for any sound starts in this
    // file's folder.
    OpenWaveDialog1->InitialDir = QFileInfo(OpenWaveDialog1->FileName).absolutePath();
}

void Tformoptio::ZeigeKlangdatei(int soundId)
{
    const QString pfad = zeile(soundId).edit->text();
    if (!pfad.isEmpty())
        ZeigeMeldung(pfad);
}

void Tformoptio::VKButton13Click()
{
    // Only an existing file can be picked. The path only goes into edKlangset, and nothing is
    // loaded here.
    QFileDialog OpenDialog1(this);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setDefaultSuffix(QStringLiteral("ks"));
    const QString pfad = waehleDatei(OpenDialog1, edKlangset->text());
    if (!pfad.isEmpty())
        edKlangset->setText(pfad);
}

void Tformoptio::VKButton12Click()
{
    QFileDialog SaveDialog1(this, QStringLiteral("Klangset speichern unter..."));
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setFileMode(QFileDialog::AnyFile);
    SaveDialog1.setDefaultSuffix(QStringLiteral("ks"));
    SaveDialog1.setOption(QFileDialog::DontConfirmOverwrite);
    const QString ziel = waehleDatei(SaveDialog1, edKlangset->text());
    if (ziel.isEmpty())
        return;
    // The dialog's own question is off (it would run outside our modal handling): ask here.
    if (QFileInfo(ziel).exists() || QFileInfo(ziel).isSymLink()) {
        // isSymLink also catches a dangling link, for which exists() is false. Only Yes goes on;
        // No or closing the box leaves the file as it is.
        if (messageBox(QStringLiteral("Frage"),
                       QStringLiteral("Die Datei \"%1\" gibt es schon.\r\nSoll sie durch das neue Klangset ersetzt werden?")
                           .arg(QDir::toNativeSeparators(ziel)),
                       MsgIcon::Question, MsgButtons::YesNo)
            != MsgAnswer::Yes)
            return;
    }
    // All twelve files, whatever the check boxes say.
    std::array<QString, SoundCount> dateien;
    // Each row's path goes into its sound's slot, so the array is ordered by slot whatever the
    // page order is. An empty path stays empty, and SchreibeKlangset rejects it.
    for (const Klangzeile& row : Klangzeilen)
        dateien[std::size_t(soundInfo(row.soundId).slot)] = row.edit->text();
    // An empty result means the set was written; any other text is shown below a fixed first line.
    const QString fehler = SchreibeKlangset(ziel, dateien);
    if (!fehler.isEmpty())
        messageBox(QStringLiteral("Fehler"), QStringLiteral("Das Klangset wurde nicht gespeichert.\n") + fehler,
                   MsgIcon::Error);
}

// Builds the whole XML tree in memory: a version entry, then one element per sound in
// SoundSetWriteOrder holding that file's bytes as a binary property. It saves only after every
// file has been read, returning an error text, or an empty string on success. Any failure before
// saveFileSafely returns without touching the target.
QString SchreibeKlangset(const QString& ziel, const std::array<QString, SoundCount>& dateien)
{
    TXML baum;
    TXMLNode* root = baum.createRoot("xml");
    baum.addElement(root, SoundSetInfoElement);
    baum.setProp(root, std::string(SoundSetInfoElement) + ".version", SoundSetVersion);
    for (int id : SoundSetWriteOrder) {
        const SoundInfo& klang = soundInfo(id);
        const QString& datei = dateien[std::size_t(klang.slot)];
        // The first sound in write order without a file stops the whole set, so a set is never
        // written with a sound missing.
        if (datei.isEmpty())
            return QStringLiteral("Für den Klang \"%1\" ist keine Datei gewählt.").arg(beschriftung(id));
        std::string bytes;
        try {
            // A read error is caught here and returned as text, converted from the exception's
            // ANSI message.
            bytes = readWholeFile(datei);
        } catch (const std::exception& fehler) {
            return fromAnsi(fehler.what());
        }
        const std::string element(klang.element);
        baum.addElement(root, element);
        // The file's bytes are moved into the stream; bytes is not used again in this loop pass.
        baum.setBinaryProp(root, element + "." + std::string(SoundSetDataProperty), MemoryStream(std::move(bytes)));
    }
    // A tree that cannot be serialised gets the same "too large" message as one that is over the
    // limit.
    const std::optional<std::string> bytes = baum.saveToBytes();
    // A set larger than the largest tree file that is read could never be loaded again.
    if (!bytes || bytes->size() > std::uint64_t(TXML::maxFileSize))
        return QStringLiteral("Die Klänge sind zu groß für eine Klangset-Datei.");
    // On failure the result tests false and carries a reason, which is appended to the message
    // with the path in native separators.
    const SaveResult gespeichert = saveFileSafely(ziel, *bytes);
    if (!gespeichert)
        return QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: %2")
            .arg(QDir::toNativeSeparators(ziel), fromAnsi(gespeichert.reason));
    return {};
}

} // namespace vk
