// Install actions on their own: the path gate, the uninstall list, files, links, settings-store
// strings and the folder queries.
#include "package_fixture.h"

#include "platform/folders.h"
#include "platform/keptfile.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/safesave.h"
#include "platform/text.h"
#include "setup/desktopentry.h"
#include "setup/installactions.h"
#include "setup/installpath.h"
#include "setup/uninstalllist.h"
#include "setup/valuebuiltins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace vk::setup::test {
namespace {

TEST(InstallPath, NormalisesSeparatorsAndRefusesWhatEscapesOrIsUnclear)
{
    EXPECT_EQ(installPath("\\home\\a\\\\b//c.txt"), "/home/a/b/c.txt");
    EXPECT_EQ(installPath("/home/a/b/"), "/home/a/b/");
    EXPECT_EQ(installPath("/home/Spa\xDF/x"), "/home/Spa\xDF/x");
    // "..b" and "c." are names rather than dot segments, so they pass unchanged.
    EXPECT_EQ(installPath("/a/..b/c."), "/a/..b/c.");
    // Refused with FileCreateError: an empty path, a relative path, a drive-letter path, a "." or
    // ".." segment, a line break, and the bytes 0x01, 0x7f and 0x81, while the byte 0xDF above is
    // kept.
    for (const std::string& bad : std::initializer_list<std::string>{"", "a/b", "C:\\Programme\\x", "/a/../b", "/a/./b", "/a/..", "/a/b\nc",
                                  "/a/\x01", "/a/\x7f", "/a/\x81"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(installPath(bad), FileCreateError);
    }
    // fileSystemPath reads the script's single-byte path into a QString and turns its backslash
    // into a slash, just as installPath does.
    EXPECT_EQ(fileSystemPath("/home/Spa\xDF\\x"), QStringLiteral("/home/Spaß/x"));
}

TEST(UninstallList, NewestEntryComesFirstAndNewSectionsGoToTheEnd)
{
    // Entries of one section are listed newest first, and a section's header is appended after the
    // last line on its first use. fileText puts the three header lines first and ends every line
    // with CRLF, so "/a/2" lands above "/a/1" and "[ordner]" follows all of "[dateien]".
    UninstallList list;
    list.addEntry("dateien", "/a/1");
    list.addEntry("ordner", "/a/");
    list.addEntry("dateien", "/a/2");
    list.addEntry("ordner", "/b/");
    EXPECT_EQ(list.fileText(), "// Informationen zur Deinstallation\r\n// Automatisch erzeugt von Vako-Setup 2.0\r\n\r\n"
                               "[dateien]\r\n/a/2\r\n/a/1\r\n[ordner]\r\n/b/\r\n/a/\r\n");

    // Below the first line that reads as the header, even when that is an entry of another section.
    UninstallList odd;
    // Traced: "x" goes below "[eigene]". The entry "[dateien]" goes directly below "[eigene]",
    // above "x", and "y" lands there again. "/a/1" and "/a/2" then go below that entry line
    // instead of under a header of their own, which leaves "x" at the bottom of what reads as the
    // dateien section.
    odd.addEntry("eigene", "x");
    odd.addEntry("eigene", "[dateien]");
    odd.addEntry("eigene", "y");
    odd.addEntry("dateien", "/a/1");
    odd.addEntry("dateien", "/a/2");
    odd.addEntry("ordner", "/a/");
    odd.addEntry("eigene", "z");
    EXPECT_EQ(odd.fileText(), "// Informationen zur Deinstallation\r\n// Automatisch erzeugt von Vako-Setup 2.0\r\n\r\n"
                              "[eigene]\r\nz\r\ny\r\n[dateien]\r\n/a/2\r\n/a/1\r\nx\r\n[ordner]\r\n/a/\r\n");
}

TEST(UninstallList, EntriesKeepTheirExactTextWhateverTheirFolders)
{
    // Folders shared, left and come back to, entries without a folder or without a name, and a
    // header with a "/" that an entry of another section reads as.
    const std::vector<std::pair<std::string, std::string>> added = {
        {"dateien", "/a/1"}, {"dateien", "/b/1"}, {"dateien", "/a/2"}, {"eigene", "ohne"},
        {"eigene", "[x/y]"}, {"eigene", "/a/"}, {"eigene", "/"}, {"x/y", "/a/3"},
        {"dateien", "//"}, {"x/y", "c/d/e"}, {"dateien", ""}, {"eigene", "/b/1"},
    };
    // "/a/3" and "c/d/e" go below the entry "[x/y]" inside eigene, so no "[x/y]" header is ever
    // appended. "" and "//" stay as lines of their own, and no entry is grouped or rewritten by
    // its folder.
    UninstallList list;
    for (const auto& [section, entry] : added)
        list.addEntry(section, entry);
    const std::vector<std::string> expected = {
        "// Informationen zur Deinstallation", "// Automatisch erzeugt von Vako-Setup 2.0", "",
        "[dateien]", "", "//", "/a/2", "/b/1", "/a/1",
        "[eigene]", "/b/1", "/", "/a/", "[x/y]", "c/d/e", "/a/3", "ohne",
    };
    // lines() gives the three header lines followed by the body, without line ends; fileText is
    // each of them plus CRLF.
    EXPECT_EQ(list.lines(), expected);
    std::string text;
    for (const std::string& line : expected)
        text += line + "\r\n";
    EXPECT_EQ(list.fileText(), text);
}

TEST(UninstallList, ItsTextIsHandedOnInPiecesOfWholeLinesUntilRefused)
{
    // 20000 entries make the text long enough that writeFileText hands it out in more than one
    // piece. Each piece ends with CRLF, so no line is split between two calls.
    UninstallList list;
    for (int i = 0; i < 20000; ++i)
        list.addEntry(i % 2 ? "dateien" : "ordner", "/ziel/ordner" + std::to_string(i % 3) + "/datei" + std::to_string(i));
    std::vector<std::string> pieces;
    list.writeFileText([&](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    });
    ASSERT_GT(pieces.size(), 1u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_TRUE(piece.ends_with("\r\n"));
        joined += piece;
    }
    EXPECT_EQ(joined, list.fileText());

    int calls = 0;
    // The sink returns true on its first call (calls becomes 1) and false on its second;
    // writeFileText stops there, so there is no third call.
    list.writeFileText([&](std::string_view) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
}

TEST(UninstallList, EntriesWithLineBreaksAreRefused)
{
    // A CR or LF in either the section or the entry throws LineBreakError, since it would let one
    // entry read back as several lines or as a header.
    UninstallList list;
    EXPECT_THROW(list.addEntry("eigene", "a\r\n[dateien]"), LineBreakError);
    EXPECT_THROW(list.addEntry("eig\nene", "a"), LineBreakError);
    EXPECT_THROW(list.addEntry("eigene", "a\r"), LineBreakError);
    // Three lines are just the header, so none of the refused calls left anything behind.
    EXPECT_EQ(list.lines().size(), 3u);
}

TEST(UninstallList, JoinedWithASavedListKeepsBothAndOursComeFirst)
{
    UninstallList list;
    list.addEntry("dateien", "/z/neu");
    list.addEntry("dateien", "/z/beide");
    list.addEntry("eigene", "x");
    const std::string head = "// Informationen zur Deinstallation\r\n// Automatisch erzeugt von Vako-Setup 2.0\r\n\r\n";
    // Saved by another install: its sections in its order, one entry that we hold as well; a
    // file edited elsewhere may end its lines with LF alone.
    const auto joined = list.fileTextJoinedWith(head + "[ordner]\r\n/z/\r\n[dateien]\r\n/z/beide\n/z/alt\r\n");
    ASSERT_TRUE(joined);
    EXPECT_EQ(*joined, head + "[ordner]\r\n/z/\r\n[dateien]\r\n/z/beide\r\n/z/neu\r\n/z/alt\r\n[eigene]\r\nx\r\n");
    EXPECT_EQ(list.fileTextJoinedWith(list.fileText()), list.fileText()) << "a second save of one list adds nothing";
    // An empty optional comes back for text that does not start with the whole header: nothing,
    // plain notes, or a header cut off after 40 characters.
    for (const std::string& foreign : {std::string(), std::string("Notizen\r\n"), head.substr(0, 40)})
        EXPECT_FALSE(list.fileTextJoinedWith(foreign)) << foreign;
}

// Fixture: a temporary folder whose script-form path is root, with the settings store and the
// start menu redirected into it.
class Actions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // toAnsi gives the single-byte script form of the folder, the form the action methods
        // take.
        root = toAnsi(dir.path());
        setRegistryFolder(dir.filePath("registry"));
        setSpecialFolder(SpecialFolder::StartMenu, dir.filePath("menu"));
    }
    void TearDown() override
    {
        // An empty folder puts the default back, so later tests do not use folders that dir
        // removes when it goes.
        setRegistryFolder({});
        setSpecialFolder(SpecialFolder::StartMenu, {});
    }
    std::string section(const std::string& name) const
    {
        // Collects the lines below "[name]" up to the next line that starts with "[", each
        // followed by "|". Like the list itself, it takes any such line as a header, so an entry
        // starting with "[" would end the section here.
        std::string out;
        bool inside = false;
        for (const std::string& line : list.lines()) {
            if (!line.empty() && line.front() == '[')
                inside = line == "[" + name + "]";
            else if (inside)
                out += line + "|";
        }
        return out;
    }

    QTemporaryDir dir;
    std::string root;
    Package package;
    UninstallList list;
    // Members start in declaration order, so package and list already exist when actions is built
    // from them.
    InstallActions actions{package.tree(), list};
    MessageBoxRecorder boxes;
};

TEST_F(Actions, InstallFileMakesAndRecordsOnlyTheFoldersItCreated)
{
    package.put("xml.daten.a.bin", "eins").put("xml.daten.b.bin", "zwei");
    // The backslash form and the slash form reach the same folder. The first call makes A/ and
    // then A/B/, so the newest-first list shows A/B/ before A/; the second call makes and records
    // no folder.
    actions.installFile("xml.daten.a.bin", root + "\\A\\B\\datei.txt");
    actions.installFile("xml.daten.b.bin", root + "/A/B/zwei.txt");
    EXPECT_EQ(section("ordner"), root + "/A/B/|" + root + "/A/|");
    EXPECT_EQ(section("dateien"), root + "/A/B/zwei.txt|" + root + "/A/B/datei.txt|");
    QFile file(dir.filePath("A/B/datei.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "eins");
}

TEST_F(Actions, ALongListIsSavedWholeWhereNoneIsAndJoinedWhereOneIs)
{
    // 5000 entries spread over four folders; the first save finds no file and writes the whole
    // text.
    for (int i = 0; i < 5000; ++i)
        actions.addToUninstallData("eigene", root + "/ordner" + std::to_string(i % 4) + "/eintrag" + std::to_string(i));
    const std::string path = root + "/deinstallation.txt";
    actions.saveUninstallData(path);
    QFile saved(QString::fromStdString(path));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), list.fileText());
    // Closed so the next open reads the file as the second save leaves it.
    saved.close();

    actions.addToUninstallData("eigene", root + "/neu");
    const std::string before = list.fileText();
    // A list exists now, and the join only adds "/neu", which ours already holds at the top, so
    // the file equals our own text.
    actions.saveUninstallData(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), before);
}

