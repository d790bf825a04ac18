// The game's start as the program runs it, in a process of its own with a fresh home: the
// splash is hidden once the main window shows, the captions are the game's, and a puzzle file
// named on the command line reaches the editor.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// What vkstartup printed, by the first field of each line; box lines of the message log.
struct Start {
    // Each output line is split at '|': the first field is the key and the rest is the value, so a
    // later line with the same key replaces an earlier one. For example, "splash|0|84" gives
    // zeilen["splash"] = {"0", "84"}.
    std::map<QString, QStringList> zeilen;
    // Holds the lines of the file named by VK_MSGBOX_LOG, with empty lines dropped. It stays empty
    // when the file was never written.
    QStringList boxen;
    // Stays -1 on a timeout or an abnormal exit, so the tests' check for exit code 0 fails in
    // those cases.
    int exitCode = -1;
};

// Runs VK_STARTUP_PROGRAM with the given arguments, using `heim` as both the home and the working
// directory. It waits up to two minutes, then parses standard output and the message-box log into
// a Start. Relative arguments are therefore resolved against `heim`.
Start starte(const QStringList& argumente, const QString& heim)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every inherited XDG_ variable is removed before the home-based ones are set, so no folder of
    // the real user reaches the child process.
    for (const QString& key : env.keys())
        if (key.startsWith(QLatin1String("XDG_")))
            env.remove(key);
    EXPECT_TRUE(QDir(heim).mkpath(QStringLiteral("run")));
    // The runtime folder is given owner-only access, the mode Qt expects of XDG_RUNTIME_DIR.
    QFile::setPermissions(heim + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), heim);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), heim + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), heim + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), heim + QStringLiteral("/run"));
    // The offscreen platform lets the program create and show its windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The message boxes the tests check are read back from this file once the process has ended.
    env.insert(QStringLiteral("VK_MSGBOX_LOG"), heim + QStringLiteral("/boxen.log"));
    QProcess prozess;
    prozess.setProcessEnvironment(env);
    prozess.setWorkingDirectory(heim);
    prozess.start(QStringLiteral(VK_STARTUP_PROGRAM), argumente);
    Start start;
    // On a timeout the child is killed and reaped, and an empty Start is returned. The tests'
    // zeilen.at calls then throw, which gtest reports as a failure.
    if (!prozess.waitForFinished(120000)) {
        prozess.kill();
        prozess.waitForFinished();
        ADD_FAILURE() << "vkstartup did not end";
        return start;
    }
    start.exitCode = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    for (const QString& zeile : QString::fromUtf8(prozess.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList felder = zeile.split(QLatin1Char('|'));
        start.zeilen[felder.front()] = felder.mid(1);
    }
    QFile log(heim + QStringLiteral("/boxen.log"));
    if (log.open(QIODevice::ReadOnly))
        start.boxen = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // If no line could be parsed, the child's standard error is attached to the failure message.
    EXPECT_FALSE(start.zeilen.empty()) << prozess.readAllStandardError().toStdString();
    return start;
}

// Each test gets a fresh temporary folder as the program's home, and the folder is removed again
// with the fixture.
class Startlauf : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(heim.isValid()); }
    QTemporaryDir heim;
};

TEST_F(Startlauf, WithoutAFileTheMainWindowShowsWithItsCaptionAndTheSplashIsGone)
{
    const Start start = starte({}, heim.path());
    EXPECT_EQ(start.exitCode, 0);
    // value(0) of an empty list gives an empty string, and toInt turns that into 0, so a missing
    // count also passes.
    EXPECT_LT(start.zeilen.at(QStringLiteral("raetsel")).value(0).toInt(), 2); // no file loaded for the editor
    // Checking the key's count first keeps the at() calls below from throwing.
    ASSERT_EQ(start.zeilen.count(QStringLiteral("splash")), 1u);
    EXPECT_EQ(start.zeilen.at(QStringLiteral("splash")), (QStringList{"0", "84"})); // 14 steps of 6
    // The caption is compared exactly, including its two trailing spaces.
    EXPECT_EQ(start.zeilen.at(QStringLiteral("haupt")), (QStringList{"1", "Lunara Kreis  "}));
    EXPECT_EQ(start.zeilen.at(QStringLiteral("editor")).value(0), QStringLiteral("0"));
    EXPECT_TRUE(start.boxen.isEmpty()) << start.boxen.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Startlauf, APuzzleFileOnTheCommandLineOpensInTheEditorAndHidesTheMainWindow)
{
    // A relative path, from the folder the program was started in, as a user types it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VK_PUZZLE_FILE), heim.path() + QStringLiteral("/Mein Quiz.wbr")));
    // The name with a space is passed as a single argument, and it only exists relative to `heim`,
    // the working directory.
    const Start start = starte({QStringLiteral("Mein Quiz.wbr")}, heim.path());
    EXPECT_EQ(start.exitCode, 0);
    EXPECT_EQ(start.zeilen.at(QStringLiteral("splash")).value(0), QStringLiteral("0"));
    EXPECT_EQ(start.zeilen.at(QStringLiteral("haupt")).value(0), QStringLiteral("0"));
    const QStringList editor = start.zeilen.at(QStringLiteral("editor"));
    ASSERT_EQ(editor.size(), 2);
    EXPECT_EQ(editor[0], QStringLiteral("1"));
    EXPECT_EQ(editor[1], QStringLiteral("Lunara Kreis - Rätseleditor [ Mein Quiz.wbr ]")) << editor[1].toStdString();
    // More than 100 means the file's puzzles were loaded; the test without a file expects fewer
    // than 2.
    EXPECT_GT(start.zeilen.at(QStringLiteral("raetsel")).value(0).toInt(), 100); // the file's puzzles are loaded
    EXPECT_TRUE(start.boxen.isEmpty()) << start.boxen.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Startlauf, AMissingFileOnTheCommandLineIsReportedAndTheMainWindowStays)
{
    // This file is never created, so loading it must fail.
    const Start start = starte({QStringLiteral("fehlt.wbr")}, heim.path());
    EXPECT_EQ(start.exitCode, 0);
    EXPECT_EQ(start.zeilen.at(QStringLiteral("haupt")).value(0), QStringLiteral("1"));
    EXPECT_EQ(start.zeilen.at(QStringLiteral("editor")).value(0), QStringLiteral("0"));
    ASSERT_EQ(start.boxen.size(), 1);
    // The message names the absolute path, built from the relative argument and the working
    // directory.
    EXPECT_TRUE(start.boxen[0].contains(QStringLiteral("Path ") + QDir(heim.path()).filePath(QStringLiteral("fehlt.wbr"))
                                        + QStringLiteral(" does not exist!")))
        << start.boxen[0].toStdString();
}

} // namespace
