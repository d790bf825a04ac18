#include "editor/puzzlefiledialog.h"

#include "components/vkbutton.h"
#include "editor_fixtures.h"
#include "components/folderlists.h"
#include "platform/modal.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

using namespace vk;

namespace {

class Chooser : public vk::testing::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        vk::testing::writePuzzleFile(inFolder("tiere.wbr"), vk::testing::numberedPuzzles(3));
        vk::testing::writeBytes(inFolder("falsch.wbr"), QByteArray("kein Rätsel, nur Text"));
        vk::testing::writeBytes(inFolder("notiz.txt"), QByteArray("x"));
        ASSERT_TRUE(QDir(folder_.path()).mkpath("leer"));
        ASSERT_TRUE(QDir(folder_.path()).mkpath("ordner.wbr"));
    }

    bool run(const std::function<void(TladenForm&)>& user)
    {
        ScopedModalHook hook([&](QDialog& shown) { user(dynamic_cast<TladenForm&>(shown)); });
        return AskPuzzleFile(dialog);
    }
    static std::vector<QStringList> rows(const TladenForm& form)
    {
        std::vector<QStringList> all;
        for (int i = 0; i < form.ListView1->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < 4; ++c)
                columns << form.ListView1->topLevelItem(i)->text(c);
            all.push_back(columns);
        }
        return all;
    }
    static QTreeWidgetItem* rowOf(const TladenForm& form, const QString& name)
    {
        const auto found = form.ListView1->findItems(name, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.front();
    }
    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

    TladenForm dialog;
};

} // namespace

TEST_F(Chooser, ListsThePuzzleFilesOfTheProgramFolderWithTheirHeaders)
{
    const bool chosen = run([&](TladenForm& form) {
        EXPECT_EQ(form.folder(), QDir::cleanPath(folder_.path()));
        EXPECT_EQ(rows(form), (std::vector<QStringList>{{"falsch.wbr", "", "", ""},
                                                        {"tiere.wbr", "14.12.2026", "3", "1.11"}}));
        EXPECT_FALSE(form.OKbutton->isEnabled());
        EXPECT_EQ(form.Label2->text(), "");
        form.ListView1->setCurrentItem(rowOf(form, "tiere.wbr"));
        EXPECT_EQ(form.Label2->text(), QDir(form.folder()).filePath("tiere.wbr"));
        EXPECT_TRUE(form.OKbutton->isEnabled());
        click(form.OKbutton);
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.Dateiname, inFolder("tiere.wbr"));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Chooser, AFileWithoutTheRightHeaderCanStillBeChosen)
{
    EXPECT_TRUE(run([&](TladenForm& form) { form.ListView1DblClick(rowOf(form, "falsch.wbr")); }));
    EXPECT_TRUE(dialog.Dateiname.endsWith("/falsch.wbr"));
}

TEST_F(Chooser, EscapeAnswersFalseAndEnterActsAsOk)
{
    EXPECT_FALSE(run([&](TladenForm& form) {
        form.ListView1->setCurrentItem(rowOf(form, "tiere.wbr"));
        QTest::keyClick(form.ListView1, Qt::Key_Escape);
    }));
    EXPECT_TRUE(run([&](TladenForm& form) {
        EXPECT_EQ(form.Dateiname, QString()); // every run starts afresh
        form.ListView1->setCurrentItem(rowOf(form, "tiere.wbr"));
        form.ListView1->setFocus();
        QTest::keyClick(form.ListView1, Qt::Key_Return);
    }));
}

TEST_F(Chooser, ChangingTheFolderDisablesOkAndAnEmptyFolderListsNothing)
{
    EXPECT_FALSE(run([&](TladenForm& form) {
        form.ListView1->setCurrentItem(rowOf(form, "tiere.wbr"));
        EXPECT_TRUE(form.OKbutton->isEnabled());
        form.DirectoryListBox1->setDirectory(QDir(folder_.path()).filePath("leer"));
        EXPECT_FALSE(form.OKbutton->isEnabled());
        EXPECT_TRUE(rows(form).empty());
        click(form.ABBRUCHbutton);
    }));
}

TEST_F(Chooser, ADoubleClickOnAFileDeletedSinceTheListingKeepsTheDialogOpen)
{
    EXPECT_FALSE(run([&](TladenForm& form) {
        ASSERT_TRUE(QFile::remove(inFolder("tiere.wbr")));
        form.ListView1DblClick(rowOf(form, "tiere.wbr"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.OKbutton->isEnabled());
        click(form.ABBRUCHbutton);
    }));
}

TEST_F(Chooser, AFolderNamedLikeAPuzzleFileIsNotListed)
{
    run([&](TladenForm& form) {
        EXPECT_EQ(rowOf(form, "ordner.wbr"), nullptr);
        click(form.ABBRUCHbutton);
    });
}
