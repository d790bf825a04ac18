// The real installer program, run on packages beside it with a fresh home folder; every box goes
// to the box log (VK_MSGBOX_LOG) and takes its default answer.
#include "package_fixture.h"
#include "tests/support/child.h"

#include "platform/registry.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace vk::setup::test {
namespace {

// Each test gets its own temporary folder holding a fresh home folder and a "programme" folder
// with a copy of the installer, so nothing one test writes can be seen by the next, and everything
// goes when the folder is removed.
class InstallerRun : public ::testing::Test {
protected:
    // The package is always saved as "vksp" in the programme folder beside the installer copy; the
    // box for an absent package names exactly that path, so the program looks for it there.
    void SetUp() override
    {
        // Every path below is built inside this folder; if it could not be made, the later steps
        // would write to meaningless paths.
        ASSERT_TRUE(dir.isValid());
        home = dir.filePath("home");
        programs = dir.filePath("programme");
        ASSERT_TRUE(QDir().mkpath(home));
        ASSERT_TRUE(QDir().mkpath(programs));
        program = programs + "/installer";
        // VK_INSTALLER is the path of the built installer; it is copied so the package can sit
        // beside it without touching the build tree.
        ASSERT_TRUE(QFile::copy(VK_INSTALLER, program));
    }

    // Runs the installer; its exit status, or -1 when it did not end normally.
    int run()
    {
        // Local process: if the wait times out, QProcess's destructor kills the child before the
        // test goes on.
        QProcess process;
        start(process);
        // A timeout or a crash yields -1, which no installer exit code uses, so an assertion on 0
        // or 1 cannot pass by accident.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    }
    // Only starts the process; callers wait on it themselves, which lets the signal and
    // concurrency tests act while it runs.
    void start(QProcess& process)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these removed, the installer has to derive its config, data and desktop folders
        // from HOME, which is what the expected paths under home (".local/share", "Desktop",
        // ".config") assume.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DESKTOP_DIR"})
            environment.remove(name);
        environment.insert("HOME", home);
        // The installer writes one line per box to this file, in the form "caption|text|icon" with
        // line breaks in the text written as a literal backslash-n; boxes() reads it back.
        environment.insert("VK_MSGBOX_LOG", dir.filePath("boxes.log"));
        // The offscreen platform lets the program build its windows without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home);
        // Forwarded channels put the installer's own output in the test log; nothing is read from
        // the pipes.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, {});
    }

    // Saves under the name the installer looks for, replacing any package from an earlier case.
    void writePackage(const std::string& script) { Package(script).save(programs + "/vksp"); }

