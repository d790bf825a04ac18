// The built-ins as a script reaches them: constants, value built-ins, package queries, waits and
// the start-menu listing.
#include "installer_fixture.h"

#include "components/folderlists.h"
#include "platform/folders.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "setup/shellexecute.h"
#include "setup/vkordnerdialog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>

namespace vk::setup::test {
namespace {

using BuiltIns = InstallerFixture;

TEST_F(BuiltIns, ConstantsAndValueBuiltInsAnswerFromTheScript)
{
    run("void main() {\n"
        "  messageBox(inttostr(alTop) + inttostr(alRight) + inttostr(alBottom) + inttostr(alLeft) + inttostr(alAll));\n"
        "  messageBox(inttostr(vk_lwin) + \" \" + inttostr(vk_lmenu) + \" \" + inttostr(vk_up) + \" \" + inttostr(vk_f4)\n"
        "             + \" \" + inttostr(vk_down) + \" \" + inttostr(vk_return) + \" \" + inttostr(vk_tab));\n"
        "  messageBox(chr(65) + chr(321) + inttostr(0 - 7));\n"
        "  messageBox(inttostr(rgb(0, 0, 255)) + \" \" + MD5(\"abc\"));\n"
        "  messageBox(replace(\"a-b-c\", \"-\", \"+\") + replace(\"aabb\", \"ab\", \"\") + replace(\"ab\", \"b\", \"bb\"));\n"
        "  messageBox(inttostr(random(10)) + inttostr(random(10)) + inttostr(random(10)) + inttostr(random(0)));\n"
        "}");
    Lcg expected;
    std::string draws;
    for (int i = 0; i < 3; ++i)
        draws += std::to_string(expected.next(10));
    EXPECT_EQ(messages(), (std::vector<std::string>{"12534", "91 164 38 115 40 13 9", "AA-7",
                                                    "16711680 900150983CD24FB0D6963F7D28E17F72", "a+b+cabb",
                                                    draws + "0"}));
}

TEST_F(BuiltIns, AScriptFunctionOfABuiltInsNameIsCalledInstead)
{
    run("int random(int i1) { return 77; }\n"
        "void main() { messageBox(inttostr(random(10))); }");
    EXPECT_EQ(messages(), (std::vector<std::string>{"77"}));
}

TEST_F(BuiltIns, PackageQueriesGiveCountsTextsAndSizes)
{
    Package package("void main() {\n"
                    "  messageBox(inttostr(getTokenNumber(\"xml.daten.datei\")) + \" \" + inttostr(getTokenNumber(\"xml.fehlt.x\")));\n"
                    "  messageBox(getStringFromXML(\"xml.daten.datei[2].name\") + \"|\" + getStringFromXML(\"xml.daten.fehlt\"));\n"
                    "  messageBox(inttostr(getFileSizeFromXML(\"xml.daten.datei[1].bin\")) + \" \" + inttostr(getFileSizeFromXML(\"xml.nichts.bin\")));\n"
                    "}");
    package.put("xml.daten.datei[1].bin", std::string(1000, 'x')).put("xml.daten.datei[2].name", "zwei");
    run(package);
    EXPECT_EQ(messages(), (std::vector<std::string>{"2 0", "zwei|", "1000 0"}));
}

TEST_F(BuiltIns, SleepWaitsItsTimeAndNothingForZeroOrLess)
{
    run("void main() {\n"
        "  int t;\n"
        "  t = gettickcount(); sleep(0); sleep(0 - 5);\n"
        "  messageBox(inttostr(gettickcount() - t));\n"
        "  t = gettickcount(); sleep(250);\n"
        "  messageBox(inttostr(gettickcount() - t));\n"
        "}");
    EXPECT_EQ(messages(), (std::vector<std::string>{"0", "250"}));
}

TEST_F(BuiltIns, AskYesNoIsTrueOnlyForYes)
{
    boxes.answerNext(MsgAnswer::No);
    boxes.answerNext(MsgAnswer::Yes);
    run("void main() { messageBox(inttostr(askYesNo(\"Eins?\")) + inttostr(askYesNo(\"Zwei?\"))); }");
    ASSERT_GE(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Question);
    EXPECT_EQ(boxes.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages(), (std::vector<std::string>{"01"}));
}

// The start menu is redirected to a temporary folder holding three groups, one of them with a
// non-ASCII name.
TEST_F(BuiltIns, StartMenuItemsFillAScriptArrayAndArraySizesStayBounded)
{
    setSpecialFolder(SpecialFolder::StartMenu, dir.filePath("menu"));
    for (const char* name : {"Spiele", "Werkzeuge", "Büro"})
        ASSERT_TRUE(QDir().mkpath(dir.filePath("menu/") + name));
    // The script copies gruppen[1] to gruppen[3], so the array is read from index 1 here; it then
    // asks for 2147483647 elements, which must stop the script with an error box before "nie" is
    // shown.
    run("string gruppen[];\n"
        "void main() {\n"
        "  int i; string alle;\n"
        "  gruppen = getStartmenuItems();\n"
        "  for (i = 1; i <= 3; i++) alle = alle + gruppen[i] + \";\";\n"
        "  messageBox(inttostr(getTokenNumber(\"x\")) + \" \" + alle);\n"
        "  setArraySize(\"gruppen\", 2147483647);\n"
        "  messageBox(\"nie\");\n"
        "}");
    // The override is undone before any ASSERT, so a failing check below cannot leave the start
    // menu redirected for later tests.
    setSpecialFolder(SpecialFolder::StartMenu, {});
    // Only the first message appears, because the oversized array ended the script.
    ASSERT_EQ(messages().size(), 1u);
    std::string names = messages()[0];
    // The listing order is not checked. Script text is held in Windows-1252, so Büro arrives with
    // the single byte 0xFC for ü.
    for (const char* name : {"Spiele;", "Werkzeuge;", "B\xFCro;"})
        EXPECT_NE(names.find(name), std::string::npos) << names;
    // The refusal is the last box, captioned Installer, and it names both the element count and
    // the variable.
    EXPECT_EQ(boxes.boxes().back().caption, "Installer");
    EXPECT_TRUE(boxes.boxes().back().text.contains("Zu wenig Arbeitsspeicher f\u00FCr 2147483647 Elemente der Variable gruppen"));
}

TEST_F(BuiltIns, ProgramFilesStartMenuAndDesktopFolders)
{
    // Registry and all three special folders point into the temporary folder. None of them is
    // created, so directoryExists gives 0 for the start menu and 1 for "/".
    setRegistryFolder(dir.filePath("registry"));
    setSpecialFolder(SpecialFolder::ProgramFiles, dir.filePath("programme"));
    setSpecialFolder(SpecialFolder::StartMenu, dir.filePath("menu"));
    setSpecialFolder(SpecialFolder::Desktop, dir.filePath("schreibtisch"));
    run("void main() {\n"
        "  messageBox(getProgramFilesDir()); messageBox(getStartmenuDir()); messageBox(getDesktopDir());\n"
        "  messageBox(inttostr(directoryExists(getStartmenuDir())) + inttostr(directoryExists(\"/\")));\n"
        "}");
    // The overrides are reset before the checks, so a failure cannot carry them into other tests.
    for (SpecialFolder f : {SpecialFolder::ProgramFiles, SpecialFolder::StartMenu, SpecialFolder::Desktop})
        setSpecialFolder(f, {});
    setRegistryFolder({});
    EXPECT_EQ(messages(), (std::vector<std::string>{dir.filePath("programme").toStdString(),
                                                    dir.filePath("menu").toStdString(),
                                                    dir.filePath("schreibtisch").toStdString(), "01"}));
}

// 300 MiB is 300 * 1024 * 1024 = 314572800 bytes, which is the size the script must print.
TEST_F(BuiltIns, APackageOfThreeHundredMegabytesIsRead)
{
    // Larger than a tree file of the game may be: a package holds a whole program.
    Package package("void main() { messageBox(inttostr(getFileSizeFromXML(\"xml.daten.gross.bin\"))); }");
    package.put("xml.daten.gross.bin", std::string(std::size_t{300} * 1024 * 1024, 'x'));
    run(package);
    EXPECT_EQ(messages(), (std::vector<std::string>{"314572800"})) << boxLog();
    // After reading a package this large, the install must still end as succeeded.
    EXPECT_TRUE(window->succeeded());
}

// Every folder below root whose name holds a "?": a name squeezed into Windows-1252.
QStringList squeezedFolders(const QString& root)
{
    // Hidden is included so that folders whose names begin with a dot are searched too.
    // Subdirectories walks the whole tree below root.
    QStringList found;
    for (QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString folder = it.next();
        if (folder.contains(u'?'))
            found << folder;
    }
    return found;
}

TEST_F(BuiltIns, AFolderNameThatTheScriptCannotHoldIsRefusedWithABoxNamingIt)
{
    // Each of these paths holds characters outside Windows-1252. Only the desktop folder is
    // created, so its refusal cannot come from a missing folder; the other two must stay
    // uncreated.
    const QString desktop = dir.filePath(QStringLiteral("\u0420\u0430\u0431\u043E\u0447\u0438\u0439 \u0441\u0442\u043E\u043B"));
    const QString menu = dir.filePath(QStringLiteral("\u041C\u0435\u043D\u044E"));
    const QString programs = dir.filePath(QStringLiteral("\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u044B"));
    ASSERT_TRUE(QDir().mkpath(desktop));
    // Each row gives a special folder to redirect, the path it is redirected to, and the script
    // call that reads it.
    const struct {
        SpecialFolder folder;
        QString path;
        const char* query;
    } cases[] = {{SpecialFolder::Desktop, desktop, "getDesktopDir()"},
                 {SpecialFolder::StartMenu, menu, "getStartmenuDir()"},
                 {SpecialFolder::ProgramFiles, programs, "getProgramFilesDir()"}};
    for (const auto& [folder, path, query] : cases) {
        SCOPED_TRACE(path.toStdString());
        setSpecialFolder(folder, path);
        // Each case gets its own registry folder, named by the enum value, so no case reads what
        // an earlier one wrote.
        setRegistryFolder(dir.filePath(QStringLiteral("registry%1").arg(static_cast<int>(folder))));
        // createLink would write a desktop file into the queried folder. The refusal must come
        // before that, and "weiter" must never be shown.
        run(std::string("void main() {\n  createLink(") + query
            + " + \"/spiel.desktop\", \"/usr/bin/true\");\n"
              "  messageBox(\"weiter\");\n"
              "}");
        setRegistryFolder({});
        setSpecialFolder(folder, {});
        // There must be exactly one box, the refusal; the script shows no message after it.
        ASSERT_EQ(boxes.count(), 1u) << boxLog();
        EXPECT_EQ(boxes.boxes()[0].caption, "Installer");
        // The full real path is quoted between „ and “, rather than a lossy form of it.
        EXPECT_TRUE(boxes.boxes()[0].text.contains(QChar(0x201E) + path + QChar(0x201C))) << boxLog();
        EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Error);
        EXPECT_FALSE(window->succeeded());
        // No folder holding a "?" may appear anywhere, so no lossy form of the name was ever
        // created.
        EXPECT_TRUE(squeezedFolders(dir.path()).isEmpty()) << squeezedFolders(dir.path()).join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(desktop + "/spiel.desktop"));
        EXPECT_FALSE(QFileInfo::exists(menu));
        EXPECT_FALSE(QFileInfo::exists(programs));
        // The window and the box log are reset for each case, so every case starts from a fresh
        // installer.
        window.reset();
        boxes.clear();
    }
}

