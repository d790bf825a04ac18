/*
 * Names and announces the kept copy of a damaged game file. KeepDamagedCopy hands the ".damaged"
 * path and the bytes to keepCopyUnderFreeName, and DamagedCopyNote gives empty text when there is
 * no copy.
 */
#include "gamefiles/damagedcopy.h"

#include "platform/safesave.h"

#include <QDir>

namespace vk {

QString DamagedCopyPath(const QString& location)
{
    return location + QStringLiteral(".damaged");
}

QString KeepDamagedCopy(const QString& location, std::string_view bytes)
{
    return keepCopyUnderFreeName(DamagedCopyPath(location), bytes);
}

QString DamagedCopyNote(const QString& copy)
{
    return copy.isEmpty() ? QString()
                          : QStringLiteral("Die Datei wird als \"%1\" aufbewahrt.\r\n").arg(QDir::toNativeSeparators(copy));
}

} // namespace vk
