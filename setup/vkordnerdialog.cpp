/*
 * Builds the folder chooser and the small new-folder window in code, with fixed sizes and absolute
 * positions, and runs them. Execute makes a fresh TFolderForm and points its list at InitialDir,
 * or at the working folder. It runs the form modally and copies CurrentFolder to Directory after
 * "Okay". A drive change moves the list to that root, and a list change goes through
 * DirectoryChanged, which keeps the folder with a trailing "/" and updates the label and the drive
 * box. The new-folder button opens TNewFolderForm and, when the folder is made, moves the list
 * into it.
 */
#include "setup/vkordnerdialog.h"

#include "components/folderlists.h"
#include "components/formparts.h"
#include "components/label90.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace vk::setup {

namespace {

// Client areas of the two windows (a tool window's border and caption around them).
constexpr int ChooserWidth = 394;
constexpr int ChooserHeight = 276;
constexpr int NewFolderWidth = 314;
constexpr int NewFolderHeight = 86;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

void prepareToolWindow(QDialog& form, int width, int height, const QString& caption)
{
    form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no border icons
    form.setWindowTitle(caption);
    // Every control is placed at absolute coordinates taken from these sizes, so the window must
    // not be resizable, or the controls would stay where they are.
    form.setFixedSize(width, height);
    form.setFont(FontSpec{}.toFont());
}

QFrame* bottomLine(QWidget* parent, int left, int top, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(left, top, width, 5);
    return line;
}

// The small picture of the new-folder button: a yellow folder with a green plus.
QPixmap newFolderGlyph()
{
    QPixmap glyph(18, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge(150, 110, 20);
    QPainterPath tab;
    tab.moveTo(1.5, 4.5);
    tab.lineTo(1.5, 2.5);
    tab.lineTo(6.5, 2.5);
    tab.lineTo(8.0, 4.5);
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(236, 196, 90));
    p.drawPath(tab);
    QLinearGradient body(0, 4, 0, 15);
    body.setColorAt(0, QColor(255, 226, 120));
    body.setColorAt(1, QColor(232, 182, 60));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 4.5, 13, 10), 1, 1);
    p.setPen(QPen(QColor(30, 130, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 1.5), QPointF(14, 7.5));
    p.drawLine(QPointF(11, 4.5), QPointF(17, 4.5));
    return glyph;
}

} // namespace

// The name is appended to the current folder, so rejecting separators keeps the new folder a
// direct child of it, and "." or ".." would only name folders that already exist.
bool isPlainFolderName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(u'/') && !name.contains(u'\\');
}