    // An absent log means no box was shown and yields an empty list; SkipEmptyParts drops the
    // empty piece after the final newline. Tests that run several cases remove the log first so
    // lines do not pile up.
    QStringList boxes() const
    {
        QFile log(dir.filePath("boxes.log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // EXPECT rather than ASSERT lets the test keep going; on a failed open the read gives an empty
    // string, which then fails the comparison that follows.
    std::string read(const QString& path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll().toStdString();
    }

    // home is reassigned by some tests before start(), which reads it each time it builds the
    // environment.
    QTemporaryDir dir;
    QString home, programs, program;
};

// No package is written, so the installer ends with code 1 and a single critical box that names
// the full path it looked at.
TEST_F(InstallerRun, MissingPackageIsACriticalErrorNamingItsPath)
{
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(boxes(), QStringList{"Kritischer Fehler|Install Script " + programs + "/vksp nicht gefunden.|error"});
}

// Plain script text, not packed into a tree, must be called damaged rather than parsed.
TEST_F(InstallerRun, APackageThatIsNoTreeFileIsNamedAsDamaged)
{
    QFile file(programs + "/vksp");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("void main() { }");
    file.close();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(boxes(), QStringList{"Kritischer Fehler|Das Installationspaket " + programs
                                   + "/vksp ist beschädigt oder kein Installationspaket.|error"});
}

// A package whose tree leaves bytes unused must be refused whole: no partial install from it.
TEST_F(InstallerRun, APackageWhoseTreeDoesNotUseEveryByteInstallsNothing)
{
    const std::string script = "void main() { installFile(\"xml.daten.a.bin\", \"~/spiel/a.txt\"); }";
    Package whole(script);
    whole.put("xml.daten.a.bin", "HELLO");
    const std::string good = whole.tree().saveToBytes();
    // rfind finds the payload at the very end, which the next assertion makes sure of.
    const std::size_t payload = good.rfind("HELLO");
    // Only when the payload is the last block do the two broken forms below mean what they say:
    // "LO" appended lies after the tree, and the byte eight before the payload is the length that
    // the test overwrites.
    ASSERT_EQ(payload + 5, good.size()) << "the payload is the package's last block";
    std::string shortSize = good;
    // With the length lowered from 5 to 3, a reader takes "HEL" and leaves "LO", two bytes the
    // tree does not use.
    shortSize[payload - 8] = 3; // its length field says 3: "HEL" would be read, "LO" left over
    const struct {
        const char* what;
        std::string bytes;
        // A non-zero count makes the case a sparse file instead of the given bytes.
        qint64 zeros; // a sparse file of that many zero bytes instead
    } cases[] = {
        {"a size field two short", shortSize, 0},
        {"bytes after the tree", good + "LO", 0},
        {"3 GB of zeros", {}, qint64{3} * 1024 * 1024 * 1024},
    };
    // Each case rewrites the same package path with truncation and removes the old box log, so
    // only this case's boxes are compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dir.filePath("boxes.log"));
        QFile package(programs + "/vksp");
        ASSERT_TRUE(package.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 3 GiB is 3 × 1024 × 1024 × 1024 = 3221225472 bytes, 3072 MB, below the 4096 MB read
        // limit, so the file is read and judged damaged, not refused for its size as in the 5 GiB
        // test.
        if (c.zeros)
            ASSERT_TRUE(package.resize(c.zeros));
        else
            package.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
        package.close();
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(boxes(), QStringList{"Kritischer Fehler|Das Installationspaket " + programs
                                       + "/vksp ist beschädigt oder kein Installationspaket.|error"});
        // The script would create ~/spiel; its absence shows the install step never ran.
        EXPECT_FALSE(QFileInfo::exists(home + "/spiel"));
    }
    // The same package whole installs.
    whole.save(programs + "/vksp");
    // The intact package with the same script installs, so the refusals above come from the
    // damaged bytes and not from the script.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(read(home + "/spiel/a.txt"), "HELLO");
}

// Errors found before main runs: parsing, the pre-check of called functions, no main, and a bad
// integer literal. Each ends the run with code 1.
TEST_F(InstallerRun, PreparationFailuresShowTheirBoxesAndEndTheRun)
{
    struct Case {
        std::string script;
        QStringList boxes;
    };
    const Case cases[] = {
        {"void main() {\n  x = ;\n}",
         {"Fehler|Es ist ein Fehler aufgetreten:\\n\\nAusdruck erwartet\\nZeile: 2, Spalte: 3|none",
          "Fatal Error|Parsing failed|error"}},
        {"void main() { nichtda(); }",
         {"Vorprüfung|Funktion nichtda nicht gefunden!|none", "Fatal Error|PreCheck failed|error"}},
        {"void start() { messageBox(\"nie\"); }", {"Fataler Fehler|Main-Funktion nicht gefunden|error"}},
        {"void main() { messageBox(#x); }", {"Installer|'x' ist kein gültiger Integerwert|error"}},
    };
    // Each script is saved as the package and the log is cleared before its run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        QFile::remove(dir.filePath("boxes.log"));
        writePackage(c.script);
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(boxes(), c.boxes);
    }
}

// Each target is refused before anything is written; because the run ends there, "weiter" is never
// shown and exactly one box appears.
TEST_F(InstallerRun, PathsThatEscapeOrAreNotAbsoluteAreRefusedWithTheirReasonAndNothingIsWritten)
{
    // Scripts are Windows-1252 text, so the home path is converted before it is pasted into a
    // script literal.
    const std::string h = toAnsi(home);
    struct Case {
        std::string target; // a script expression
        QString named;      // the path as the box names it
        QString reason;
    };
    // The ".." case would resolve to the test folder itself: home is dir/home, so
    // home/spiel/../../a.txt is dir/a.txt, which is checked below. The chr(10) case shows the line
    // break as "¶" in the box.
    const Case cases[] = {
        {"\"spiel/a.txt\"", "spiel/a.txt", "Der Pfad ist relativ; er muss mit „/“ oder „~/“ beginnen."},
        {"\"\"", "", "Der Pfad ist leer."},
        {"\"" + h + "/spiel/../../a.txt\"", home + "/spiel/../../a.txt", "Der Pfad enthält „..“ als Ordnernamen."},
        {"\"" + h + "/spiel/./a.txt\"", home + "/spiel/./a.txt", "Der Pfad enthält „.“ als Ordnernamen."},
        {"\"" + h + "/spiel\" + chr(10) + \"a.txt\"", home + "/spiel¶a.txt",
         "Der Pfad enthält ein Steuerzeichen (Zeichencode 10)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        QFile::remove(dir.filePath("boxes.log"));
        Package("void main() { installFile(\"xml.daten.a.bin\", " + c.target + "); messageBox(\"weiter\"); }")
            .put("xml.daten.a.bin", "Inhalt")
            .save(programs + "/vksp");
        // Each refusal is an error box of its own and the run ends with code 1.
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(boxes(), QStringList{"Installer|Datei " + c.named + " kann nicht erstellt werden: " + c.reason + "|error"})
            << boxes().join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("a.txt")));
        // Not even the folder "spiel" below home may be made for a refused target.
        EXPECT_FALSE(QFileInfo::exists(home + "/spiel"));
    }
}

// A symbolic link anywhere on the way to a target stops the write, and the box names the link, not
// the final path.
TEST_F(InstallerRun, NothingIsWrittenThroughALinkOnTheWayAndTheRefusalNamesIt)
{
    const QString outside = dir.filePath("woanders");
    const std::string h = toAnsi(home);
    struct Case {
        QString link;       // below home, pointing to outside
        std::string call;   // the script's write
        std::string named;  // the link as the box names it
    };
    // In each case the link is the deepest folder that exists, and the target lies at or below it,
    // so any folder still to be made would be made through the link. Backslash paths and full home
    // paths are checked too; the box names the link in the form the script wrote it.
    const Case cases[] = {
        {"Ziel", "installFile(\"xml.daten.a.bin\", \"~/Ziel/datei.txt\")", "~/Ziel"},
        {"Ziel/sub", "installFile(\"xml.daten.a.bin\", \"~/Ziel/sub/durchlink.txt\")", "~/Ziel/sub"},
        {"Ziel/a/b", "installFile(\"xml.daten.a.bin\", \"~\\\\Ziel\\\\a\\\\b\\\\neu\\\\datei.txt\")", "~/Ziel/a/b"},
        {"Ziel/sub", "installFile(\"xml.daten.a.bin\", \"" + h + "/Ziel/sub/datei.txt\")", h + "/Ziel/sub"},
        {"Ziel/sub", "createLink(\"~/Ziel/sub/spiel.desktop\", \"/usr/bin/true\")", "~/Ziel/sub"},
        {"Ziel/a/b", "createLink(\"~/Ziel/a/b/c/spiel.lnk\", \"/usr/bin/true\")", "~/Ziel/a/b"},
        {"Ziel/sub", "saveUninstallData(\"~/Ziel/sub/deinstallation.txt\")", "~/Ziel/sub"},
        {"Ziel", "saveUninstallData(\"~/Ziel/x/deinstallation.txt\")", "~/Ziel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Home and the outside folder are rebuilt for each case, so a link from an earlier case
        // cannot interfere.
        QDir(home).removeRecursively();
        QDir(outside).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(outside));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(home + "/" + c.link).path()));
        // The link's parent folders are real; only the last part of c.link is a link to the
        // outside folder.
        ASSERT_TRUE(QFile::link(outside, home + "/" + c.link));
        QFile::remove(dir.filePath("boxes.log"));
        // The install into ~/Heim runs first, so the refusal comes in the middle of a run;
        // "weiter" after the refused call is never reached.
        Package package("void main() { installFile(\"xml.daten.a.bin\", \"~/Heim/vorher.txt\"); " + c.call
                        + "; messageBox(\"weiter\"); }");
        package.put("xml.daten.a.bin", "Inhalt");
        package.save(programs + "/vksp");
        EXPECT_EQ(run(), 1);
        const QStringList log = boxes();
        ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
        EXPECT_TRUE(log[0].startsWith("Installer|Datei ")) << log[0].toStdString();
        // c.named is Windows-1252 bytes (the fourth case holds the full home path), so it is
        // converted back before the search.
        EXPECT_TRUE(log[0].contains(fromAnsi(" kann nicht erstellt werden: Der Ordner " + c.named)
                                    + " ist eine Verknüpfung auf " + outside + ". Setup folgt keiner Verknüpfung"))
            << log[0].toStdString();
        // Hidden entries are counted as well, so no leftover file of any name may appear behind
        // the link.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }

