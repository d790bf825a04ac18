#include "setup/installactions.h"

#include "components/xml.h"
#include "platform/folders.h"
#include "platform/keptfile.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "setup/boxes.h"
#include "setup/desktopentry.h"
#include "setup/installpath.h"
#include "setup/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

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

// The home folder's standard folders (the XDG base and user folders, and the folders that the
// installer is told to use for programs, menu entries and links): other programs share them.
QStringList sharedBaseFolders()
{
    QStringList folders;
    for (QStandardPaths::StandardLocation location :
         {QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
          QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation, QStandardPaths::PicturesLocation,
          QStandardPaths::MoviesLocation, QStandardPaths::TemplatesLocation, QStandardPaths::PublicShareLocation,
          QStandardPaths::GenericDataLocation, QStandardPaths::GenericConfigLocation,
          QStandardPaths::GenericCacheLocation, QStandardPaths::ApplicationsLocation, QStandardPaths::FontsLocation})
        folders << QStandardPaths::writableLocation(location);
    // Only looked up, never made: the lookups of the runtime and the documents folder would
    // create them, and an install makes no folder its script did not ask for.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    folders << (state.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/state") : state)
            << QDir::homePath() + QStringLiteral("/.local/bin") << qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (SpecialFolder special : {SpecialFolder::ProgramFiles, SpecialFolder::StartMenu, SpecialFolder::Desktop})
        folders << GetSpecialFolder(special);
    QStringList cleaned;
    for (const QString& folder : folders)
        if (!folder.isEmpty())
            cleaned << QDir::cleanPath(folder);
    return cleaned;
}

// True for a standard folder and for every folder above one: an uninstall must never remove it.
bool isSharedBaseFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(folder);
    for (const QString& shared : sharedBaseFolders())
        if (shared == path || shared.startsWith(path == u'/' ? path : path + u'/'))
            return true;
    return false;
}

// A link named like a Windows link is written as the desktop entry that menus read.
std::string withDesktopSuffix(std::string path)
{
    constexpr std::string_view windowsLink = ".lnk";
    if (path.size() > windowsLink.size()
        && ansiEqualsIgnoreCase(std::string_view(path).substr(path.size() - windowsLink.size()), windowsLink))
        path.replace(path.size() - windowsLink.size(), windowsLink.size(), ".desktop");
    return path;
}

} // namespace

InstallActions::InstallActions(const TXML& package, UninstallList& uninstallList)
    : package_(package), list_(uninstallList)
{
}

std::string InstallActions::forceFolders(std::string_view folderPath)
{
    std::string failed;
    for (std::size_t slash = folderPath.find('/', 1); slash != std::string_view::npos;
         slash = folderPath.find('/', slash + 1)) {
        const std::string prefix(folderPath.substr(0, slash + 1));
        const QString folder = fileSystemPath(prefix);
        if (QFileInfo(folder).isDir())
            continue;
        // A folder that could not be made is recorded all the same (an uninstall skips what is
        // not there); the write behind it then fails and says why.
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && failed.empty())
            failed = "Der Ordner " + prefix + " kann nicht angelegt werden: " + saveErrorReason(errno);
        if (!isSharedBaseFolder(folder))
            list_.addEntry("ordner", prefix);
    }
    return failed;
}

void InstallActions::installFile(std::string_view packagePath, std::string_view target)
{
    // Written straight from the package's bytes: a large file is held once, not twice.
    const std::optional<std::string_view> bytes = package_.getBinaryView(package_.Root(), packagePath);
    if (!bytes)
        throw FileCreateError(target, "Das Installationspaket enth\xE4lt unter " + std::string(packagePath)
                                          + " keine Daten."); // enthält
    const std::string path = installPath(target);
    const std::string folderFailure = forceFolders(folderPart(path));
    const SaveResult saved = writeInstalledFile(fileSystemPath(path), *bytes, looksExecutable(*bytes));
    if (!saved)
        throw FileCreateError(target, folderFailure.empty() ? saved.reason : folderFailure);
    list_.addEntry("dateien", path);
}

