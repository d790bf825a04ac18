/*
 * Implements the wave-file chooser. RunOpenWaveDialog builds a fresh THilfsForm on the stack for
 * each call, adapts it to Title and AllowAllFilesInDir, points its folder list at InitialDir and
 * runs it through RunHilfsForm. Inside the form the lists are chained by callbacks: a drive change
 * moves the folder list, and a folder change sets Directory and the file list. A file click fills
 * the information labels, plays a valid wave and re-evaluates OK. When the form closes, its
 * FileName, Directory, Ergebnis and AllFiles become the component's results and its return code.
 */
#include "openwavedialog.h"

#include "components/formparts.h"
#include "components/label90.h"
#include "components/vkbutton.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace vk {

namespace {

constexpr int FormWidth = 470;
constexpr int FormHeight = 360;
constexpr int Left = 44; // right of the turned title strip
constexpr int FileListTop = 10;
constexpr int FileListHeightWithBox = 180;
// With the check box hidden, the list's bottom is 10 + 209 = 219, the same bottom edge as the
// folder list (38 + 181).
constexpr int FileListHeightAlone = 209; // the file list takes the whole-folder box's place

QLabel* addLabel(QWidget* parent, const QString& text, int x, int y, int w)
{
    return plainLabel(parent, text, QRect(x, y, w, 16));
}

} // namespace

THilfsForm::THilfsForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no title-bar buttons
    setFixedSize(FormWidth, FormHeight);
    setFont(FontSpec{}.toFont());

    Label901 = new TLabel90(this);
    Label901->setObjectName(QStringLiteral("Label901"));
    Label901->setGeometry(0, 0, Label901->width(), FormHeight);

    DriveComboBox1 = new TDriveComboBox(this);
    DriveComboBox1->setGeometry(Left, 10, 200, 22);
    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->setGeometry(Left, 38, 200, 181);
    FileListBox1 = new TFileListBox(this);
    FileListBox1->setGeometry(Left + 210, FileListTop, 206, FileListHeightWithBox);
    FileListBox1->setMask(QStringLiteral("*.wav"));
    alleklaenge = new QCheckBox(QStringLiteral("Alle Klänge aus diesem Ordner laden"), this);
    // The check box sits 6 pixels under the file list, at 10 + 180 + 6 = 196.
    alleklaenge->setGeometry(Left + 210, FileListTop + FileListHeightWithBox + 6, 206, 20);

    GroupBox1 = new QGroupBox(QStringLiteral("Informationen"), this);
    GroupBox1->setGeometry(Left, 226, 416, 66);
    addLabel(GroupBox1, QStringLiteral("Frequenz:"), 10, 20, 70);
    Label5 = addLabel(GroupBox1, QString(), 80, 20, 120);
    addLabel(GroupBox1, QStringLiteral("Auflösung:"), 210, 20, 70);
    Label6 = addLabel(GroupBox1, QString(), 290, 20, 120);
    addLabel(GroupBox1, QStringLiteral("Kanäle:"), 10, 42, 70);
    Label7 = addLabel(GroupBox1, QString(), 80, 42, 120);
    addLabel(GroupBox1, QStringLiteral("Länge:"), 210, 42, 70);
    Label8 = addLabel(GroupBox1, QString(), 290, 42, 120);

    // Label9 holds the path of the last clicked file, valid or not. UpdateOkButton reads it back
    // to decide whether OK is enabled.
    Label9 = addLabel(this, QString(), Left, 298, 416);

    VKButton1 = new TVKButton(this);
    VKButton1->setObjectName(QStringLiteral("VKButton1"));
    VKButton1->setGeometry(Left + 210, 326, 98, 24);
    VKButton1->setCaption(QStringLiteral("OK"));
    VKButton1->setDefault(true);
    // OK starts disabled. It becomes usable only after a valid wave is clicked or the whole-folder
    // box is checked.
    VKButton1->setEnabled(false);
    VKButton1->OnClick = [this](QWidget*) { OkClick(); };
    VKButton2 = new TVKButton(this);
    VKButton2->setObjectName(QStringLiteral("VKButton2"));
    VKButton2->setGeometry(Left + 318, 326, 98, 24);
    VKButton2->setCaption(QStringLiteral("Abbruch"));
    VKButton2->setCancel(true);
    VKButton2->OnClick = [this](QWidget*) { CancelClick(); };

    SoundAusgabe1 = new TSoundAusgabe(this);

    // A drive change only moves the folder list, and the folder list's change then reaches
    // DirectoryChange.
    DriveComboBox1->OnChange = [this](const QString& root) { DirectoryListBox1->setDirectory(root); };
    DirectoryListBox1->OnChange = [this](const QString& folder) { DirectoryChange(folder); };
    FileListBox1->OnFileClick = [this](const QString& path) { FileClick(path); };
    connect(alleklaenge, &QCheckBox::clicked, this, [this] { AllSoundsClick(); });
}

