/*
 * Reads the file system for the three lists of a file chooser. driveRoots and driveIndexOf give
 * the combo box its roots and choose the one that holds a path, while subfolderNames and
 * fileNamesWithSuffix read a folder and sort what they find. Each folder list item keeps its full
 * path under PathRole, so activating an item feeds that path back into setDirectory. The file list
 * keeps a folder and a suffix, refills when either is set, and reports files as full paths through
 * OnFileClick.
 */
#include "components/folderlists.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace vk {

namespace {

// Item data role for a folder entry's full path; the item text carries indentation and cannot
// serve as the path.
constexpr int PathRole = Qt::UserRole;

// Absolute, with "." and ".." resolved, so roots and paths can be compared as plain strings.
QString cleanFolder(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

void sortCaseBlind(QStringList& names)
{
    // Order ignores case; ties fall back to a case-sensitive compare so the order is fixed, e.g.
    // "alt", "Bild", "Alt" sort to "Alt", "alt", "Bild".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

QString indent(int level)
{
    // Two spaces per level: level 3 gives six spaces.
    return QString(level * 2, QLatin1Char(' '));
}

} // namespace

QStringList driveRoots()
{
    QStringList mounts;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // A root mounted more than once is listed once; volumes that are not ready or not a folder
        // are left out.
        if (volume.isValid() && volume.isReady() && QFileInfo(root).isDir() && !mounts.contains(root))
            mounts << root;
    }
    std::sort(mounts.begin(), mounts.end());
    const QString home = cleanFolder(QDir::homePath());
    // Home is taken out of the sorted list if it is a mount root itself, then put first, so it
    // appears exactly once.
    mounts.removeAll(home);
    mounts.prepend(home);
    return mounts;
}

int driveIndexOf(const QStringList& roots, const QString& path)
{
    const QString clean = cleanFolder(path);
    int best = -1;
    for (int i = 0; i < roots.size(); ++i) {
        const QString& root = roots[i];
        // "/" holds every path; any other root must equal the path or be followed by "/", so
        // "/media/usb" does not hold "/media/usb2".
        const bool holds = clean == root || root == QLatin1String("/")
                           || clean.startsWith(root + QLatin1Char('/'));
        // The longest holding root wins: with "/" and "/mnt/data", the path "/mnt/data/x" picks
        // "/mnt/data"; a root of equal length keeps the earlier index.
        if (holds && (best < 0 || root.size() > roots[best].size()))
            best = i;
    }
    return best;
}

QStringList subfolderNames(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    sortCaseBlind(names);
    return names;
}

QStringList fileNamesWithSuffix(const QString& folder, const QString& suffix)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            names << name;
    sortCaseBlind(names);
    return names;
}

// ---- drives ----

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent), roots_(driveRoots())
{
    // Combo rows line up with roots_, so a row index maps straight back to its root.
    addItems(roots_);
    // activated fires only on a user choice, so showDriveOf does not raise OnChange.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (OnChange && index >= 0)
            OnChange(roots_[index]);
    });
}

void TDriveComboBox::showDriveOf(const QString& path)
{
    // -1 clears the selection when no root holds the path.
    setCurrentIndex(driveIndexOf(roots_, path));
}

QString TDriveComboBox::drive() const
{
    return currentIndex() >= 0 ? roots_[currentIndex()] : QString();
}

// ---- folders ----

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setDirectory(item->data(PathRole).toString()); });
}

void TDirectoryListBox::setDirectory(const QString& folder)
{
    // Walks up until a folder exists, e.g. "/tmp/gone/deeper" to "/tmp/gone" to "/tmp"; stopping
    // at "/" ends the loop even if nothing exists.
    QString target = cleanFolder(folder.isEmpty() ? QDir::homePath() : folder);
    while (!QFileInfo(target).isDir() && target != QLatin1String("/"))
        target = cleanFolder(target + QLatin1String("/.."));

    clear();
    // The path from the root down to the folder, each step one level further in.
    QStringList parts = target.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = QStringLiteral("/");
    auto* rootItem = new QListWidgetItem(QStringLiteral("/"), this);
    rootItem->setData(PathRole, path);
    int level = 1;
    for (const QString& part : parts) {
        path = QDir(path).filePath(part);
        auto* item = new QListWidgetItem(indent(level++) + part, this);
        item->setData(PathRole, path);
    }
    // The folder itself is current: it is the last path item, added before its subfolders.
    setCurrentRow(count() - 1);
    for (const QString& name : subfolderNames(target)) {
        auto* item = new QListWidgetItem(indent(level) + name, this);
        item->setData(PathRole, QDir(target).filePath(name));
    }

    // Showing the same folder again refreshes the list without firing OnChange.
    if (target != directory_) {
        directory_ = target;
        if (OnChange)
            OnChange(directory_);
    }
}

// ---- files ----

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (OnFileClick)
            OnFileClick(QDir(directory_).filePath(item->text()));
    });
}

void TFileListBox::setMask(const QString& mask)
{
    // "*.txt" becomes ".txt"; a mask without a star is used whole, and an empty mask matches every
    // file.
    suffix_ = mask.startsWith(QLatin1Char('*')) ? mask.mid(1) : mask;
    refill();
}

void TFileListBox::setDirectory(const QString& folder)
{
    directory_ = folder;
    refill();
}

QString TFileListBox::fileName(int row) const
{
    return row >= 0 && row < count() ? QDir(directory_).filePath(item(row)->text()) : QString();
}

void TFileListBox::keyPressEvent(QKeyEvent* event)
{
    // The row is noted before the base class moves it.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Moving to a file with the keys chooses it as a click does, so the chooser works
    // without a mouse.
    if (currentRow() != before && currentRow() >= 0 && OnFileClick)
        OnFileClick(fileName(currentRow()));
}

void TFileListBox::refill()
{
    clear();
    // Without a folder the list stays empty rather than showing the working directory, which
    // QDir("") would read.
    if (!directory_.isEmpty())
        addItems(fileNamesWithSuffix(directory_, suffix_));
}

} // namespace vk
