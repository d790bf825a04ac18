#include "editor/puzzlefiledialog.h"

#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/formparts.h"
#include "components/folderlists.h"
#include "puzzles/puzzlestore.h"
#include "platform/folders.h"
#include "platform/readfile.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <dirent.h>
#include <exception>

namespace vk {

namespace {

constexpr int FormWidth = 601;
constexpr int FormHeight = 255;
constexpr int Left = 34; // right of the side title

// The puzzle files of a folder, hidden ones too, sorted by name without regard to case.
QStringList puzzleFileNames(const QString& folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.wbr")},
                                               QDir::Files | QDir::Hidden | QDir::System,
                                               QDir::Name | QDir::IgnoreCase);
    return names;
}

// Holds why a row's entry cannot be loaded.
constexpr int NotLoadableRole = Qt::UserRole + 1;

// Why an entry cannot be loaded (empty when it can), and the header it was judged by: read once
// for the check and the row's columns.
struct EntryCheck {
    QString reason;
    std::optional<TPuzzleFileHeader> header;
};

// Checks the entry at `path`. A link is followed wherever it leads (the user's own link to a
// puzzle file kept elsewhere); the header is read as any file's is: a regular file only, opened
// without blocking.
EntryCheck checkEntry(const QString& path)
{
    const QFileInfo entry(path);
    if (!entry.isFile())
        return {QStringLiteral("keine Datei"), {}};
    if (!entry.isReadable())
        return {QStringLiteral("nicht lesbar"), {}};
    EntryCheck check{{}, ReadPuzzleFileHeader(path)};
    if (!IsPuzzleFileHeader(check.header))
        check.reason = QStringLiteral("keine Rätseldatei");
    return check;
}

// Why the row's entry cannot be loaded; empty when it can.
QString notLoadableReason(const QTreeWidgetItem* item)
{
    return item->data(0, NotLoadableRole).toString();
}

// Whether the entries of the folder can be listed (tried, not judged by permission bits).
bool canList(const QString& folder)
{
    DIR* handle = ::opendir(QFile::encodeName(folder).constData());
    if (!handle)
        return false;
    ::closedir(handle);
    return true;
}

const QString ChooseText = QStringLiteral("Klicken Sie die gewünschte Datei an");

} // namespace

TladenForm::TladenForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no title-bar buttons
    setWindowTitle(QStringLiteral("Rätseldatei laden..."));
    setFixedSize(FormWidth, FormHeight);
    setFont(FontSpec{}.toFont());

    Label901 = sideTitle(this, QStringLiteral(" Rätseldatei laden..."), editorTitlePoints, FormHeight, editorTitleBackground);

    DriveComboBox1 = new TDriveComboBox(this);
    DriveComboBox1->setGeometry(Left, 10, 200, 22);
    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->setGeometry(Left, 38, 200, 170);

    Label1 = plainLabel(this, ChooseText, {Left + 210, 8, 350, 18});
    ListView1 = new QTreeWidget(this);
    ListView1->setGeometry(Left + 210, 28, FormWidth - Left - 220, 180);
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels({QStringLiteral("Dateiname"), QStringLiteral("Datum"),
                                QStringLiteral("Anzahl Worträtsel"), QStringLiteral("Version")});
    // The file name takes what the other columns leave, so "Version" stays in sight beside the
    // scroll bar of a long list.
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ListView1->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ListView1->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    ListView1->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);

    Label2 = plainLabel(this, QString(), {Left, 216, 340, 30});
    Label2->setWordWrap(true);

    OKbutton = roundedButton(this, QStringLiteral("OKbutton"), QStringLiteral("OK"), {FormWidth - 214, 220, 98, 26});
    OKbutton->setDefault(true);
    OKbutton->setEnabled(false);
    ABBRUCHbutton = roundedButton(this, QStringLiteral("ABBRUCHbutton"), QStringLiteral("Abbruch"),
                               {FormWidth - 108, 220, 98, 26});
    ABBRUCHbutton->setCancel(true);

    OKbutton->OnClick = [this](QWidget*) { OKbuttonClick(); };
    ABBRUCHbutton->OnClick = [this](QWidget*) { ABBRUCHbuttonClick(); };
    DriveComboBox1->OnChange = [this](const QString& root) { DirectoryListBox1->setDirectory(root); };
    DirectoryListBox1->OnChange = [this](const QString&) { DirectoryListBox1Change(); };
    // A row is chosen when it is selected (click, keys). The list's focus alone makes its first
    // row current without selecting it: that chooses nothing.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
        if (!selected.isEmpty())
            ListView1SelectItem(selected.front());
    });
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { ListView1SelectItem(item); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { ListView1DblClick(item); });

}