void THilfsForm::RunHilfsForm()
{
    Ergebnis = false;
    FileName.clear();
    Directory.clear();
    showNoInfo();
    // Called directly so that Directory and the file list follow the folder list's current folder
    // before the user does anything.
    DirectoryChange(DirectoryListBox1->directory());
    centreOnScreen(*this);
    execModal(*this);
}

void THilfsForm::DirectoryChange(const QString& folder)
{
    // Directory always ends with a slash: "C:/Klaenge" becomes "C:/Klaenge/". The file list and
    // the drive box get the folder as it was given.
    Directory = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    FileListBox1->setDirectory(folder);
    DriveComboBox1->showDriveOf(folder);
}

void THilfsForm::FileClick(const QString& path)
{
    Label9->setText(path);
    // The old facts are replaced by dashes first, so an invalid file shows no values left over
    // from the previous click.
    showNoInfo();
    if (TSoundAusgabe::IsValidWave(path)) {
        // Only a valid wave becomes FileName; clicking an invalid file afterwards leaves the last
        // valid choice in place.
        FileName = path;
        const TWaveInfo info = TSoundAusgabe::ReadWaveHeader(path);
        Label5->setText(QStringLiteral("%1 Hz").arg(info.SampleRate));
        Label6->setText(QStringLiteral("%1 Bit").arg(info.BitsPerSample));
        Label7->setText(QString::number(info.Channels));
        Label8->setText(TSoundAusgabe::FormatSeconds(TSoundAusgabe::WaveDurationMs(info)) + QStringLiteral(" Sek."));
        repaint(); // the facts show before the sound starts
        SoundAusgabe1->PlayWave(path);
    }
    UpdateOkButton();
}

void THilfsForm::AllSoundsClick()
{
    UpdateOkButton();
}

void THilfsForm::UpdateOkButton()
{
    // OK is enabled when the box is checked, or when the clicked path is a valid wave. The file is
    // checked again on every call.
    const QString clicked = Label9->text();
    VKButton1->setEnabled(alleklaenge->isChecked() || (!clicked.isEmpty() && TSoundAusgabe::IsValidWave(clicked)));
}

void THilfsForm::OkClick()
{
    // AllFiles records the box only when OK is pressed; RunOpenWaveDialog turns it into return
    // code 2.
    AllFiles = alleklaenge->isChecked();
    Ergebnis = true;
    accept();
}

void THilfsForm::CancelClick()
{
    reject();
}

void THilfsForm::showNoInfo()
{
    for (QLabel* value : {Label5, Label6, Label7, Label8})
        value->setText(QStringLiteral("-"));
}

TOpenWaveDialog::TOpenWaveDialog(QObject* owner) : QObject(owner) {}

int TOpenWaveDialog::RunOpenWaveDialog()
{
    // Made for this run only: when it goes at the end, a sound still playing stops with it.
    THilfsForm form(QApplication::activeWindow());
    form.setWindowTitle(Title);
    form.Label901->setCaption(QLatin1Char(' ') + Title);
    // Without the whole-folder option, the box is hidden and the file list grows into its place,
    // so AllFiles can only end up false.
    if (!AllowAllFilesInDir) {
        form.FileListBox1->resize(form.FileListBox1->width(), FileListHeightAlone);
        form.alleklaenge->hide();
    }
    form.DirectoryListBox1->setDirectory(InitialDir);
    form.Label9->clear();
    form.RunHilfsForm();
    // FileName and Directory are copied even after a cancel, so callers must check the return code
    // before using them.
    FileName = form.FileName;
    Directory = form.Directory;
    if (!form.Ergebnis)
        return 0;
    return form.AllFiles ? 2 : 1;
}

} // namespace vk
