#include "setup/safewrite.h"

#include "platform/safesave.h"

#include <QFile>

namespace vk::setup {

bool writeFileSafely(const QString& path, std::string_view bytes, bool executable)
{
    if (!saveFileSafely(path, bytes))
        return false;
    QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (executable)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    return QFile::setPermissions(path, permissions);
}

} // namespace vk::setup