TEST_F(BuiltIns, AChosenFolderThatTheScriptCannotHoldIsRefusedAsNotChosen)
{
    // The first pick is a folder whose name Windows-1252 cannot hold; the second is an ASCII one.
    const QString chosen = dir.filePath(QStringLiteral("\u0418\u0433\u0440\u044B"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Spiele")));
    int shown = 0;
    // The hook runs once for each dialog, and shown counts the calls so that the refused folder is
    // picked first and Spiele second.
    run("void main() { messageBox(\"[\" + showFolderDialog() + \"]\"); messageBox(\"[\" + showFolderDialog() + \"]\"); }",
        [&](QDialog& form) {
            auto* folders = dynamic_cast<TFolderForm*>(&form);
            ASSERT_NE(folders, nullptr);
            folders->DirectoryListBox1->setDirectory(++shown == 1 ? chosen : dir.filePath("Spiele"));
            click(folders->OkButton);
        });
    // Three boxes are expected: the error for the first pick and the two printed results.
    ASSERT_EQ(boxes.count(), 3u) << boxLog();
    EXPECT_EQ(boxes.boxes()[0].caption, "Fehler");
    // The refused folder is named with its trailing slash, the way the chooser gives folders.
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QChar(0x201E) + chosen + "/" + QChar(0x201C))) << boxLog();
    // A refused pick returns an empty string, as a cancel would. The accepted pick comes back in
    // ANSI with its trailing slash.
    EXPECT_EQ(messages(), (std::vector<std::string>{"[]", "[" + toAnsi(dir.filePath("Spiele")) + "/]"}));
}

