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
    std::map<QString, QStringList> lines;
    QStringList boxList;
    int exitCode = -1;
};

Start launch(const QStringList& arguments, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        if (key.startsWith(QLatin1String("XDG_")))
            env.remove(key);
    EXPECT_TRUE(QDir(home).mkpath(QStringLiteral("run")));
    QFile::setPermissions(home + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VK_MSGBOX_LOG"), home + QStringLiteral("/boxen.log"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home);
    process.start(QStringLiteral(VK_STARTUP_PROGRAM), arguments);
    Start start;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "vkstartup did not end";
        return start;
    }
    start.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('|'));
        start.lines[fields.front()] = fields.mid(1);
    }
    QFile log(home + QStringLiteral("/boxen.log"));
    if (log.open(QIODevice::ReadOnly))
        start.boxList = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_FALSE(start.lines.empty()) << process.readAllStandardError().toStdString();
    return start;
}

class StartRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    QTemporaryDir home;
};

TEST_F(StartRun, WithoutAFileTheMainWindowShowsWithItsCaptionAndTheSplashIsGone)
{
    const Start start = launch({}, home.path());
    EXPECT_EQ(start.exitCode, 0);
    EXPECT_LT(start.lines.at(QStringLiteral("raetsel")).value(0).toInt(), 2); // no file loaded for the editor
    ASSERT_EQ(start.lines.count(QStringLiteral("splash")), 1u);
    EXPECT_EQ(start.lines.at(QStringLiteral("splash")), (QStringList{"0", "84"})); // 14 steps of 6
    EXPECT_EQ(start.lines.at(QStringLiteral("haupt")), (QStringList{"1", "Lunara Kreis  "}));
    EXPECT_EQ(start.lines.at(QStringLiteral("editor")).value(0), QStringLiteral("0"));
    EXPECT_TRUE(start.boxList.isEmpty()) << start.boxList.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartRun, APuzzleFileOnTheCommandLineOpensInTheEditorAndHidesTheMainWindow)
{
    // A relative path, from the folder the program was started in, as a user types it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VK_PUZZLE_FILE), home.path() + QStringLiteral("/Mein Quiz.wbr")));
    const Start start = launch({QStringLiteral("Mein Quiz.wbr")}, home.path());
    EXPECT_EQ(start.exitCode, 0);
    EXPECT_EQ(start.lines.at(QStringLiteral("splash")).value(0), QStringLiteral("0"));
    EXPECT_EQ(start.lines.at(QStringLiteral("haupt")).value(0), QStringLiteral("0"));
    const QStringList editor = start.lines.at(QStringLiteral("editor"));
    ASSERT_EQ(editor.size(), 2);
    EXPECT_EQ(editor[0], QStringLiteral("1"));
    EXPECT_EQ(editor[1], QStringLiteral("Lunara Kreis - Rätseleditor [ Mein Quiz.wbr ]")) << editor[1].toStdString();
    EXPECT_GT(start.lines.at(QStringLiteral("raetsel")).value(0).toInt(), 100); // the file's puzzles are loaded
    EXPECT_TRUE(start.boxList.isEmpty()) << start.boxList.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartRun, AMissingFileOnTheCommandLineIsReportedAndTheMainWindowStays)
{
    const Start start = launch({QStringLiteral("fehlt.wbr")}, home.path());
    EXPECT_EQ(start.exitCode, 0);
    EXPECT_EQ(start.lines.at(QStringLiteral("haupt")).value(0), QStringLiteral("1"));
    EXPECT_EQ(start.lines.at(QStringLiteral("editor")).value(0), QStringLiteral("0"));
    ASSERT_EQ(start.boxList.size(), 1);
    EXPECT_TRUE(start.boxList[0].contains(QStringLiteral("Der Pfad ") + QDir(home.path()).filePath(QStringLiteral("fehlt.wbr"))
                                        + QStringLiteral(" existiert nicht!")))
        << start.boxList[0].toStdString();
}

// A name that Windows-1252 cannot hold is shown as spelled, in the box log as in the window.
TEST_F(StartRun, AMissingFileOnTheCommandLineIsNamedAsItIsSpelled)
{
    const QString name = QStringLiteral("fehlt_Ωmega_Задача.wbr");
    const Start start = launch({name}, home.path());
    EXPECT_EQ(start.exitCode, 0);
    ASSERT_EQ(start.boxList.size(), 1);
    EXPECT_TRUE(start.boxList[0].contains(QStringLiteral("Der Pfad ") + QDir(home.path()).filePath(name)
                                        + QStringLiteral(" existiert nicht!")))
        << start.boxList[0].toStdString();
}

} // namespace
