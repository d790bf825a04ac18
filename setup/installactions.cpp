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
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A link named like a Windows link is written as the desktop entry that menus read.
std::string withDesktopSuffix(std::string path)
{
    constexpr std::string_view windowsLink = ".lnk";
    if (path.size() > windowsLink.size()
        && ansiEqualsIgnoreCase(std::string_view(path).substr(path.size() - windowsLink.size()), windowsLink))
        path.replace(path.size() - windowsLink.size(), windowsLink.size(), ".desktop");
    return path;
}

// A link on the way to a file that is written by path: refused, naming it.
void refuseLinkOnTheWay(const std::string& path, std::string_view scriptPath)
{
    if (const InstallFolder opened = openInstallFolder(folderPart(path)); !opened.link.empty())
        throw FileCreateError(scriptPath, opened.link);
}

} // namespace

InstallActions::InstallActions(const TXML& package, UninstallList& uninstallList)
    : package_(package), list_(uninstallList)
{
}

InstallActions::~InstallActions()
{
    std::string ignored;
    flushInstalledFiles(ignored);
}

bool InstallActions::flushInstalledFiles(std::string& reason)
{
    bool flushed = true;
    for (const FolderHandle& folder : unflushed_)
        if (::syncfs(folder.fd()) != 0 && flushed) {
            flushed = false;
            reason = saveErrorReason(errno);
        }
    unflushed_.clear();
    return flushed;
}

void InstallActions::rememberUnflushed(int folder)
{
    struct stat info {};
    if (::fstat(folder, &info) != 0)
        return;
    for (const FolderHandle& known : unflushed_) {
        struct stat other {};
        if (::fstat(known.fd(), &other) == 0 && other.st_dev == info.st_dev)
            return;
    }
    if (const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0); copy >= 0)
        unflushed_.emplace_back(copy);
}

InstallFolder InstallActions::forceFolders(std::string_view folderPath, std::string_view scriptPath)
{
    InstallFolder opened = openInstallFolder(folderPath, [this](const std::string& folder, bool shared) {
        if (!shared)
            list_.addEntry("ordner", folder);
    });
    if (!opened.link.empty())
        throw FileCreateError(scriptPath, opened.link);
    return opened;
}

SaveResult InstallActions::writeBelowTarget(const std::string& path, std::string_view scriptPath,
                                            std::string_view bytes, bool executable, std::string& folderFailure)
{
    const std::string folder = folderPart(path);
    const QString folderName = fileSystemPath(folder);
    const std::string name = QFile::encodeName(fromAnsi(std::string_view(path).substr(folder.size()))).toStdString();
    const QString shown = fileSystemPath(path);
    if (lastFolder_ && folderName == lastFolderPath_) {
        if (SaveResult saved = writeInstalledFileIn(lastFolder_.fd(), name, bytes, executable, shown); saved)
            return saved;
        // The folder may have gone meanwhile: it is looked for (and made) once more.
    }
    lastFolder_ = FolderHandle();
    InstallFolder opened = forceFolders(folder, scriptPath);
    folderFailure = opened.failed;
    if (!opened.folder)
        return SaveResult{false, ENOENT, opened.failed};
    const SaveResult saved = writeInstalledFileIn(opened.folder.fd(), name, bytes, executable, shown);
    lastFolder_ = std::move(opened.folder);
    lastFolderPath_ = folderName;
    rememberUnflushed(lastFolder_.fd());
    return saved;
}

void InstallActions::installFile(std::string_view packagePath, std::string_view target)
{
    // Written straight from the package's bytes: a large file is held once, not twice.
    const std::optional<std::string_view> bytes = package_.getBinaryView(package_.Root(), packagePath);
    if (!bytes)
        throw FileCreateError(target, "Das Installationspaket enth\xE4lt unter " + std::string(packagePath)
                                          + " keine Daten."); // enthält
    const std::string path = installPath(target);
    std::string folderFailure;
    const SaveResult saved = writeBelowTarget(path, target, *bytes, looksExecutable(*bytes), folderFailure);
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
    // Recorded whether it was written or not, as scripts expect of their uninstall list.
    std::string folderFailure;
    writeBelowTarget(path, linkFile, desktopEntryText(entry).toUtf8().toStdString(), true, folderFailure);
    list_.addEntry("dateien", path);
}

void InstallActions::writeRegistryString(std::string_view path, std::string_view value)
{
    // A key name with a line break would break the uninstall list: refused before anything is written.
    if (path.find_first_of("\r\n") != std::string_view::npos) {
        showBox("Unkritischer Fehler",
                "Setup schreibt den Eintrag " + withLineBreaksShown(path)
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

void InstallActions::addToUninstallData(std::string_view section, std::string_view entry)
{
    try {
        list_.addEntry(section, entry);
    } catch (const LineBreakError& refused) {
        showBox("Unkritischer Fehler", refused.what(), MsgIcon::Error);
    }
}

void InstallActions::saveUninstallData(std::string_view file)
{
    const std::string path = installPath(file);
    refuseLinkOnTheWay(path, file);
    // What the list names is on the disk before the list is.
    if (std::string reason; !flushInstalledFiles(reason))
        throw FileCreateError(file, "Die installierten Dateien konnten nicht sicher auf den Datentr\xE4ger "
                                    "geschrieben werden: " + reason); // Datenträger
    const QString target = fileSystemPath(path);
    KeptFile list(target, MaxUninstallListBytes);
    // Another install into the same target may save its list at the same time: under the lock,
    // the list there is read and joined with ours, so that neither loses what the other recorded.
    // The lock is waited for as long as the window lets the user wait.
    // Where no list is there yet, ours is written line by line rather than held as one text.
    bool writeOurs = false;
    const KeptSave saved = list.save(
        [this, &target, &writeOurs](const KeptRead& onDisk, bool& damaged) {
            if (!onDisk.readable()) {
                writeOurs = true;
                return std::string();
            }
            if (std::optional<std::string> joined = list_.fileTextJoinedWith(onDisk.bytes))
                return std::move(*joined);
            // No uninstall list of ours: it is kept beside as a copy before ours replaces it. A
            // link is replaced, not written through, so what it points to stays as it is.
            damaged = !QFileInfo(target).isSymLink();
            return list_.fileText();
        },
        nullptr, DefaultLockWaitMs, lockWaiting_,
        [this, &writeOurs](const QString& where, std::string_view bytes) {
            if (writeOurs)
                return writeInstalledFile(where, [this](const SaveSink& sink) { list_.writeFileText(sink); });
            return writeInstalledFile(where, bytes);
        });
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
