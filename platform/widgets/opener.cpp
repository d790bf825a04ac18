/*
 * Decides which addresses may be opened and passes them to QDesktopServices or to a replacement
 * opener kept in a function-local static pointer. isOpenableUrl runs before any opener sees an
 * address; file addresses pass only if they name a page of the folder set by setPageFolder.
 * UrlOpenerRecorder saves the current opener, installs itself and restores the saved one when
 * destroyed.
 */
#include "platform/widgets/opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vk {

namespace {

UrlOpener*& replacedOpener()
{
    static UrlOpener* opener = nullptr;
    return opener;
}

QString& pageFolder()
{
    static QString folder;
    return folder;
}

// A page of the page folder: a regular file named *.html whose real place, links followed, is
// directly inside the folder's real place. Anything else (other folders, "..", links out of the
// folder, sub-folders, other files) is refused.
bool isPageOfPageFolder(const QUrl& url)
{
    if (pageFolder().isEmpty() || url.hasQuery())
        return false;
    if (!url.host().isEmpty() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return false;
    const QFileInfo page(url.toLocalFile());
    if (!page.isAbsolute() || !page.fileName().endsWith(QLatin1String(".html")))
        return false;
    // canonicalFilePath is empty for a path that does not exist, so a missing folder or page fails
    // below. Comparing canonical paths refuses sub-folders and links out: for folder /help,
    // /help/sub/a.html has absolutePath /help/sub.
    const QString folder = QFileInfo(pageFolder()).canonicalFilePath();
    const QFileInfo real(page.canonicalFilePath());
    return !folder.isEmpty() && real.isFile() && real.absolutePath() == folder;
}

} // namespace

void setPageFolder(const QString& folder)
{
    pageFolder() = folder;
}

bool isOpenableUrl(const QString& url)
{
    // An address that strict parsing rejects is never opened.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !parsed.path().isEmpty();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !parsed.host().isEmpty();
    if (scheme == QLatin1String("file"))
        return isPageOfPageFolder(parsed);
    return false;
}

bool openUrl(const QString& url)
{
    if (!isOpenableUrl(url))
        return false;
    // The replacement gets the address string as given, not the parsed form.
    if (replacedOpener() != nullptr)
        return replacedOpener()->open(url);
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

void setUrlOpener(UrlOpener* opener)
{
    replacedOpener() = opener;
}

UrlOpenerRecorder::UrlOpenerRecorder() : previous_(replacedOpener())
{
    setUrlOpener(this);
}

UrlOpenerRecorder::~UrlOpenerRecorder()
{
    setUrlOpener(previous_);
}

bool UrlOpenerRecorder::open(const QString& url)
{
    // Recorded even when works_ is false, so tests see failed attempts too.
    opened_.push_back(url);
    return works_;
}

} // namespace vk