    // A target that Windows-1252 cannot spell is left out of the message, never shown with "?".
    {
        // A link target whose name cannot be written in Windows-1252: the box must omit the target
        // ("ist eine Verknüpfung." with no "auf") instead of showing it with replacement
        // characters.
        const QString foreign = dir.filePath(QStringLiteral("Łódź"));
        QDir(home).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(foreign));
        ASSERT_TRUE(QDir().mkpath(home));
        ASSERT_TRUE(QFile::link(foreign, home + "/Ziel"));
        QFile::remove(dir.filePath("boxes.log"));
        Package package("void main() { installFile(\"xml.daten.a.bin\", \"~/Ziel/datei.txt\"); messageBox(\"weiter\"); }");
        package.put("xml.daten.a.bin", "Inhalt");
        package.save(programs + "/vksp");
        EXPECT_EQ(run(), 1);
        const QStringList log = boxes();
        ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
        EXPECT_TRUE(log[0].contains("Der Ordner ~/Ziel ist eine Verknüpfung. Setup folgt keiner Verknüpfung"))
            << log[0].toStdString();
        // A question mark is what a failed Windows-1252 conversion would show; none may appear.
        EXPECT_FALSE(log[0].contains(u'?')) << log[0].toStdString();
        EXPECT_EQ(QDir(foreign).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }

    // A standard folder that the user keeps elsewhere is theirs to arrange: below it, the
    // install writes as anywhere.
    QDir(home).removeRecursively();
    // Home is rebuilt with Desktop as a link to the outside folder; here the link is a standard
    // folder and is followed.
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QFile::link(outside, home + "/Desktop"));
    QFile::remove(dir.filePath("boxes.log"));
    Package package("void main() {\n"
                    "  createLink(getDesktopDir() + \"\\\\Spiele\\\\spiel.desktop\", \"/usr/bin/true\");\n"
                    "  installFile(\"xml.daten.a.bin\", \"~/Desktop/Spiele/liesmich.txt\");\n"
                    "  messageBox(\"fertig\");\n"
                    "}");
    package.put("xml.daten.a.bin", "Inhalt");
    package.save(programs + "/vksp");
    // Both writes land in the outside folder through the Desktop link and the run ends normally
    // with only the script's own box.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(boxes(), QStringList{"Messagebox|fertig|none"});
    EXPECT_TRUE(QFileInfo(outside + "/Spiele/spiel.desktop").isFile());
    EXPECT_EQ(read(outside + "/Spiele/liesmich.txt"), "Inhalt");
}

// Reading a missing tree entry makes the tree show its own exception box, captioned "Installer",
// and the call yields 0 while the run goes on to exit 0.
TEST_F(InstallerRun, TheTreeStoresOwnBoxIsCaptionedWithTheApplicationsTitle)
{
    writePackage("void main() { messageBox(inttostr(getFileSizeFromXML(\"xml.daten[x].bin\"))); }");
    EXPECT_EQ(run(), 0);
    const QStringList log = boxes();
    ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith("Installer|Ausnahme in xml.getBinaryProp")) << log[0].toStdString();
    EXPECT_EQ(log[1], "Messagebox|0|none");
}

// 5 × 1024 × 1024 × 1024 bytes is 5120 MB, above the 4096 MB limit, so the file is refused before
// any of it is read as a tree.
TEST_F(InstallerRun, APackageAboveTheLimitIsRefusedNamingTheLimit)
{
    // A sparse file: larger than any package that is read, without filling the disk.
    QFile package(programs + "/vksp");
    ASSERT_TRUE(package.open(QIODevice::WriteOnly));
    ASSERT_TRUE(package.resize(qint64{5} * 1024 * 1024 * 1024));
    package.close();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(boxes(), QStringList{"Kritischer Fehler|Das Installationspaket " + programs
                                   + "/vksp kann nicht gelesen werden: Die Datei ist größer als 4096 MB, die größte, "
                                     "die gelesen wird.|error"});
}

TEST_F(InstallerRun, AFreshHomesStandardFoldersAreNeverInTheUninstallList)
{
    // Where the desktop and menu folders do not exist yet, the install makes them but leaves
    // them out of the list: an uninstall must not remove folders that other programs share.
    writePackage("void main() {\n"
                 "  string ziel;\n"
                 "  ziel = \"~/.local/share\";\n"
                 "  installFile(\"xml.program.text\", ziel + \"/spiel/daten/skript.txt\");\n"
                 "  createLink(getStartmenuDir() + \"/spiel.desktop\", ziel + \"/spiel/daten/skript.txt\");\n"
                 "  createLink(getDesktopDir() + \"/spiel.desktop\", ziel + \"/spiel/daten/skript.txt\");\n"
                 "  saveUninstallData(\"~/spiel-deinstallation.txt\");\n"
                 "}");
    // The box log is printed on failure, to show which step stopped the run.
    EXPECT_EQ(run(), 0) << boxes().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(home + "/.local/share/applications/spiel.desktop").isFile());
    EXPECT_TRUE(QFileInfo(home + "/Desktop/spiel.desktop").isFile());
    const std::string list = read(home + "/spiel-deinstallation.txt");
    // The [ordner] section is cut out from its header up to the next "\r\n[", the start of the
    // following section; searching from index 1 starts past the section's own opening bracket.
    const size_t folders = list.find("[ordner]\r\n");
    ASSERT_NE(folders, std::string::npos) << list;
    std::string recorded = list.substr(folders);
    recorded = recorded.substr(0, recorded.find("\r\n[", 1));
    // Only the two folders the script's file needed are listed, deepest first; the desktop and
    // menu folders that were made for the links are not.
    EXPECT_EQ(recorded, "[ordner]\r\n~/.local/share/spiel/daten/\r\n~/.local/share/spiel/") << list;
    EXPECT_EQ(list.find(toAnsi(home) + "/Desktop/\r\n"), std::string::npos) << list;
    EXPECT_EQ(list.find("applications/\r\n"), std::string::npos) << list;
}