void InstallActions::createLink(std::string_view linkFile, std::string_view target)
{
    const std::string path = withDesktopSuffix(installPath(linkFile));
    DesktopEntry entry;
    entry.name = linkName(fileSystemPath(path));
    entry.target = fileSystemPath(target);
    entry.comment = QStringLiteral("Link by Vako");
    if (!representableInDesktopEntry(entry.target))
        throw FileCreateError(linkFile);
    const QFileInfo targetInfo(entry.target);
    entry.launches = targetInfo.isFile() && targetInfo.isExecutable();
    if (entry.launches)
        entry.target = targetInfo.absoluteFilePath();
    forceFolders(folderPart(path));
    // Recorded whether it was written or not, as scripts expect of their uninstall list.
    writeInstalledFile(fileSystemPath(path), desktopEntryText(entry).toUtf8().toStdString(), true);
    list_.addEntry("dateien", path);
}

void InstallActions::writeRegistryString(std::string_view path, std::string_view value)
{
    // A key name with a line break would break the uninstall list: refused before anything is written.
    if (path.find_first_of("\r\n") != std::string_view::npos) {
        showBox("Unkritischer Fehler",
                "Setup schreibt den Eintrag " + std::string(path)
                    + " nicht in die Registrierdatenbank: sein Name enth\xE4lt einen Zeilenumbruch.", // enthält
                MsgIcon::Error);
        return;
    }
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
    const QString target = fileSystemPath(path);
    KeptFile list(target, MaxUninstallListBytes);
    // Another install into the same target may save its list at the same time: under the lock,
    // the list there is read and joined with ours, so that neither loses what the other recorded.
    // The lock is waited for as long as the window lets the user wait.
    const KeptSave saved = list.save(
        [this, &target](const KeptRead& onDisk, bool& damaged) {
            if (!onDisk.readable())
                return list_.fileText();
            if (std::optional<std::string> joined = list_.fileTextJoinedWith(onDisk.bytes))
                return std::move(*joined);
            // No uninstall list of ours: it is kept beside as a copy before ours replaces it. A
            // link is replaced, not written through, so what it points to stays as it is.
            damaged = !QFileInfo(target).isSymLink();
            return list_.fileText();
        },
        nullptr, DefaultLockWaitMs, lockWaiting_,
        [](const QString& where, std::string_view bytes) { return writeInstalledFile(where, bytes); });
    if (lockWaitOver_)
        lockWaitOver_();
    if (!saved)
        throw FileCreateError(file, toAnsi(saved.reason));
}

std::string InstallActions::getProgramFilesDir()
{
    if (!registryKeyExists(RegistryHive::LocalMachine, kWindowsVersionKey)) {
        showBox("Fehler", "Konnte Programm-Ordner nicht finden!", MsgIcon::Error);
        return {};
    }
    const auto value = readRegistryValue(RegistryHive::LocalMachine, kWindowsVersionKey, kProgramFilesDirValue);
    // The store holds the programs folder as Windows-1252: a name that lost characters there is
    // given in the form the script can hold, or refused, never handed on damaged.
    const QString real = GetSpecialFolder(SpecialFolder::ProgramFiles);
    if (value && value->data == toAnsi(real) && !holdsInScript(real))
        return scriptFolderName(real);
    return value ? value->data : std::string();
}

std::string InstallActions::getStartmenuDir()
{
    return scriptFolderName(GetSpecialFolder(SpecialFolder::StartMenu));
}

std::string InstallActions::getDesktopDir()
{
    return scriptFolderName(GetSpecialFolder(SpecialFolder::Desktop));
}

std::vector<std::string> InstallActions::startmenuItems(std::size_t room)
{
    std::vector<std::string> names;
    const QString folder = GetSpecialFolder(SpecialFolder::StartMenu);
    if (folder.isEmpty())
        return names;
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (names.size() >= room)
            break;
        // A folder the script could only name wrongly is left out.
        if (holdsInScript(name))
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
