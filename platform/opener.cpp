/*
 * Accepts only well-formed http, https and mailto URLs, parsed strictly, and hands them to the
 * desktop opener or to a test replacement held in a function-local static.
 */
#include "opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace vk {

namespace {

UrlOpener*& replacedOpener()
{
    static UrlOpener* opener = nullptr;
    return opener;
}

} // namespace

bool isOpenableUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !parsed.path().isEmpty();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !parsed.host().isEmpty();
    return false;
}

bool openUrl(const QString& url)
{
    if (!isOpenableUrl(url))
        return false;
    if (replacedOpener() != nullptr)
        return replacedOpener()->open(url);
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

void setUrlOpener(UrlOpener* opener)
{
    replacedOpener() = opener;
}

// Remembers the opener in place before, possibly nullptr, for the destructor.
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
    opened_.push_back(url);
    return works_;
}

} // namespace vk
