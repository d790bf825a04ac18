#include "platform/widgets/germanlocale.h"

#include <QApplication>
#include <QAbstractItemModel>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

#include <algorithm>


namespace vk {

namespace {

constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
constexpr int DateColumn = 3;
const QString DateFormat = QStringLiteral("dd.MM.yyyy HH:mm");

// The file chooser's columns as a German user reads them: "3,0 MB", "05.03.2024 14:07".
class GermanFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != SizeColumn && index.column() != DateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == SizeColumn)
            return files->isDir(source)
                       ? QString()
                       : QLocale().formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
        return QLocale().toString(files->lastModified(source), DateFormat);
    }
};

// Gives every file chooser the German columns as it is shown, before it is on the screen (its
// views are not all made while it is constructed, so it cannot be done any earlier).
class FileChooserColumns : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* chooser = qobject_cast<QFileDialog*>(watched);
        if (!chooser)
            return false;
        if (!chooser->proxyModel())
            chooser->setProxyModel(new GermanFileColumns(chooser));
        auto* files = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!files)
            return false;
        // The chooser sizes its date column for its own shorter dates; ours would lose digits.
        if (const int needed = dateColumnWidth(*files); files->header()->sectionSize(DateColumn) < needed)
            files->header()->resizeSection(DateColumn, needed);
        // The German file types are longer than the room the chooser gives them: the column grows
        // to the widest type shown, as the folder's rows come in.
        if (!files->property("vkTypeColumnFits").toBool()) {
            files->setProperty("vkTypeColumnFits", true);
            QObject::connect(files->model(), &QAbstractItemModel::rowsInserted, files,
                             [files](const QModelIndex& parent, int first, int last) {
                                 widenTypeColumn(*files, parent, first, last);
                             });
        }
        return false;
    }

private:
    // Makes room for the types of the rows that came in (only those: a large folder comes in
    // many pieces).
    static void widenTypeColumn(QTreeView& files, const QModelIndex& parent, int first, int last)
    {
        const QFontMetrics metrics = files.fontMetrics();
        const int margin = 2 * (files.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &files) + 1);
        int needed = 0;
        for (int row = first; row <= last; ++row)
            needed = std::max(needed, metrics.horizontalAdvance(
                                          files.model()->index(row, TypeColumn, parent).data().toString()));
        needed += margin + metrics.averageCharWidth();
        if (files.header()->sectionSize(TypeColumn) < needed)
            files.header()->resizeSection(TypeColumn, needed);
    }

    // The widest date the column shows (digits are equally wide), with the room the view keeps
    // around a cell's text and a character to spare.
    static int dateColumnWidth(const QTreeView& files)
    {
        const QFontMetrics metrics = files.fontMetrics();
        const int margin = 2 * (files.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &files) + 1);
        return metrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + margin + metrics.averageCharWidth();
    }
};

} // namespace

void useGermanLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* application = QCoreApplication::instance();
    const QString filterName = QStringLiteral("vkGermanFileColumns");
    if (!application || application->findChild<QObject*>(filterName, Qt::FindDirectChildrenOnly))
        return; // installed already
    auto* filter = new FileChooserColumns(application);
    filter->setObjectName(filterName);
    application->installEventFilter(filter);
}

} // namespace vk
