#include "folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <map>

namespace vk {

namespace {

std::map<SpecialFolder, QString>& folderOverrides()
{
    static std::map<SpecialFolder, QString> overrides;
    return overrides;
}

QString& programFolderOverride()
{
    static QString path;
    return path;
}

QString systemFolder(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::Documents: {
        // Games save their files here; a fresh account may not have the folder yet.
        const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!path.isEmpty())
            QDir().mkpath(path);
        return path;
    }
    case SpecialFolder::ProgramFiles:
        // Installs go to the user's data home, where no administrator rights are needed.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case SpecialFolder::StartMenu:
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    case SpecialFolder::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    return {};
}

} // namespace

QString GetSpecialFolder(SpecialFolder folder)
{
    const auto it = folderOverrides().find(folder);
    if (it != folderOverrides().end())
        return it->second;
    return systemFolder(folder);
}

void setSpecialFolder(SpecialFolder folder, const QString& path)
{
    if (path.isEmpty())
        folderOverrides().erase(folder);
    else
        folderOverrides()[folder] = path;
}

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    // Before the application object exists the running executable still knows its place.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

void setProgramFolder(const QString& path)
{
    programFolderOverride() = path;
}

QString programFile(std::string_view relativePath)
{
    return programFolder() + QLatin1Char('/')
           + QString::fromUtf8(relativePath.data(), static_cast<qsizetype>(relativePath.size()));
}

} // namespace vk
