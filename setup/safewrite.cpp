#include "setup/safewrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <string>

namespace vk::setup {

namespace {

SaveResult failure(int error)
{
    return SaveResult{false, error, saveErrorReason(error)};
}

bool setInstalledPermissions(const QString& path, bool executable)
{
    QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (executable)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    return QFile::setPermissions(path, permissions);
}

// A free name beside path for the new file that then replaces a link.
QString besideName(const QString& path)
{
    for (int n = 0;; ++n) {
        const QString candidate = path + QStringLiteral(".neu%1").arg(n);
        if (!QFileInfo(candidate).exists() && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

} // namespace

SaveResult writeInstalledFile(const QString& path, std::string_view bytes, bool executable)
{
    return writeInstalledFile(path, [bytes](const SaveSink& sink) { sink(bytes); }, executable);
}

SaveResult writeInstalledFile(const QString& path, const std::function<void(const SaveSink& sink)>& produce,
                              bool executable)
{
    if (!QFileInfo(path).isSymLink()) {
        SaveResult saved = saveFileSafely(path, produce);
        if (saved && !setInstalledPermissions(path, executable))
            return failure(EPERM);
        return saved;
    }
    // The safe save would follow the link: the file is made beside it and renamed over the link.
    const QString beside = besideName(path);
    SaveResult saved = saveFileSafely(beside, produce);
    if (!saved)
        return saved;
    if (!setInstalledPermissions(beside, executable)) {
        QFile::remove(beside);
        return failure(EPERM);
    }
    if (std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        QFile::remove(beside);
        return failure(error);
    }
    return saved;
}

SaveResult writeInstalledFileIn(int folder, const std::string& name, std::string_view bytes, bool executable,
                                const QString& shown)
{
    return saveFileSafelyIn(folder, name, bytes, executable ? 0755 : 0644, shown, SaveFlush::Later);
}

} // namespace vk::setup