// A script without dialogs that writes files, two links, a setting and the uninstall list, with
// every result checked on disk.
TEST_F(InstallerRun, SilentInstallWritesFilesLinksSettingsAndTheUninstallList)
{
    const std::string program = "#!/bin/sh\necho spiel\n";
    Package("void main() {\n"
            "  string ziel;\n"
            "  ziel = getProgramFilesDir() + \"/Spiel\";\n"
            "  installFile(\"xml.daten.programm.bin\", ziel + \"/bin/spiel\");\n"
            "  installFile(\"xml.daten.text.bin\", ziel + \"\\liesmich.txt\");\n"
            "  createLink(getStartmenuDir() + \"/Spiele/Mein Spiel.desktop\", ziel + \"/bin/spiel\");\n"
            "  createLink(getDesktopDir() + \"/Liesmich.desktop\", ziel + \"/liesmich.txt\");\n"
            "  writeRegistryString(\"HKEY_CURRENT_USER\\Software\\Firma\\Spiel\\Pfad\", ziel);\n"
            "  addToUninstallData(\"eigene\", \"Eintrag\");\n"
            "  saveUninstallData(ziel + \"/deinstallation.txt\");\n"
            "  messageBox(\"fertig \" + inttostr(getFileSizeFromXML(\"xml.daten.text.bin\")));\n"
            "}")
        .put("xml.daten.programm.bin", program)
        .put("xml.daten.text.bin", "Viel Spa\xDF!\r\n")
        .save(programs + "/vksp");
    // ASSERT, because all checks below read what this run wrote.
    ASSERT_EQ(run(), 0);
    // The text payload "Viel Spa", one ß byte, "!" and CR LF is 8 + 1 + 1 + 2 = 12 bytes, which
    // getFileSizeFromXML reports.
    EXPECT_EQ(boxes(), QStringList{"Messagebox|fertig 12|none"});

    // getProgramFilesDir() resolves to .local/share below the fresh home.
    const QString destination = home + "/.local/share/Spiel";
    EXPECT_EQ(read(destination + "/bin/spiel"), program);
    // The "#!" shell payload comes out executable and the text file does not.
    EXPECT_TRUE(QFileInfo(destination + "/bin/spiel").isExecutable());
    EXPECT_EQ(read(destination + "/liesmich.txt"), "Viel Spa\xDF!\r\n");
    EXPECT_FALSE(QFileInfo(destination + "/liesmich.txt").isExecutable());

    const QString menuLink = home + "/.local/share/applications/Spiele/Mein Spiel.desktop";
    const QString desktopLink = home + "/Desktop/Liesmich.desktop";
    // A link to a program is written as an Application entry with Exec; a link to a document as a
    // Link entry with a file URL. Name is the link's file name without ".desktop".
    EXPECT_EQ(read(menuLink), "[Desktop Entry]\nType=Application\nName=Mein Spiel\nComment=Link by Vako\nExec="
                                  + (destination + "/bin/spiel").toStdString() + "\n");
    EXPECT_EQ(read(desktopLink), "[Desktop Entry]\nType=Link\nName=Liesmich\nComment=Link by Vako\nURL=file://"
                                     + (destination + "/liesmich.txt").toStdString() + "\n");
    // Both entries must also pass desktop-file-validate, which must be installed on the test
    // machine; its output is printed on failure.
    for (const QString& link : {menuLink, desktopLink}) {
        QProcess validate;
        validate.start("desktop-file-validate", {link});
        ASSERT_TRUE(validate.waitForFinished(20000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    }

    // Settings are kept in a folder below the home's .config; the reader is pointed there and
    // pointed back afterwards so later tests do not read this home.
    setRegistryFolder(home + "/.config/wirbelrund");
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Firma\\Spiel", "Pfad"),
              RegistryValue::text(toAnsi(destination)));
    setRegistryFolder({});

    const std::string h = toAnsi(home);
    const std::string z = toAnsi(destination);
    // Folders, files and registry keys are listed in the reverse of the order they were made,
    // deepest first; the hive is followed by a doubled backslash, and the script's own section
    // comes last.
    EXPECT_EQ(read(destination + "/deinstallation.txt"),
              "// Informationen zur Deinstallation\r\n"
              "// Automatisch erzeugt von Vako-Setup 2.0\r\n"
              "\r\n"
              "[ordner]\r\n"
                  // The fresh home's standard folders were made but are left out: other programs share them.
                  + h + "/.local/share/applications/Spiele/\r\n" + z + "/bin/\r\n" + z + "/\r\n"
                    "[dateien]\r\n"
                  + h + "/Desktop/Liesmich.desktop\r\n" + h + "/.local/share/applications/Spiele/Mein Spiel.desktop\r\n"
                  + z + "/liesmich.txt\r\n" + z + "/bin/spiel\r\n"
                  "[registry]\r\n"
                  "HKEY_CURRENT_USER\\\\Software\\Firma\\Spiel\r\n"
                  "HKEY_CURRENT_USER\\\\Software\\Firma\r\n"
                  "[eigene]\r\n"
                  "Eintrag\r\n");
}

// A home whose name Windows-1252 cannot spell: the script gets paths in the "~/" form, and the
// uninstall list records them that way too.
TEST_F(InstallerRun, AHomeFolderWindows1252CannotHoldIsGivenToTheScriptInItsHomeForm)
{
    // home is reassigned before start(), which is what puts it in HOME.
    home = dir.filePath(QStringLiteral("\u0414\u043E\u043C")); // Дом
    ASSERT_TRUE(QDir().mkpath(home));
    Package("void main() {\n"
            "  string ziel;\n"
            "  ziel = getProgramFilesDir() + \"/Spiel\";\n"
            "  installFile(\"xml.daten.a.bin\", ziel + \"/a.txt\");\n"
            "  createLink(getStartmenuDir() + \"/spiel.desktop\", ziel + \"/a.txt\");\n"
            "  createLink(getDesktopDir() + \"/spiel.desktop\", ziel + \"/a.txt\");\n"
            "  saveUninstallData(ziel + \"/deinstallation.txt\");\n"
            "  messageBox(ziel + \" \" + getStartmenuDir() + \" \" + getDesktopDir());\n"
            "}")
        .put("xml.daten.a.bin", "Inhalt")
        .save(programs + "/vksp");
    EXPECT_EQ(run(), 0);
    // The three standard folders reach the script as "~/" paths, not as the Cyrillic full paths.
    EXPECT_EQ(boxes(), QStringList{"Messagebox|~/.local/share/Spiel ~/.local/share/applications ~/Desktop|none"});
    const QString destination = home + "/.local/share/Spiel";
    EXPECT_EQ(read(destination + "/a.txt"), "Inhalt");
    EXPECT_TRUE(QFileInfo(home + "/.local/share/applications/spiel.desktop").isFile());
    EXPECT_TRUE(QFileInfo(home + "/Desktop/spiel.desktop").isFile());
    const std::string list = read(destination + "/deinstallation.txt");
    EXPECT_NE(list.find("[dateien]\r\n~/Desktop/spiel.desktop\r\n~/.local/share/applications/spiel.desktop\r\n"
                        "~/.local/share/Spiel/a.txt\r\n"),
              std::string::npos)
        << list;
}

// installFile makes only the folders on its own target; no standard folders appear in a home where
// the script asked for none.
TEST_F(InstallerRun, InstallingAFileMakesNoFolderTheScriptDidNotAskFor)
{
    Package("void main() { installFile(\"xml.daten.a.bin\", \"~/spiel/a.txt\"); saveUninstallData(\"~/spiel/weg.txt\"); }")
        .put("xml.daten.a.bin", "Inhalt")
        .save(programs + "/vksp");
    EXPECT_EQ(run(), 0) << boxes().join('\n').toStdString();
    EXPECT_EQ(read(home + "/spiel/a.txt"), "Inhalt");
    // Each of these folders would be made only by something the script did not call.
    for (const char* unasked : {"Documents", "Dokumente", "Desktop", ".local"})
        EXPECT_FALSE(QFileInfo::exists(home + "/" + unasked)) << unasked;
    EXPECT_EQ(read(home + "/spiel/weg.txt"), "// Informationen zur Deinstallation\r\n"
                                             "// Automatisch erzeugt von Vako-Setup 2.0\r\n"
                                             "\r\n"
                                             "[ordner]\r\n"
                                             "~/spiel/\r\n"
                                             "[dateien]\r\n"
                                             "~/spiel/a.txt\r\n");
}

// f(n) adds 1 per level on its way back from f(0) = 0, so f(100000) returns 100000; the box at
// depth 100000 appears before the result.
TEST_F(InstallerRun, AHundredThousandNestedCallsRunWithABoxAtTheDeepestOne)
{
    writePackage("int f(int n) {\n"
                 "  if (n > 0) return f(n - 1) + 1;\n"
                 "  else { messageBox(\"unten\"); return 0; }\n"
                 "}\n"
                 "void main() { messageBox(inttostr(f(100000))); }");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(boxes(), (QStringList{"Messagebox|unten|none", "Messagebox|100000|none"}));
}

// SIGTERM and SIGINT each end a run of 400 copies of 16 MiB; the installer must exit normally with
// code 1 and leave only whole copies.
TEST_F(InstallerRun, AQuitSignalDuringTheCopiesEndsTheRunAsAFailureAndLeavesNoTornFile)
{
    // Large files, copied one after the other, so that the signal comes during a copy.
    const std::string payload(16 * 1024 * 1024, 'p');
    for (const int signal : {SIGTERM, SIGINT}) {
        // A destination per signal, so the second run does not see the first run's files.
        const QString destination = home + QStringLiteral("/.local/share/Kopien%1").arg(signal);
        Package("void main() {\n"
                "  int i;\n"
                "  i = 0;\n"
                "  while (i < 400) {\n"
                "    installFile(\"xml.daten.gross.bin\", getProgramFilesDir() + \"/Kopien" + std::to_string(signal)
                + "/teil\" + inttostr(i) + \".bin\");\n"
                  "    i = i + 1;\n"
                  "  }\n"
                  "}")
            .put("xml.daten.gross.bin", payload)
            .save(programs + "/vksp");
        QProcess process;
        start(process);
        // The signal is sent only once copies are under way in the destination.
        ASSERT_TRUE(vk::testing::waitForEntry(destination, QStringLiteral("teil1"))) << "the copies did not begin";
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(60000));
        // A normal exit shows the installer handled the signal itself rather than being killed by
        // it.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "signal " << signal << " cut the installer off";
        EXPECT_EQ(process.exitCode(), 1) << signal;
        const QStringList copies = QDir(destination).entryList(QDir::Files | QDir::Hidden);
        // Fewer than 400 files show the loop stopped after the signal.
        EXPECT_LT(copies.size(), 400) << "the run went on after the signal";
        // Every file left is a full 16777216-byte copy under its final name: no temporary or
        // half-written file remains.
        for (const QString& name : copies) {
            EXPECT_FALSE(name.contains(".tmp")) << name.toStdString();
            EXPECT_EQ(QFileInfo(destination + "/" + name).size(), qint64(payload.size())) << name.toStdString();
        }
    }
}