TladenForm::~TladenForm() = default;

QString TladenForm::folder() const
{
    return DirectoryListBox1->directory();
}

void TladenForm::FormShow()
{
    ListPuzzleFiles();
}

void TladenForm::DirectoryListBox1Change()
{
    // The entry chosen in the folder before is no longer offered.
    OKbutton->setEnabled(false);
    Dateiname.clear();
    Label2->clear();
    Label2->setToolTip(QString());
    DriveComboBox1->showDriveOf(folder());
    ListPuzzleFiles();
}

void TladenForm::ListPuzzleFiles()
{
    ListView1->clear();
    const bool readable = canList(folder());
    Label1->setText(readable ? ChooseText : QStringLiteral("Dieser Ordner kann nicht gelesen werden."));
    if (!readable)
        return;
    for (const QString& name : puzzleFileNames(folder()))
        AddPuzzleFileToList(QDir(folder()).filePath(name));
}

void TladenForm::AddPuzzleFileToList(const QString& path)
{
    QStringList columns{QFileInfo(path).fileName()};
    const EntryCheck check = checkEntry(path);
    const QString& reason = check.reason;
    if (reason.isEmpty())
        columns << fromAnsi(check.header->Date.text()) << QString::number(check.header->Count)
                << fromAnsi(check.header->Version.text());
    else
        columns << QString() << QString() << QString();
    auto* item = new QTreeWidgetItem(columns);
    if (!reason.isEmpty()) {
        // An entry that cannot be loaded shows its name only, in gray; why is its tip and is said
        // when it is selected. In a column of its own the reason would squeeze the file names.
        item->setData(0, NotLoadableRole, reason);
        for (int column = 0; column < columns.size(); ++column) {
            item->setForeground(column, QColor(Qt::gray));
            item->setToolTip(column, reason);
        }
    }
    ListView1->addTopLevelItem(item);
}

void TladenForm::ListView1SelectItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    Dateiname = QDir(folder()).filePath(item->text(0));
    // The path only: why a file cannot be loaded is the row's tip, and loading it says so again.
    Label2->setText(Dateiname);
    Label2->setToolTip(notLoadableReason(item));
    // Any existing file can be chosen; a file that is no puzzle file is refused when it is loaded.
    OKbutton->setEnabled(QFileInfo(Dateiname).isFile());
}

void TladenForm::ListView1DblClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    ListView1SelectItem(item);
    if (ChosenFileStillThere()) {
        Ergebnis = true;
        accept();
    }
}

void TladenForm::OKbuttonClick()
{
    if (!ChosenFileStillThere())
        return;
    Ergebnis = true;
    accept();
}

bool TladenForm::ChosenFileStillThere()
{
    // Asked again when the user takes it: the file may have gone since it was listed or selected.
    const ReadResult probe = readFileStart(Dateiname, 0);
    if (probe)
        return true;
    OKbutton->setEnabled(false);
    messageBox(unreadablePuzzleFileBox(Dateiname, probe.text()));
    return false;
}

void TladenForm::ABBRUCHbuttonClick()
{
    Ergebnis = false;
    reject();
}

bool AskPuzzleFile(TladenForm& dialog)
{
    try {
        dialog.Ergebnis = false;
        dialog.Dateiname.clear();
        dialog.OKbutton->setEnabled(false);
        centreOnScreen(dialog);
        dialog.Label2->clear();
        dialog.Label2->setToolTip(QString());
        dialog.DriveComboBox1->showDriveOf(programFolder());
        dialog.DirectoryListBox1->setDirectory(programFolder());
        dialog.FormShow();
        execModal(dialog);
        return dialog.Ergebnis;
    } catch (const std::exception& error) {
        messageBox(QStringLiteral("Fehler"), QStringLiteral("Fehler beim Laden: ") + errorText(error),
                   MsgIcon::Error);
        return false;
    }
}

} // namespace vk
