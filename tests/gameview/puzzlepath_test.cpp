/*
 * Tests VollerLangerPfad and ListedName in a scratch tree that is built fresh for each test, with
 * its root as the current folder. VollerLangerPfad turns a parameter into an absolute path: dot
 * segments, doubled slashes and trailing slashes are removed, and a link keeps the name it was
 * given. An empty parameter gives an empty result, and a path that does not exist throws PathError
 * naming the full path. ListedName gives the spelling that the folder lists for a name matched
 * without regard to case. It keeps the given spelling when that is listed exactly, when several
 * spellings match, or when nothing matches.
 */
#include "gameview/puzzlepath.h"

#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;

namespace {

// A scratch tree: Rätsel/Begriffe.wbr, Rätsel/Leer/, a link Verweis -> Rätsel, and the test runs
// with the tree's root as its current folder.
class PuzzlePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tree_.isValid());
        // The canonical path resolves any links in the temporary location, so expected paths built
        // from root_ match the full paths the code reports.
        root_ = QDir(tree_.path()).canonicalPath();
        ASSERT_TRUE(QDir(root_).mkpath(QStringLiteral("Rätsel/Leer")));
        QFile file(root_ + QStringLiteral("/Rätsel/Begriffe.wbr"));
        // Opening the file for writing creates it empty; the tests need no content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::link(root_ + QStringLiteral("/Rätsel"), root_ + QStringLiteral("/Verweis")));
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root_));
    }
    // Puts the previous current folder back, so later tests do not run inside a removed temporary
    // tree.
    void TearDown() override { QDir::setCurrent(previous_); }

    QTemporaryDir tree_;
    QString root_;
    QString previous_;
};

} // namespace

TEST_F(PuzzlePaths, ParametersBecomeFullCleanPaths)
{
    struct Case { QString parameter; QString expected; };
    // Leer/.. leads back to Rätsel, and the trailing slash of Rätsel//Leer/ is dropped.
    const Case cases[] = {
        {QStringLiteral("Rätsel/Begriffe.wbr"), QStringLiteral("/Rätsel/Begriffe.wbr")},
        {QStringLiteral("./Rätsel/./Begriffe.wbr"), QStringLiteral("/Rätsel/Begriffe.wbr")},
        {QStringLiteral("Rätsel/Leer/../Begriffe.wbr"), QStringLiteral("/Rätsel/Begriffe.wbr")},
        {QStringLiteral("Rätsel//Leer/"), QStringLiteral("/Rätsel/Leer")},
        {QStringLiteral("Rätsel"), QStringLiteral("/Rätsel")},
        // A link stays as the user named it.
        {QStringLiteral("Verweis/Begriffe.wbr"), QStringLiteral("/Verweis/Begriffe.wbr")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VollerLangerPfad(c.parameter), root_ + c.expected) << c.parameter.toStdString();
    EXPECT_EQ(VollerLangerPfad(root_ + QStringLiteral("/Rätsel/Begriffe.wbr")),
              root_ + QStringLiteral("/Rätsel/Begriffe.wbr"));
    // The root alone keeps its single slash.
    EXPECT_EQ(VollerLangerPfad(QStringLiteral("/")), QStringLiteral("/"));
}

TEST_F(PuzzlePaths, AnEmptyParameterGivesNothing)
{
    EXPECT_EQ(VollerLangerPfad(QString()), QString());
}

TEST_F(PuzzlePaths, AMissingPathNamesTheFullPath)
{
    struct Case { QString parameter; QString full; };
    // Leer does not exist at the root, yet the last case reports the cleaned path, so dot-dot is
    // resolved in the text before the path is checked.
    const Case cases[] = {
        {QStringLiteral("Fehlt.wbr"), QStringLiteral("/Fehlt.wbr")},
        {QStringLiteral("Rätsel/Fehlt/Begriffe.wbr"), QStringLiteral("/Rätsel/Fehlt/Begriffe.wbr")},
        {QStringLiteral("Rätsel/begriffe.wbr"), QStringLiteral("/Rätsel/begriffe.wbr")}, // case counts here
        {QStringLiteral("./Leer/../Fehlt.wbr"), QStringLiteral("/Fehlt.wbr")},
    };
    // Each case must throw; reaching ADD_FAILURE means no error came. The message names the full
    // path in toAnsi form.
    for (const auto& c : cases) {
        try {
            VollerLangerPfad(c.parameter);
            ADD_FAILURE() << "no error for " << c.parameter.toStdString();
        } catch (const PathError& e) {
            EXPECT_EQ(std::string(e.what()), "Der Pfad " + toAnsi(root_ + c.full) + " existiert nicht!");
        }
    }
}

TEST_F(PuzzlePaths, ADanglingLinkStillCountsAsThere)
{
    // The link points at weg.wbr, which does not exist, so the link alone has to count as there.
    ASSERT_TRUE(QFile::link(root_ + QStringLiteral("/weg.wbr"), root_ + QStringLiteral("/Tot")));
    EXPECT_EQ(VollerLangerPfad(QStringLiteral("Tot")), root_ + QStringLiteral("/Tot"));
}

TEST_F(PuzzlePaths, ANameTakesTheSpellingItsFolderLists)
{
    const QString folder = root_ + QStringLiteral("/Rätsel");
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("zwei")));
    // Both folders must be made, so the tree holds two spellings of one name.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("ZWEI")));
    struct Case { QString name; QString listed; };
    const Case cases[] = {
        {QStringLiteral("Begriffe.wbr"), QStringLiteral("Begriffe.wbr")},
        {QStringLiteral("BEGRIFFE.WBR"), QStringLiteral("Begriffe.wbr")}, // as a case-blind file system finds it
        {QStringLiteral("leer"), QStringLiteral("Leer")},
        {QStringLiteral("Zwei"), QStringLiteral("Zwei")},                 // two spellings: none is preferred
        {QStringLiteral("zwei"), QStringLiteral("zwei")},
        {QStringLiteral("fehlt"), QStringLiteral("fehlt")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListedName(folder, c.name), c.listed) << c.name.toStdString();
    // A folder that does not exist leaves the name as given.
    EXPECT_EQ(ListedName(root_ + QStringLiteral("/gibt-es-nicht"), QStringLiteral("x")), QStringLiteral("x"));
}