TEST_F(BuiltIns, ShellExecuteStartsAProgramWithItsArgumentsAndOpensOtherFiles)
{
    // ShellRecorder records what would be started or opened instead of running it.
    ShellRecorder shell;
    const QString program = dir.filePath("werkzeug");
    const QString readme = dir.filePath("liesmich.txt");
    for (const QString& path : {program, readme}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    // Both files have the same contents, so only this owner execute bit decides between starting
    // the file and opening it.
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const std::string base = toAnsi(dir.path());
    // Backslashes as a script writes them; the parameters are split like a command line.
    run("void main() {\n"
        "  shellExecute(\"" + base + "\\werkzeug\", \"-a \" + chr(34) + \"zwei Worte\" + chr(34) + \" drei\", \"" +
        base + "\\unter\");\n"
        "  shellExecute(\"" + base + "/liesmich.txt\", \"egal\", \"\");\n"
        "  shellExecute(\"" + base + "/fehlt\", \"x\", \"\");\n"
        "  messageBox(\"fertig\");\n"
        "}");
    // The missing file raises no box: "fertig" is the only message.
    EXPECT_EQ(messages(), (std::vector<std::string>{"fertig"}));
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].program, program);
    // The quoted pair stays a single argument, as a command line would split it.
    EXPECT_EQ(shell.starts[0].arguments, (QStringList{"-a", "zwei Worte", "drei"}));
    // Backslashes in the program and folder paths become slashes, and the folder does not have to
    // exist.
    EXPECT_EQ(shell.starts[0].folder, dir.filePath("unter"));
    // A file that is no program goes to the opener; a missing one is left alone.
    EXPECT_EQ(shell.openedFiles, QStringList{readme});
}

} // namespace
} // namespace vk::setup::test
