#include "setup/installactions.h"

#include "components/xml.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "setup/boxes.h"
#include "setup/desktopentry.h"
#include "setup/installpath.h"
#include "setup/safewrite.h"

#include <QDir>
#include <QFileInfo>

namespace vk::setup {

namespace {

// Programs (ELF files and scripts) are installed so that they can be run.
bool looksExecutable(std::string_view bytes)
{
    return bytes.starts_with("\x7f" "ELF") || bytes.starts_with("#!");
}

// The link's name as menus show it: the file name without its ".desktop".
QString linkName(const QString& linkPath)
{
    QString name = QFileInfo(linkPath).fileName();
    if (name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        name.chop(8);
    return name;
}

std::vector<std::string> splitAtBackslashes(std::string_view path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('\\', start);
        parts.emplace_back(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

InstallActions::InstallActions(const TXML& package, UninstallList& uninstallList)
    : package_(package), list_(uninstallList)
{
}

void InstallActions::forceFolders(std::string_view folderPath)
{
    for (std::size_t slash = folderPath.find('/', 1); slash != std::string_view::npos;
         slash = folderPath.find('/', slash + 1)) {
        const std::string prefix(folderPath.substr(0, slash + 1));
        const QString folder = fromAnsi(prefix);
        // A folder that could not be made is not recorded; the write behind it then fails.
        if (!QFileInfo(folder).isDir() && QDir().mkdir(folder))
            list_.addEntry("ordner", prefix);
    }
}

void InstallActions::installFile(std::string_view packagePath, std::string_view target)
{
    const auto stream = package_.getBinaryProp(package_.Root(), packagePath);
    if (!stream)
        throw FileCreateError(target);
    const std::string path = installPath(target);
    forceFolders(folderPart(path));
    if (!writeFileSafely(fromAnsi(path), stream->bytes(), looksExecutable(stream->bytes())))
        throw FileCreateError(target);
    list_.addEntry("dateien", path);
}

void InstallActions::createLink(std::string_view linkFile, std::string_view target)
{
    const std::string path = installPath(linkFile);
    DesktopEntry entry;
    entry.name = linkName(fromAnsi(path));
    entry.target = fileSystemPath(target);
    entry.comment = QStringLiteral("Link by Vako");
    if (!representableInDesktopEntry(entry.target))
        throw FileCreateError(linkFile);
    const QFileInfo targetInfo(entry.target);
    entry.launches = targetInfo.isFile() && targetInfo.isExecutable();
    if (entry.launches)
        entry.target = targetInfo.absoluteFilePath();
    forceFolders(folderPart(path));
    if (writeFileSafely(fromAnsi(path), desktopEntryText(entry).toUtf8().toStdString(), true))
        list_.addEntry("dateien", path);
}

void InstallActions::writeRegistryString(std::string_view path, std::string_view value)
{
    const std::vector<std::string> parts = splitAtBackslashes(path);
    const std::string& root = parts.front();
    const RegistryHive hive = root == "HKEY_LOCAL_MACHINE" ? RegistryHive::LocalMachine : RegistryHive::CurrentUser;
    try {
        std::string keyPath;
        for (std::size_t c = 1; c + 1 < parts.size(); ++c) {
            keyPath += "\\" + parts[c];
            if (!registryKeyExists(hive, keyPath)) {
                createRegistryKey(hive, keyPath);
                list_.addEntry("registry", root + "\\" + keyPath);
            }
        }
        writeRegistryValue(hive, keyPath, parts.back(), RegistryValue::text(value));
    } catch (const RegistryError&) {
        showBox("Unkritischer Fehler",
                "Setup konnte keine Daten in die Windows-Registrierdatenbank schreiben.\r"
                "Wahrscheinlich haben Sie nicht die n\xF6tigen Rechte.\r" // nötigen
                "Melden Sie sich als Administrator an, oder fragen Sie Ihren Systemadministrator",
                MsgIcon::Error);
    }
}

void InstallActions::saveUninstallData(std::string_view file)
{
    const std::string path = installPath(file);
    if (!writeFileSafely(fromAnsi(path), list_.fileText()))
        throw FileCreateError(file);
}

std::string InstallActions::getProgramFilesDir()
{
    if (!registryKeyExists(RegistryHive::LocalMachine, kWindowsVersionKey)) {
        showBox("Fehler", "Konnte Programm-Ordner nicht finden!", MsgIcon::Error);
        return {};
    }
    const auto value = readRegistryValue(RegistryHive::LocalMachine, kWindowsVersionKey, kProgramFilesDirValue);
    return value ? value->data : std::string();
}

std::string InstallActions::getStartmenuDir()
{
    return toAnsi(specialFolder(SpecialFolder::StartMenu));
}

std::string InstallActions::getDesktopDir()
{
    return toAnsi(specialFolder(SpecialFolder::Desktop));
}

std::vector<std::string> InstallActions::startmenuItems(std::size_t room)
{
    std::vector<std::string> names;
    const QString folder = specialFolder(SpecialFolder::StartMenu);
    if (folder.isEmpty())
        return names;
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (names.size() >= room)
            break;
        names.push_back(toAnsi(name));
    }
    return names;
}

bool InstallActions::directoryExists(std::string_view dir)
{
    return !dir.empty() && QFileInfo(fileSystemPath(dir)).isDir();
}

std::string InstallActions::extractFileDrive(std::string_view name)
{
    if (name.size() >= 2 && name[1] == ':')
        return std::string(name.substr(0, 2));
    if (name.size() >= 2 && isSeparator(name[0]) && isSeparator(name[1])) {
        // Two separators, the server, a separator and the share.
        std::size_t separators = 0;
        std::size_t end = 2;
        while (end < name.size()) {
            if (isSeparator(name[end]) && ++separators == 2)
                break;
            ++end;
        }
        return std::string(name.substr(0, end));
    }
    return {};
}

} // namespace vk::setup
