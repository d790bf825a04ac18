/*
 * Checks where the special folders and the program folder resolve to, and that tests can replace
 * them. The ScratchXdgHome fixture points HOME, XDG_CONFIG_HOME and XDG_DATA_HOME at a temporary
 * home and writes a user-dirs.dirs there that names German Documents and Desktop folders. TearDown
 * puts each variable back as it was, set or unset, and clears every folder replacement, so no
 * test's settings reach the next one.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace vk;

namespace {

// Points the XDG variables at a scratch home and puts them back afterwards.
class ScratchXdgHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        // One entry per variable, in the order of kVariables: a value if it was set, nullopt if
        // not, so TearDown can tell an empty variable from an absent one.
        for (const char* name : kVariables)
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
        // The config folder is made first because opening the file for writing does not create
        // missing parent folders.
        QDir().mkpath(home_.path() + "/config");
        QFile dirs(home_.path() + "/config/user-dirs.dirs");
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // $HOME stays literal in the file, so the expected home("/Dokumente") shows that the
        // folder code expands it against the scratch HOME.
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    }
    void TearDown() override
    {
        // saved_[i] belongs to kVariables[i], as SetUp pushed them in that order.
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i])
                qputenv(kVariables[i], *saved_[i]);
            else
                qunsetenv(kVariables[i]);
        }
        // Setting an empty value ends a replacement, which brings back the computed folder, as
        // TestsReplaceAFolderUntilTheyClearIt shows.
        for (auto folder : {SpecialFolder::Documents, SpecialFolder::ProgramFiles, SpecialFolder::StartMenu,
                            SpecialFolder::Desktop})
            setSpecialFolder(folder, {});
        setProgramFolder({});
    }
    QString home(const QString& sub) const { return home_.path() + sub; }

private:
    static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    QTemporaryDir home_;
    std::vector<std::optional<QByteArray>> saved_;
};

} // namespace

TEST_F(ScratchXdgHome, FoldersFollowTheUsersXdgSettings)
{
    struct Case { SpecialFolder folder; const char* path; };
    // ProgramFiles is XDG_DATA_HOME itself, and StartMenu is its applications subfolder.
    const Case cases[] = {{SpecialFolder::Documents, "/Dokumente"},
                          {SpecialFolder::ProgramFiles, "/data"},
                          {SpecialFolder::StartMenu, "/data/applications"},
                          {SpecialFolder::Desktop, "/Schreibtisch"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetSpecialFolder(c.folder), home(c.path)) << c.path;
}

TEST_F(ScratchXdgHome, DocumentsFolderIsMadeWhenMissing)
{
    // The fixture makes only the config folder, so Dokumente is missing until GetSpecialFolder
    // creates it.
    ASSERT_FALSE(QFileInfo::exists(home("/Dokumente")));
    EXPECT_TRUE(QFileInfo(GetSpecialFolder(SpecialFolder::Documents)).isDir());
}

TEST_F(ScratchXdgHome, TestsReplaceAFolderUntilTheyClearIt)
{
    setSpecialFolder(SpecialFolder::Desktop, "/tmp/anderswo");
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::Desktop), "/tmp/anderswo");
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::Documents), home("/Dokumente"));
    setSpecialFolder(SpecialFolder::Desktop, {});
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::Desktop), home("/Schreibtisch"));
}

TEST_F(ScratchXdgHome, ProgramFolderIsTheExecutablesFolderUnlessReplaced)
{
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
    // The folder must really hold the running test executable, not just match the path Qt reports.
    EXPECT_TRUE(QFileInfo::exists(programFolder() + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    setProgramFolder("/opt/spiel");
    EXPECT_EQ(programFolder(), "/opt/spiel");
    // programFile joins folder and relative name with one slash and keeps the non-ASCII
    // characters.
    EXPECT_EQ(programFile("bilder/rätsel.png"), QStringLiteral("/opt/spiel/bilder/rätsel.png"));
    setProgramFolder({});
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
}

// Without the fixture, this test has to clear its own replacement.
TEST(SpecialFolders, TestsReplaceTheDocumentsFolder)
{
    setSpecialFolder(SpecialFolder::Documents, "/tmp/dokumente-test");
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::Documents), "/tmp/dokumente-test");
    setSpecialFolder(SpecialFolder::Documents, {});
}
