// vkscript, the install script tried by hand: the installer's constants and every built-in that
// needs no window run as in the installer, its output is UTF-8, and a dialog built-in is named.
#include "package_fixture.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace vk::setup::test {
namespace {

// What one run of vkscript left behind. Only its standard output is captured; the status stays -1
// when the pipe could not be opened or the child did not end through exit.
struct Outcome {
    std::string output;
    int status = -1;
};

// A fresh home for each run, so that folders and the settings store are the test's own.
class Vkscript : public ::testing::Test {
protected:
    // Each test gets a new temporary folder. It serves as the child's home, config and data
    // folders, and it holds the script and package files.
    QTemporaryDir home;

    // Runs the script, given in UTF-8 and handed over as the Windows-1252 file the installer reads.
    Outcome run(const std::string& script, const QString& package = {})
    {
        // Every run in a test writes the same file, so the loop in
        // NamesADialogBuiltInThatItCannotRun overwrites the previous case's script.
        const QString file = home.filePath(QStringLiteral("probe.vks"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // toAnsi turns the UTF-8 script into Windows-1252. The "Größe und Maß" line coming back in
        // UTF-8 shows both conversions.
        out.write(QByteArray::fromStdString(toAnsi(QString::fromStdString(script))));
        out.close();
        const std::string h = home.path().toStdString();
        // The child's HOME and XDG variables point at the test's folder, so folders and the
        // settings store the script touches stay inside it.
        std::string command = "HOME='" + h + "' XDG_CONFIG_HOME='" + h + "/.config' XDG_DATA_HOME='" + h +
                              "/.local/share' " + VK_VKSCRIPT + " '" + file.toStdString() + "'";
        if (!package.isEmpty())
            command += " '" + package.toStdString() + "'";
        Outcome result;
        // popen reads only the child's standard output. vkscript's own failure lines go to
        // standard error and never reach result.output.
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        if (!pipe)
            return result;
        char buffer[4096];
        // The loop stops when fread returns 0, at end of output or on a read error.
        while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            result.output.append(buffer, n);
        const int status = pclose(pipe);
        // WEXITSTATUS is read only for a normal exit. A child ended by a signal gives -1, which
        // fails any status check.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
};

TEST_F(Vkscript, RunsTheInstallersConstantsAndBuiltInsThatNeedNoWindow)
{
    // The first entry's data is 1000 bytes, so getFileSizeFromXML answers 1000. The package has
    // two datei entries, so getTokenNumber answers 2.
    Package package;
    package.put("xml.info.name", "wirbelrund").put("xml.daten.datei[1].bin", std::string(1000, 'x'));
    package.put("xml.daten.datei[2].bin", "zwei");
    const QString packageFile = home.filePath(QStringLiteral("probe.vksp"));
    package.save(packageFile);
    const std::string target = home.filePath(QStringLiteral("ziel")).toStdString();
    const Outcome result = run("void main() {\n"
                           "  messageBox(inttostr(alAll) + \" \" + inttostr(vk_return) + \" \" + inttostr(alBottom));\n"
                           "  messageBox(chr(65) + chr(321) + \" \" + MD5(\"abc\"));\n"
                           "  messageBox(replace(\"a-b-c\", \"-\", \"+\") + \" \" + inttostr(rgb(0, 0, 255)));\n"
                           "  messageBox(inttostr(random(1000)) + \" \" + inttostr(random(1000)));\n"
                           "  messageBox(extractFileDrive(\"C:\\\\x\") + \" \" + getStringFromXML(\"xml.info.name\"));\n"
                           "  messageBox(inttostr(getFileSizeFromXML(\"xml.daten.datei[1].bin\")) + \" \" +\n"
                           "             inttostr(getTokenNumber(\"xml.daten.datei\")));\n"
                           "  installFile(\"xml.daten.datei[2].bin\", \"" + target + "/zwei.txt\");\n"
                           "  if (directoryExists(\"" + target + "\")) messageBox(\"Größe und Maß\");\n"
                           "  if (askYesNo(\"Weiter?\")) messageBox(\"ja\");\n"
                           "}",
                           packageFile);
    // rgb(0, 0, 255) gives 255 × 65536 = 16711680, with blue in the high byte. chr(321) prints "A"
    // like chr(65). The fixed pair "0 31" requires random to give the same values on every run.
    // askYesNo prints "Frage|Weiter?" and takes its default answer, which is yes here, since "ja"
    // follows.
    EXPECT_EQ(result.output, "4 13 5\n"
                             "AA 900150983CD24FB0D6963F7D28E17F72\n"
                             "a+b+c 16711680\n"
                             "0 31\n"
                             "C: wirbelrund\n"
                             "1000 2\n"
                             "Größe und Maß\n"
                             "Frage|Weiter?\n"
                             "ja\n");
    EXPECT_EQ(result.status, 0);
    QFile installed(QString::fromStdString(target + "/zwei.txt"));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), "zwei");
}

// For each dialog built-in, the run prints "davor" and then the box naming the function. It never
// prints "danach", and it exits with status 2 for a run-time error.
TEST_F(Vkscript, NamesADialogBuiltInThatItCannotRun)
{
    struct Case {
        const char* call;
        const char* name;
    };
    for (const Case& c : {Case{"createForm(\"F\", 0, 0, 100, 100, \"Titel\");", "createForm"},
                          Case{"if (isChecked(\"Haken\")) messageBox(\"nie\");", "isChecked"},
                          Case{"messageBox(showFolderDialog());", "showFolderDialog"},
                          Case{"print(\"Memo\", \"Zeile\");", "print"}}) {
        // Failures inside the loop are labelled with the script line of the case.
        SCOPED_TRACE(c.call);
        const Outcome result = run(std::string("void main() {\n  messageBox(\"davor\");\n  ") + c.call +
                               "\n  messageBox(\"danach\");\n}");
        EXPECT_EQ(result.output, std::string("davor\nvkscript|Die Funktion ") + c.name +
                                     " braucht das Fenster des Installers; vkscript führt sie nicht aus.\n");
        EXPECT_EQ(result.status, 2);
    }
}

TEST_F(Vkscript, RunsTheDemoInstallScriptUpToItsFirstDialog)
{
    std::ifstream file(std::string(VK_SOURCE_DIR) + "/data/installer/wirbelrund.vks", std::ios::binary);
    ASSERT_TRUE(file.is_open());
    const std::string script{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const Outcome result = run(script);
    const std::string last = "vkscript|Die Funktion createForm braucht das Fenster des Installers; vkscript führt "
                             "sie nicht aus.\n";
    // This assertion comes first so that substr below never starts before the output's beginning.
    ASSERT_GE(result.output.size(), last.size());
    EXPECT_EQ(result.output.substr(result.output.size() - last.size()), last) << result.output;
    // Nothing containing "Vorpr" may appear anywhere in the output before the first dialog stops
    // the demo script.
    EXPECT_EQ(result.output.find("Vorpr"), std::string::npos) << result.output;
    EXPECT_EQ(result.status, 2);
}

} // namespace
} // namespace vk::setup::test