TEST_F(Actions, InstallFileOfAMissingPackageValueWritesAndRecordsNothing)
{
    // The missing package value is found before any folder is made, so neither "neu" nor a list
    // entry appears.
    EXPECT_THROW(actions.installFile("xml.daten.fehlt.bin", root + "/neu/x.txt"), FileCreateError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("neu")));
    EXPECT_EQ(list.lines().size(), 3u);
}

TEST_F(Actions, AFileThatCannotBeWrittenIsTheFileErrorAndStaysUnrecorded)
{
    package.put("xml.daten.a.bin", "eins");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("besetzt/x.txt"))); // a folder where the file should go
    EXPECT_THROW(actions.installFile("xml.daten.a.bin", root + "/besetzt/x.txt"), FileCreateError);
    EXPECT_EQ(section("dateien"), "");
}

TEST_F(Actions, AFailedOverwriteKeepsTheInstalledFileWhole)
{
    package.put("xml.daten.alt.bin", "alt").put("xml.daten.neu.bin", std::string(20000, 'n'));
    actions.installFile("xml.daten.alt.bin", root + "/datei.txt");
    const struct {
        SaveStep step;
        int error;
    } faults[] = {{SaveStep::Write, ENOSPC}, {SaveStep::Flush, EIO}, {SaveStep::Rename, EACCES}};
    for (const auto& fault : faults) {
        // ScopedSaveFault makes the chosen step of a save fail with the given errno; write, flush
        // and rename are each tried in turn.
        ScopedSaveFault failing(fault.step, fault.error, 8192);
        // The 20000-byte content is meant to replace the 3-byte file "alt", and the save fails
        // partway.
        EXPECT_THROW(actions.installFile("xml.daten.neu.bin", root + "/datei.txt"), FileCreateError);
        QFile file(dir.filePath("datei.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "alt") << static_cast<int>(fault.step);
        // Hidden files are included here, so no temporary file may be left beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"datei.txt"});
    }
    // Only the first, successful install is recorded; the three failed ones add nothing.
    EXPECT_EQ(section("dateien"), root + "/datei.txt|");
}

TEST_F(Actions, LinksAndFoldersThatCouldNotBeMadeAreRecordedAllTheSame)
{
    QFile blocker(dir.filePath("datei"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Its folder is a file: neither the folders nor the link can be made.
    actions.createLink(root + "/datei/unter/link.desktop", "/usr/bin/true");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(section("dateien"), root + "/datei/unter/link.desktop|");
    EXPECT_EQ(section("ordner"), root + "/datei/unter/|" + root + "/datei/|");
    // Menue does not exist yet: it is made and recorded, and the link is written.
    actions.createLink(root + "/Menue/link.desktop", "/usr/bin/true");
    EXPECT_EQ(section("dateien"), root + "/Menue/link.desktop|" + root + "/datei/unter/link.desktop|");
    EXPECT_EQ(section("ordner"), root + "/Menue/|" + root + "/datei/unter/|" + root + "/datei/|");
    EXPECT_TRUE(QFileInfo(dir.filePath("Menue/link.desktop")).isFile());
    // A file that fails stays out of the list; every missing folder met on its way is in it,
    // each time it is met.
    package.put("xml.daten.a.bin", "eins");
    // installFile throws and its file stays out of the list, but "datei/x/" and "datei/" are
    // recorded again, so "datei/" now appears twice in ordner.
    EXPECT_THROW(actions.installFile("xml.daten.a.bin", root + "/datei/x/a.txt"), FileCreateError);
    EXPECT_EQ(section("ordner"),
              root + "/datei/x/|" + root + "/datei/|" + root + "/Menue/|" + root + "/datei/unter/|" + root + "/datei/|");
    EXPECT_EQ(section("dateien"), root + "/Menue/link.desktop|" + root + "/datei/unter/link.desktop|");
}

TEST_F(Actions, LinksToAnyTargetNameAreValidDesktopEntries)
{
    // "\\" separates in script paths, so a target's name cannot hold one; every other special
    // character of the command line can.
    const QString odd = dir.filePath("Spiel \"1\" $HOME `x` 100% a;c'd <>|&*?#() ä=1");
    QFile program(odd);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    // A tab and a newline in a target name must come out escaped in the entry.
    const QString page = dir.filePath("Seite\tneu\nzwei.txt");
    QFile(page).open(QIODevice::WriteOnly);
    // The link name holds a quote and the byte 0xE4 in script form; in the written file it must
    // read as UTF-8.
    actions.createLink(root + "/l/Spiel \"\xE4\" 1.desktop", toAnsi(odd));
    actions.createLink(root + "/l/seite.desktop", toAnsi(page));
    actions.createLink(root + "/l/web.desktop", "https://example.org/a b?x=\"1\"");
    const QStringList links = QDir(dir.filePath("l")).entryList(QDir::Files);
    ASSERT_EQ(links.size(), 3);
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        QProcess validate;
        validate.start("desktop-file-validate", {dir.filePath("l/" + link)});
        // Each written entry is checked by the desktop-file-validate tool, waiting up to 20
        // seconds; exit code 0 means it found no error.
        ASSERT_TRUE(validate.waitForFinished(20000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    }
    QFile launcher(dir.filePath("l/Spiel \"ä\" 1.desktop"));
    ASSERT_TRUE(launcher.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(launcher.readAll());
    EXPECT_TRUE(text.contains("\nType=Application\n")) << text.toStdString();
    // Name is the link's file name without ".desktop", read back as UTF-8.
    EXPECT_TRUE(text.contains("\nName=Spiel \"ä\" 1\n")) << text.toStdString();
    // quoteExecArgument wraps an argument that holds special characters in double quotes. It puts
    // a backslash before each backslash, quote, $ and backtick, and doubles %; "/usr/bin/spiel"
    // needs none of this and stays bare.
    EXPECT_EQ(quoteExecArgument("/a b/c\\d\"e$f`g%h"), "\"/a b/c\\\\d\\\"e\\$f\\`g%%h\"");
    EXPECT_EQ(quoteExecArgument("/usr/bin/spiel"), "/usr/bin/spiel");
    // escapeDesktopString turns backslash, newline, tab and CR into their two-character escapes.
    EXPECT_EQ(escapeDesktopString("a\\b\nc\td\re"), "a\\\\b\\nc\\td\\re");
}

TEST_F(Actions, RegistryStringsCreateAndRecordMissingKeysUnderTheRootAsWritten)
{
    // The root may be written in full or as HKCU; the last segment is the value name and the rest
    // is the key.
    actions.writeRegistryString("HKEY_CURRENT_USER\\Software\\Firma\\Spiel\\Pfad", "/opt/spiel");
    actions.writeRegistryString("HKCU\\Software\\Firma\\Spiel\\Version", "2");
    actions.writeRegistryString("HKEY_LOCAL_MACHINE\\Software\\Firma\\Maschine", "ja");
    // Created keys are recorded in the registry section, newest first, with a doubled backslash
    // after the root. Traced: the first call records Firma and then Firma\Spiel, the second finds
    // both and records nothing, and the third records Firma under the machine root. Software
    // itself is listed in neither root.
    EXPECT_EQ(section("registry"), "HKEY_LOCAL_MACHINE\\\\Software\\Firma|HKEY_CURRENT_USER\\\\Software\\Firma\\Spiel|"
                                   "HKEY_CURRENT_USER\\\\Software\\Firma|");
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Firma\\Spiel", "Pfad"),
              RegistryValue::text("/opt/spiel"));
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Firma\\Spiel", "Version"), RegistryValue::text("2"));
    EXPECT_EQ(readRegistryValue(RegistryHive::LocalMachine, "Software\\Firma", "Maschine"), RegistryValue::text("ja"));
    // A successful write shows no box.
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Actions, ARegistryThatCannotBeWrittenShowsTheNonCriticalBox)
{
    // A file named keinordner sits where the registry folder's parent should be, so the write
    // cannot succeed.
    QFile blocker(dir.filePath("keinordner"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setRegistryFolder(dir.filePath("keinordner/registry"));
    actions.writeRegistryString("HKEY_CURRENT_USER\\Software\\Firma\\Wert", "x");
    ASSERT_EQ(boxes.count(), 1u);
    // messageBoxLogLine joins caption, text and icon with "|" and writes each line break as a
    // literal \n.
    EXPECT_EQ(messageBoxLogLine(boxes.boxes()[0]),
              "Unkritischer Fehler|Setup konnte keine Daten in die Windows-Registrierdatenbank schreiben.\\n"
              "Wahrscheinlich haben Sie nicht die nötigen Rechte.\\nMelden Sie sich als Administrator an, oder "
              "fragen Sie Ihren Systemadministrator|error");
}

TEST_F(Actions, StartMenuItemsAreItsSubFoldersUpToTheRoomMade)
{
    // Besides the 103 groups there are one plain file and one hidden folder. Only visible
    // subfolders count, and the argument caps the count at 100.
    for (int i = 0; i < 103; ++i)
        ASSERT_TRUE(QDir().mkpath(dir.filePath("menu/Gruppe " + QString::number(i))));
    QFile(dir.filePath("menu/eintrag.desktop")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("menu/.versteckt")));
    const std::vector<std::string> items = InstallActions::startmenuItems(100);
    EXPECT_EQ(items.size(), 100u);
    for (const std::string& item : items)
        EXPECT_TRUE(item.starts_with("Gruppe ")) << item;
}

// Sets (or, with a null value, removes) an environment variable for its lifetime.
class ScopedEnv {
public:
    // qgetenv gives a null QByteArray for an unset variable, so old_ tells "unset" apart from "set
    // to empty".
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Puts back exactly what was there, unsetting a variable that did not exist before.
    ~ScopedEnv()
    {
        if (old_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, old_);
    }
    // Copying is deleted so that the old value is put back only once.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name's text must outlive the object; every caller here
    // passes a string literal.
    const char* name_;
    QByteArray old_;
};

// The home folder for its lifetime, without XDG folders of the environment beside it.
class ScopedHome {
public:
    // Members are built in declaration order, so HOME is set first and put back last, since
    // destruction runs in reverse.
    explicit ScopedHome(const QString& home) : home_("HOME", QFile::encodeName(home)) {}

private:
    ScopedEnv home_;
    // The three XDG variables are removed so that folder queries go by HOME alone.
    ScopedEnv data_{"XDG_DATA_HOME", {}}, config_{"XDG_CONFIG_HOME", {}}, desktop_{"XDG_DESKTOP_DIR", {}};
};

int modeOf(const QString& path)
{
    // info starts zeroed, so a failed stat gives mode 0 after the failed expectation.
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // 07777 keeps the permission bits together with setuid, setgid and sticky, and drops the file
    // type.
    return static_cast<int>(info.st_mode & 07777);
}

std::string readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened counts as a failure and reads as an empty string.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

void writeAll(const QString& path, std::string_view bytes)
{
    QFile file(path);
    // An ASSERT here ends only this helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

TEST(InstallPath, ALeadingTildeIsTheHomeFolder)
{
    // A leading "~" stays in the path while separators are tidied, and "~" alone gains a trailing
    // slash.
    EXPECT_EQ(installPath("~/Spiele\\wirbelrund//x"), "~/Spiele/wirbelrund/x");
    EXPECT_EQ(installPath("~"), "~/");
    // Refused: a user name after the tilde, a tilde followed by anything but a slash, a tilde
    // inside the path, and ".." after "~/".
    for (const std::string& bad : std::initializer_list<std::string>{"~anna/x", "~x", "a/~/b", "~/../etc"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(installPath(bad), FileCreateError);
    }
    const ScopedHome home(QStringLiteral("/home/\u0430\u043D\u043D\u0430")); // Cyrillic: kept as it is
    // fileSystemPath replaces a leading "~" with HOME as it stands, even a home that the script's
    // single-byte form could not hold; a tilde inside a path stays literal.
    EXPECT_EQ(fileSystemPath("~/Spiele\\x"), QStringLiteral("/home/\u0430\u043D\u043D\u0430/Spiele/x"));
    EXPECT_EQ(fileSystemPath("/a/~/b"), "/a/~/b");
}

TEST(InstallPath, FoldersBelowAHomeWindows1252CannotHoldGoByTheHomeForm)
{
    const QString anna = QStringLiteral("/home/\u0430\u043D\u043D\u0430");
    const ScopedHome home(anna);
    struct Case {
        QString folder;
        std::string script; // empty: refused
    };
    // scriptFolderName gives the script's name for a real folder. Below a home the script cannot
    // name, it uses the "~" form and drops a trailing slash. A folder outside the home whose
    // letters fit is returned as single bytes, and one whose own letters do not fit throws
    // FolderNameError. The home's name followed by "x/Spiele" is a sibling folder, not one below
    // the home.
    const Case cases[] = {
        {anna + "/.local/share", "~/.local/share"},
        {anna + "/Desktop/", "~/Desktop"},
        {anna, "~"},
        {QStringLiteral("/opt/Spa\u00DF"), "/opt/Spa\xDF"},
        // What the script could still not name stays refused.
        {anna + QStringLiteral("/\u0418\u0433\u0440\u044B"), ""},
        {anna + "x/Spiele", ""},
        {QStringLiteral("/opt/\u0418"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        if (c.script.empty())
            EXPECT_THROW(scriptFolderName(c.folder), FolderNameError);
        else
            EXPECT_EQ(scriptFolderName(c.folder), c.script);
    }
}

TEST_F(Actions, InstallingIntoTheHomeFolderByTildeWritesThereAndRecordsAsTheScriptSaid)
{
    // HOME points into the temporary folder, so "~" paths land inside it.
    const ScopedHome home(dir.filePath("heim"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("heim")));
    package.put("xml.daten.a.bin", "eins");
    // The file is written below HOME, but its folders are recorded as the script wrote them, in
    // the "~" form.
    actions.installFile("xml.daten.a.bin", "~/Spiele/wirbelrund/a.txt");
    actions.createLink("~/Spiele/start.desktop", "~/Spiele/wirbelrund/a.txt");
    EXPECT_EQ(readAll(dir.filePath("heim/Spiele/wirbelrund/a.txt")), "eins");
    // The link's command holds the expanded path, not "~".
    EXPECT_TRUE(readAll(dir.filePath("heim/Spiele/start.desktop")).find(dir.filePath("heim/Spiele/wirbelrund/a.txt").toStdString())
                != std::string::npos);
    EXPECT_EQ(section("ordner"), "~/Spiele/wirbelrund/|~/Spiele/|");
    // No folder literally named "~" appears in the working folder.
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/~"));
    EXPECT_TRUE(InstallActions::directoryExists("~/Spiele"));
}

TEST_F(Actions, FailedWritesSayWhy)
{
    package.put("xml.daten.a.bin", std::string(10000, 'a'));
    const struct {
        int error;
        const char* reason;
    } cases[] = {{ENOSPC, "Der Datentr\xE4ger ist voll."}, {EROFS, "Der Datentr\xE4ger ist schreibgesch\xFCtzt."}};
    for (const auto& c : cases) {
        // Files and the uninstall list both report "Datei <path> kann nicht erstellt werden: "
        // followed by a reason chosen from the errno.
        ScopedSaveFault failing(SaveStep::Write, c.error);
        try {
            actions.installFile("xml.daten.a.bin", root + "/x.txt");
            ADD_FAILURE() << "no error";
        } catch (const FileCreateError& e) {
            EXPECT_EQ(std::string(e.what()), "Datei " + root + "/x.txt kann nicht erstellt werden: " + c.reason);
        }
        try {
            actions.saveUninstallData(root + "/deinstallation.txt");
            ADD_FAILURE() << "no error";
        } catch (const FileCreateError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Datei " + root + "/deinstallation.txt kann nicht erstellt werden: " + c.reason);
        }
    }
    // A folder that cannot be made names itself and why.
    QFile blocker(dir.filePath("datei"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // When a folder on the way cannot be made, the reason names the first such folder, here
    // datei/, and why it failed.
    try {
        actions.installFile("xml.daten.a.bin", root + "/datei/unter/x.txt");
        ADD_FAILURE() << "no error";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Datei " + root + "/datei/unter/x.txt kann nicht erstellt werden: Der Ordner "
                                             + root + "/datei/ kann nicht angelegt werden: "
                                             + "An dieser Stelle steht bereits eine Datei.");
    }
    try {
        // A missing package value gives a reason that names its key.
        actions.installFile("xml.daten.fehlt.bin", root + "/y.txt");
        ADD_FAILURE() << "no error";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Datei " + root
                                             + "/y.txt kann nicht erstellt werden: Das Installationspaket enth\xE4lt "
                                               "unter xml.daten.fehlt.bin keine Daten.");
    }
    // None of the failed files is recorded.
    EXPECT_EQ(section("dateien"), "");
}

TEST_F(Actions, AListWithAByteOrderMarkIsJoinedAndAnotherFileIsKeptBeside)
{
    const QString path = dir.filePath("deinstallation.txt");
    // A byte order mark before the header still counts as a saved list, so the file ends up
    // holding both lists' entries.
    const std::string theirs = "\xEF\xBB\xBF" + UninstallList().fileText() + "[dateien]\r\n/andere/datei\r\n";
    writeAll(path, theirs);
    list.addEntry("dateien", "/meine/datei");
    actions.saveUninstallData(root + "/deinstallation.txt");
    const std::string joined = readAll(path);
    EXPECT_NE(joined.find("/andere/datei\r\n"), std::string::npos) << joined;
    EXPECT_NE(joined.find("/meine/datei\r\n"), std::string::npos) << joined;

    const std::string foreign = "[Kopf einer anderen Datei]\r\nInhalt\r\n";
    writeAll(path, foreign);
    // A file without the header is moved aside with ".damaged" appended, and our list is written
    // whole in its place.
    actions.saveUninstallData(root + "/deinstallation.txt");
    EXPECT_EQ(readAll(path + ".damaged"), foreign);
    EXPECT_EQ(readAll(path), list.fileText());
}

TEST_F(Actions, AnInstallWaitingForAnothersLockCanBeCancelled)
{
    const QString path = dir.filePath("deinstallation.txt");
    writeAll(path, UninstallList().fileText());
    // While other holds the lock, saveUninstallData cannot take it and has to wait.
    const FileLock other(path); // another install saves its list just now
    ASSERT_TRUE(other.ok());
    int asked = 0;
    int over = 0;
    // The first callback is asked, with an int, whether to keep waiting. It says yes four times
    // and no on the fifth call; the second callback runs once when the waiting ends. The save then
    // throws an error whose text holds "abgebrochen" and leaves the file as it was.
    actions.setLockWaiting([&](int) { return ++asked < 5; }, [&] { ++over; });
    list.addEntry("dateien", "/meine/datei");
    try {
        actions.saveUninstallData(root + "/deinstallation.txt");
        ADD_FAILURE() << "no error";
    } catch (const FileCreateError& e) {
        EXPECT_NE(std::string(e.what()).find("abgebrochen"), std::string::npos) << e.what();
    }
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(readAll(path), UninstallList().fileText());
}

TEST_F(Actions, ARegistryKeyWithALineBreakIsRefusedBeforeAnythingIsWritten)
{
    // Keys holding CR or LF are refused before any key is made; each refusal shows its own
    // non-critical error box and adds nothing to the list.
    actions.writeRegistryString("HKEY_CURRENT_USER\\Software\\Neu\\Zeile\r\n[dateien]\\Wert", "x");
    actions.writeRegistryString("HKEY_CURRENT_USER\\Software\\Neu\\Wert\nzwei", "x");
    EXPECT_FALSE(registryKeyExists(RegistryHive::CurrentUser, "Software\\Neu"));
    EXPECT_EQ(list.lines().size(), 3u);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Unkritischer Fehler");
    EXPECT_TRUE(boxes.boxes()[0].text.contains("Zeilenumbruch")) << boxes.boxes()[0].text.toStdString();
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Error);
}

TEST_F(Actions, ALinkInTheTargetsPlaceIsReplacedNotWrittenThrough)
{
    // A private file outside the install, and links to it where the install writes.
    const QString outside = dir.filePath("privat.txt");
    QFile secret(outside);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("geheim");
    secret.close();
    ASSERT_TRUE(QFile::setPermissions(outside, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("ziel")));
    // Each path the install writes to is a symbolic link to the private file.
    for (const char* name : {"ziel/programm", "ziel/link.desktop", "ziel/deinstallation.txt"})
        ASSERT_TRUE(QFile::link(outside, dir.filePath(name))) << name;

    package.put("xml.daten.p.bin", "#!/bin/sh\nexit 0\n");
    actions.installFile("xml.daten.p.bin", root + "/ziel/programm");
    actions.createLink(root + "/ziel/link.desktop", root + "/ziel/programm");
    actions.saveUninstallData(root + "/ziel/deinstallation.txt");

    // The private file keeps its text and its 0600 mode: each action replaced the link with a new
    // file instead of writing through it.
    EXPECT_EQ(readAll(outside), "geheim");
    EXPECT_EQ(modeOf(outside), 0600);
    for (const char* name : {"ziel/programm", "ziel/link.desktop", "ziel/deinstallation.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QFileInfo(dir.filePath(name)).isSymLink());
        EXPECT_TRUE(QFileInfo(dir.filePath(name)).isFile());
    }
    EXPECT_EQ(readAll(dir.filePath("ziel/programm")), "#!/bin/sh\nexit 0\n");
    // The installed program is executable, though the file its path linked to had no execute bits.
    EXPECT_TRUE(QFileInfo(dir.filePath("ziel/programm")).isExecutable());
    // Exactly three files remain, so no temporary or backup file was left behind.
    EXPECT_EQ(QDir(dir.filePath("ziel")).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(Actions, AWindowsLinkNameIsWrittenAsADesktopEntry)
{
    // A ".lnk" name in any case is written and recorded as ".desktop", and no ".lnk" file is made.
    actions.createLink(root + "/Menue/Spiel.lnk", "/usr/bin/true");
    actions.createLink(root + "/Menue/Zwei.LNK", "/usr/bin/true");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Menue/Spiel.lnk")));
    EXPECT_TRUE(readAll(dir.filePath("Menue/Spiel.desktop")).find("\nName=Spiel\n") != std::string::npos);
    EXPECT_TRUE(QFileInfo(dir.filePath("Menue/Zwei.desktop")).isFile());
    EXPECT_EQ(section("dateien"), root + "/Menue/Zwei.desktop|" + root + "/Menue/Spiel.desktop|");
}

TEST_F(Actions, TheStandardFoldersAndTheirParentsAreMadeButNeverRecorded)
{
    // A fresh home: its standard folders do not exist yet.
    const ScopedHome home(dir.filePath("heim"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("heim")));
    // An empty start menu folder restores the default, which is then looked up from the fresh
    // home.
    setSpecialFolder(SpecialFolder::StartMenu, {});
    package.put("xml.daten.a.bin", "eins");
    // These links go into the home's standard folders; those folders and their missing parents are
    // made but not recorded.
    actions.createLink(root + "/heim/.local/share/applications/spiel.desktop", "/usr/bin/true");
    actions.createLink(root + "/heim/Desktop/spiel.desktop", "/usr/bin/true");
    actions.installFile("xml.daten.a.bin", root + "/heim/.local/share/spiel/daten/a.txt");
    EXPECT_TRUE(QFileInfo(dir.filePath("heim/.local/share/applications/spiel.desktop")).isFile());
    EXPECT_TRUE(QFileInfo(dir.filePath("heim/Desktop/spiel.desktop")).isFile());
    // Only the install's own folders below .local/share are recorded, deepest first.
    EXPECT_EQ(section("ordner"), root + "/heim/.local/share/spiel/daten/|" + root + "/heim/.local/share/spiel/|");
}

TEST(InstallQueries, ExtractFileDriveKeepsDriveLettersAndShares)
{
    // extractFileDrive keeps a drive letter with its colon, and for a share the server and share
    // name with their separators as written. A plain POSIX path and the empty string give "".
    EXPECT_EQ(InstallActions::extractFileDrive("C:\\Programme\\Spiel"), "C:");
    EXPECT_EQ(InstallActions::extractFileDrive("\\\\server\\freigabe\\ordner\\x"), "\\\\server\\freigabe");
    EXPECT_EQ(InstallActions::extractFileDrive("//server/freigabe"), "//server/freigabe");
    EXPECT_EQ(InstallActions::extractFileDrive("/home/x"), "");
    EXPECT_EQ(InstallActions::extractFileDrive(""), "");
}

TEST(ValueBuiltIns, ComputeAsScriptsExpect)
{
    EXPECT_EQ(chr(65), "A");
    // chr keeps only the low byte: 321 is 256 + 65, so it also gives "A".
    EXPECT_EQ(chr(321), "A");
    // rgb puts red in the low byte and blue in bits 16 to 23, so 255 << 16 is 16711680.
    EXPECT_EQ(rgb(255, 0, 0), 255);
    EXPECT_EQ(rgb(0, 0, 255), 16711680);
    // A component of 256 adds only its low byte, which is 0.
    EXPECT_EQ(rgb(256, 0, 0), 0);
    // md5Hex gives the digest as upper-case hex.
    EXPECT_EQ(md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(ValueBuiltIns, ReplaceRepeatsUntilGoneAndEndsWhenTheReplacementHoldsTheText)
{
    struct Case {
        const char* s1;
        const char* s2;
        const char* s3;
        std::string result;
    };
    // replaceText(s1, s2, s3) replaces s2 with s3 again and again until none is left, so "aabb"
    // minus "ab" gives "ab" and then "". An empty s2 changes nothing. When s3 holds s2, it stops
    // after one pass: "a.b.c" becomes "a..b..c" and "xx" becomes "axbaxb".
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"a-b-c", "", "+", "a-b-c"},
        {"aabb", "ab", "", ""},
        {"a.b.c", ".", "..", "a..b..c"},
        {"xx", "x", "axb", "axbaxb"},
        {"ab", "b", "bb", "abb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceText(c.s1, c.s2, c.s3), c.result) << c.s1 << " " << c.s2 << " " << c.s3;
    // The result is cut at 255 characters, where 200 x would otherwise become 400 y.
    EXPECT_EQ(replaceText(std::string(200, 'x'), "x", "yy"), std::string(255, 'y'));
    // A replacement that keeps making new occurrences grows without end; the call still ends.
    EXPECT_EQ(replaceText(std::string(40, 'a') + "b", "ab", "bbaa").size(), 255u);
}

} // namespace
} // namespace vk::setup::test