// A line break in an uninstall entry or section name is refused with a non-critical box; that call
// adds nothing, and the install goes on to exit 0.
TEST_F(InstallerRun, ALineBreakInUninstallDataIsRefusedNamingItAndTheInstallGoesOn)
{
    struct Case {
        std::string section, entry; // script expressions
        QString box;
    };
    const QString tail = " enthält einen Zeilenumbruch (¶), der in der Deinstallationsliste eine eigene Zeile "
                         "begänne. Der Eintrag wird nicht aufgenommen.|error";
    // A CR LF pair is shown as one "¶" ("a¶[dateien]"), a lone CR or LF each as its own ("a¶b¶").
    // In the third case the section name carries the break.
    const Case cases[] = {
        {"\"eigene\"", "\"a\" + chr(13) + chr(10) + \"[dateien]\"",
         "Unkritischer Fehler|Der Eintrag „a¶[dateien]“ für den Abschnitt „eigene“" + tail},
        {"\"eigene\"", "\"a\" + chr(13) + \"b\" + chr(10)",
         "Unkritischer Fehler|Der Eintrag „a¶b¶“ für den Abschnitt „eigene“" + tail},
        {"\"sek\" + chr(10) + \"tion\"", "\"a\"", "Unkritischer Fehler|Der Abschnittsname „sek¶tion“" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QFile::remove(dir.filePath("boxes.log"));
        // The list is removed so each case's expected text comes from this run alone.
        QFile::remove(home + "/liste.txt");
        // The refused entry is left out; what comes after it is still done and saved.
        writePackage("void main() {\n"
                     "  addToUninstallData(\"eigene\", \"vorher\");\n"
                     "  addToUninstallData(" + c.section + ", " + c.entry + ");\n"
                     "  addToUninstallData(\"eigene\", \"nachher\");\n"
                     "  saveUninstallData(\"~/liste.txt\");\n"
                     "  messageBox(\"weiter\");\n"
                     "}");
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(boxes(), (QStringList{c.box, "Messagebox|weiter|none"}));
        // Entries of a section come out newest first: "nachher" before "vorher", with the refused
        // one absent.
        EXPECT_EQ(read(home + "/liste.txt"), "// Informationen zur Deinstallation\r\n"
                                             "// Automatisch erzeugt von Vako-Setup 2.0\r\n"
                                             "\r\n"
                                             "[eigene]\r\n"
                                             "nachher\r\n"
                                             "vorher\r\n");
    }
}

// A line break in the path of any of the three writing calls ends the run with one box that shows
// the break as "¶"; CR LF again becomes a single "¶".
TEST_F(InstallerRun, APathWithALineBreakIsRefusedShowingTheBreakAsAPilcrow)
{
    const struct {
        std::string call;
        QString shown;
    } cases[] = {
        {"installFile(\"xml.daten.a.bin\", \"~/ziel/a\" + chr(13) + chr(10) + \"b.txt\")", "~/ziel/a¶b.txt"},
        {"installFile(\"xml.daten.a.bin\", \"~/zi\" + chr(10) + \"el/a.txt\")", "~/zi¶el/a.txt"},
        {"createLink(\"~/ziel/l\" + chr(13) + \"k.desktop\", \"/usr/bin/true\")", "~/ziel/l¶k.desktop"},
        {"saveUninstallData(\"~/ziel/l\" + chr(10) + \"iste.txt\")", "~/ziel/l¶iste.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        QFile::remove(dir.filePath("boxes.log"));
        Package package("void main() { " + c.call + "; }");
        package.put("xml.daten.a.bin", "eins");
        package.save(programs + "/vksp");
        EXPECT_EQ(run(), 1);
        const QStringList log = boxes();
        ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
        EXPECT_TRUE(log[0].contains("Datei " + c.shown + " kann nicht erstellt werden: Der Pfad enthält ein Steuerzeichen"))
            << log[0].toStdString();
        // Nothing below ~/ziel is made before the refusal.
        EXPECT_FALSE(QFileInfo::exists(home + "/ziel"));
    }
}

// Assigning a three-element array to an undeclared variable yields seven boxes: one from
// setarraysize, two dumps, one failed set per element, then the script's own box, and the run
// still ends with 0.
TEST_F(InstallerRun, AnArrayWrittenToAMissingVariableReportsEveryElement)
{
    writePackage("int a[];\n"
                 "void main() { setArraySize(\"a\", 3); fehlt = a; messageBox(\"weiter\"); }");
    EXPECT_EQ(run(), 0);
    const QStringList log = boxes();
    ASSERT_EQ(log.size(), 7) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], "setarraysize|Variable fehlt nicht gefunden!|none");
    EXPECT_EQ(log[1], "Dump|varStack-Dump\\n\\n|none");
    // The second dump lists the script's variables, starting with "a".
    EXPECT_TRUE(log[2].startsWith("Dump|varStack-Dump\\n\\na (Wert: 0)\\nalTop (Wert: 1)")) << log[2].toStdString();
    // Indices 3, 4 and 5 are the three elements of the array.
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(log[i], "|Konnte Var fehlt nicht setzen!|none") << i;
    EXPECT_EQ(log[6], "Messagebox|weiter|none");
}