TFolderForm::TFolderForm(const QString& title, bool allowNewDir)
{
    prepareToolWindow(*this, ChooserWidth, ChooserHeight, title);
    const int w = ChooserWidth;
    const int h = ChooserHeight;

    Label901 = new TLabel90(this);
    Label901->setObjectName(QStringLiteral("Label901"));
    Label901->setCaption(u' ' + title);
    Label901->setGeometry(0, 0, Label901->width(), h);
    // Each control starts 15 pixels right of the label strip. With a 40-pixel strip, left is 55
    // and the list spans 394 - 40 - 30 = 324 pixels.
    const int l = Label901->width();
    const int left = l + 15;

    OkButton = new QPushButton(QStringLiteral("Okay"), this);
    // The buttons sit 5 pixels above the bottom edge: 276 - 25 - 5 = 246.
    OkButton->setGeometry(left, h - ButtonHeight - 5, ButtonWidth, ButtonHeight);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelButton->setGeometry(left + ButtonWidth + 5, OkButton->y(), ButtonWidth, ButtonHeight);
    bottomLine(this, left, OkButton->y() - 10, w - l - 30);

    DriveComboBox1 = new TDriveComboBox(this);
    // When the button is shown, the drive box is 50 pixels narrower. Then buttonLeft is left + (w
    // - l - 80) + 5 = w - 60 = 334, and the button is 394 - 334 - 15 = 45 pixels wide, whatever
    // the strip's width.
    DriveComboBox1->setGeometry(left, 5, allowNewDir ? w - l - 80 : w - l - 30, 25);
    if (allowNewDir) {
        NewFolderButton = new QToolButton(this);
        const int buttonLeft = DriveComboBox1->x() + DriveComboBox1->width() + 5;
        NewFolderButton->setGeometry(buttonLeft, 5, w - buttonLeft - 15, DriveComboBox1->contentsRect().height());
        NewFolderButton->setIcon(newFolderGlyph());
        NewFolderButton->setIconSize(QSize(18, 16));
        NewFolderButton->setToolTip(QStringLiteral("Neuen Ordner erstellen"));
        NewFolderButton->setAutoRaise(true);
    }
    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->setGeometry(left, DriveComboBox1->y() + DriveComboBox1->height() + 5, w - l - 30, 180);
    FolderLabel = new QLabel(QStringLiteral("Aktueller Ordner"), this);
    FolderLabel->setTextFormat(Qt::PlainText);
    FolderLabel->setGeometry(left, DirectoryListBox1->y() + DirectoryListBox1->height() + 5, w - l - 30, 14);

    // Result is set before close so that Execute reads it once execModal returns. Every other way
    // of closing leaves it false.
    connect(OkButton, &QPushButton::clicked, this, [this] {
        Result = true;
        close();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
    DriveComboBox1->OnChange = [this](const QString& root) { DirectoryListBox1->setDirectory(root); };
    DirectoryListBox1->OnChange = [this](const QString&) { DirectoryChanged(); };
}

void TFolderForm::DirectoryChanged()
{
    const QString folder = DirectoryListBox1->directory();
    // An empty folder keeps the previous CurrentFolder and label.
    if (folder.isEmpty())
        return;
    // The trailing "/" lets NewFolderClick append a name directly to make the new path.
    CurrentFolder = folder.endsWith(u'/') ? folder : folder + u'/';
    // Long paths are shortened in the middle to fit the label. The tooltip keeps the full path.
    FolderLabel->setText(FolderLabel->fontMetrics().elidedText(CurrentFolder, Qt::ElideMiddle, FolderLabel->width()));
    FolderLabel->setToolTip(CurrentFolder);
    DriveComboBox1->showDriveOf(folder);
}

TNewFolderForm::TNewFolderForm()
{
    prepareToolWindow(*this, NewFolderWidth, NewFolderHeight, QStringLiteral("Einen neuen Ordner erstellen..."));
    Edit = new QLineEdit(QStringLiteral("Neuer Ordner"), this);
    Edit->setGeometry(5, 5, 200, 21);
    auto* label = new QLabel(QStringLiteral("Name des neuen Ordners"), this);
    label->setGeometry(5, Edit->y() + Edit->height() + 2, 200, 14);
    OkButton = new QPushButton(QStringLiteral("Ordner erstellen"), this);
    // This button is 30 pixels wider than the others (105) to fit its longer caption.
    OkButton->setGeometry(5, NewFolderHeight - ButtonHeight - 5, ButtonWidth + 30, ButtonHeight);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelButton->setGeometry(OkButton->x() + OkButton->width() + 5, OkButton->y(), ButtonWidth, ButtonHeight);
    bottomLine(this, 5, OkButton->y() - 10, NewFolderWidth - 10);
    connect(OkButton, &QPushButton::clicked, this, [this] {
        Result = true;
        close();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
}

TVKOrdnerDialog::TVKOrdnerDialog(QObject* owner) : QObject(owner) {}

bool TVKOrdnerDialog::Execute()
{
    TFolderForm form(Title, AllowNewDir);
    if (form.NewFolderButton)
        QObject::connect(form.NewFolderButton, &QToolButton::clicked, &form, [this, &form] { NewFolderClick(form); });
    // A folder that does not exist leaves the list at the working folder.
    const bool initialExists = !InitialDir.isEmpty() && QFileInfo(InitialDir).isDir();
    form.DirectoryListBox1->setDirectory(initialExists ? InitialDir : QDir::currentPath());
    // Called directly so that CurrentFolder and the label hold the start folder before the window
    // shows. "Okay" with no other click then returns that folder.
    form.DirectoryChanged();
    centreOnScreen(form);
    execModal(form);
    // An empty CurrentFolder leaves Directory as it was, yet the result is still true.
    if (form.Result && !form.CurrentFolder.isEmpty())
        Directory = form.CurrentFolder;
    return form.Result;
}

void TVKOrdnerDialog::NewFolderClick(TFolderForm& form)
{
    TNewFolderForm newFolder;
    centreOnScreen(newFolder);
    execModal(newFolder);
    if (!newFolder.Result)
        return;
    const QString name = newFolder.Edit->text();
    // CurrentFolder ends with "/", so "C:/Spiele/" and "Neu" give "C:/Spiele/Neu".
    const QString path = form.CurrentFolder + name;
    // The name check runs first, so mkdir is never tried for a bad name. mkdir also fails when the
    // folder already exists, and that case gets the same error box.
    if (!isPlainFolderName(name) || form.CurrentFolder.isEmpty() || !QDir().mkdir(path)) {
        messageBox(QStringLiteral("Fehler"), QStringLiteral("Ordner konnte nicht angelegt werden!"), MsgIcon::Error);
        return;
    }
    // The list moves into the new folder, and DirectoryChanged makes it the current one.
    form.DirectoryListBox1->setDirectory(path);
    form.DirectoryChanged();
}

} // namespace vk::setup
