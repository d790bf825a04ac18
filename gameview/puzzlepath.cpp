#include "gameview/puzzlepath.h"

#include "platform/text.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

namespace vk {

namespace {

// Whether anything is there, with any attributes: a dangling link counts too.
bool entryExists(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

[[noreturn]] void missingPath(const QString& path)
{
    throw errorNaming<PathError>(QStringLiteral("Der Pfad %1 existiert nicht!").arg(path));
}

} // namespace

QString ListedName(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.contains(name))
        return name;
    QString found;
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!found.isEmpty())
            return name; // two spellings in one folder: the given one is as good as any
        found = entry;
    }
    return found.isEmpty() ? name : found;
}

QString LangerPfadname(const QString& absolutePath)
{
    const QString path = QDir::cleanPath(absolutePath);
    if (path == QLatin1String("/"))
        return path;
    if (!entryExists(path))
        missingPath(path);
    // Every folder above an existing entry exists, so the walk down finds each component.
    QString result;
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString folder = result.isEmpty() ? QStringLiteral("/") : result;
        result += QLatin1Char('/') + ListedName(folder, name);
    }
    return result;
}

QString VollerLangerPfad(const QString& parameter)
{
    if (parameter.isEmpty())
        return {};
    return LangerPfadname(QDir::cleanPath(QDir::current().absoluteFilePath(parameter)));
}

} // namespace vk