// Two installers write the same uninstall list at the same time; every entry from both must end up
// in it exactly once.
TEST_F(InstallerRun, TwoInstallsIntoOneTargetAtOnceKeepEverySectionOfTheUninstallList)
{
    // Two installers, each with its own package, into one target at the same time. Whichever comes
    // first makes the folders and keys; both save the list again and again while the other does.
    constexpr int saves = 300;
    // The second installer has its own folder so it can have its own package "vksp".
    const QString second = dir.filePath("zweite");
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_TRUE(QFile::copy(VK_INSTALLER, second + "/installer"));
    const auto script = [&](const std::string& name) {
        return "void main() {\n"
               "  int i;\n"
               "  installFile(\"xml.daten.a.bin\", \"~/spiel/daten/" + name + ".txt\");\n"
               "  writeRegistryString(\"HKEY_CURRENT_USER\\Software\\Firma\\Spiel\\Pfad" + name + "\", \"x\");\n"
               "  i = 0;\n"
               "  while (i < " + std::to_string(saves) + ") {\n"
               "    addToUninstallData(\"eigene\", \"" + name + "-\" + inttostr(i));\n"
               "    saveUninstallData(\"~/spiel/deinstallation.txt\");\n"
               "    i = i + 1;\n"
               "  }\n"
               "}";
    };
    // Both scripts share folders and keys and differ in file name, registry value name and custom
    // entries.
    Package(script("eins")).put("xml.daten.a.bin", "1").save(programs + "/vksp");
    Package(script("zwei")).put("xml.daten.a.bin", "2").save(second + "/vksp");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // A fresh home per round, so both installers start on an empty target every time.
        home = dir.filePath(QStringLiteral("home%1").arg(round));
        ASSERT_TRUE(QDir().mkpath(home));
        QProcess first, other;
        start(first);
        // start() launches whatever program holds, so it is switched to the second copy for one
        // start and then restored.
        const QString own = program;
        program = second + "/installer";
        start(other);
        program = own;
        ASSERT_TRUE(first.waitForFinished(60000));
        ASSERT_TRUE(other.waitForFinished(60000));
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_EQ(other.exitCode(), 0);
        const std::string list = read(home + "/spiel/deinstallation.txt");
        // All entries are ASCII, so Latin-1 decoding only serves the splitting by CR LF.
        const auto lines = QString::fromLatin1(list).split("\r\n");
        const auto once = [&](const QString& line) { EXPECT_EQ(lines.count(line), 1) << line.toStdString() << "\n" << list; };
        for (const char* header : {"[ordner]", "[dateien]", "[registry]", "[eigene]"})
            once(header);
        // Folders and keys that both scripts make must be listed once, not once per installer.
        for (const char* entry : {"~/spiel/daten/", "~/spiel/", "~/spiel/daten/eins.txt", "~/spiel/daten/zwei.txt",
                                  "HKEY_CURRENT_USER\\\\Software\\Firma\\Spiel", "HKEY_CURRENT_USER\\\\Software\\Firma"})
            once(entry);
        // 2 × 300 = 600 custom entries, each exactly once: no save may drop the other installer's
        // entries.
        for (const char* name : {"eins", "zwei"})
            for (int i = 0; i < saves; ++i)
                once(QStringLiteral("%1-%2").arg(name).arg(i));
        // The lock file next to the list must be gone once both runs are over.
        EXPECT_FALSE(QFileInfo::exists(home + "/spiel/deinstallation.txt.lock")) << "the lock is left behind";
    }
}

TEST_F(InstallerRun, AnErrorInMainIsShownAndEndsTheRunWithoutUninstallFile)
{
    // In "a = a + s;" the "+" is column 54 of the one-line script; the runtime error stops main
    // before saveUninstallData runs.
    writePackage("void main() { int a; string s; a = 1; s = \"x\"; a = a + s; saveUninstallData(\"/tmp/nie.txt\"); }");
    EXPECT_EQ(run(), 1);
    // A runtime error ends the run with code 1 and one box that gives the line and column of the
    // failing expression.
    EXPECT_EQ(boxes(), QStringList{"Installer|Laufzeitfehler im C-Interpreter:\\nParameter in arithmetischer "
                                   "Anweisung nicht kompatibel (Zeile 1, Spalte 54).|error"});
}

} // namespace
} // namespace vk::setup::test
