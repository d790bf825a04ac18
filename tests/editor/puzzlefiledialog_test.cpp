/*
 * Tests of the puzzle file chooser TladenForm, run through AskPuzzleFile with a modal hook so each
 * test body acts on the shown dialog. SetUp fills the fixture folder with a file of three puzzles,
 * a .wbr file holding plain text, a .txt file, an empty subfolder and a subfolder named like a
 * puzzle file, so the listing meets valid, invalid and excluded entries. Helpers read the four
 * list columns, find rows by exact name and click rows where they are drawn. The tests cover the
 * listing and its header columns, links, pipes, unreadable folders, keyboard use, files removed
 * after listing and the reset of the choice between runs.
 */
#include "editor/puzzlefiledialog.h"

#include "components/vkbutton.h"
#include "tests/support/editor_fixtures.h"
#include "user_input.h"
#include "components/folderlists.h"
#include "platform/widgets/modal.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vk;

namespace {

class Chooser : public vk::testing::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The only file with a valid header; its three puzzles show up in the count column.
        vk::testing::writePuzzleFile(inFolder("tiere.wbr"), vk::testing::numberedPuzzles(3));
        vk::testing::writeBytes(inFolder("falsch.wbr"), QByteArray("kein Rätsel, nur Text"));
        vk::testing::writeBytes(inFolder("notiz.txt"), QByteArray("x"));
        // An empty folder to switch to, and a folder whose name ends in .wbr, which must not be
        // listed.
        ASSERT_TRUE(QDir(folder_.path()).mkpath("leer"));
        ASSERT_TRUE(QDir(folder_.path()).mkpath("ordner.wbr"));
    }

    bool run(const std::function<void(TladenForm&)>& user)
    {
        // The body runs while AskPuzzleFile waits; the returned bool tells whether a file was
        // taken.
        ScopedModalHook hook([&](QDialog& shown) { user(dynamic_cast<TladenForm&>(shown)); });
        return AskPuzzleFile(dialog);
    }
    // Collects the name and the three header columns of each top-level row in list order, so a
    // whole listing can be compared at once.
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
        // Gives nullptr when no row has exactly this name in column 0, so callers can test for it.
        return found.isEmpty() ? nullptr : found.front();
    }
    // Clicks the centre of a widget, where a user would press a button.
    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }
    // A click on a row of the list, where the user clicks it.
    static void clickRow(TladenForm& form, const QString& name)
    {
        QTreeWidgetItem* item = rowOf(form, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // Scrolling first keeps the row inside the viewport, so in a long list visualItemRect
        // gives a point that really hits it.
        form.ListView1->scrollToItem(item);
        // The click goes to the viewport, which receives the mouse events for the items.
        QTest::mouseClick(form.ListView1->viewport(), Qt::LeftButton, {}, form.ListView1->visualItemRect(item).center());
    }

    TladenForm dialog;
};

} // namespace

TEST_F(Chooser, ListsThePuzzleFilesOfTheProgramFolderWithTheirHeaders)
{
    const bool chosen = run([&](TladenForm& form) {
        // The dialog opens on the program folder, and folder() reports its cleaned path.
        EXPECT_EQ(form.folder(), QDir::cleanPath(folder_.path()));
        // Only .wbr files are listed, sorted by name; falsch.wbr has empty header columns because
        // its bytes are not a puzzle file, and notiz.txt is left out.
        EXPECT_EQ(rows(form), (std::vector<QStringList>{{"falsch.wbr", "", "", ""},
                                                        {"tiere.wbr", "14.12.2026", "3", "1.11"}}));
        // Nothing is selected yet, so OK is off and Label2 is empty.
        EXPECT_FALSE(form.OKbutton->isEnabled());
        EXPECT_EQ(form.Label2->text(), "");
        form.ListView1->setCurrentItem(rowOf(form, "tiere.wbr"));
        EXPECT_EQ(form.Label2->text(), QDir(form.folder()).filePath("tiere.wbr"));
        EXPECT_TRUE(form.OKbutton->isEnabled());
        click(form.OKbutton);
    });
    EXPECT_TRUE(chosen);
    // After a true answer Dateiname holds the full path of the chosen file.
    EXPECT_EQ(dialog.Dateiname, inFolder("tiere.wbr"));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Chooser, EveryColumnHeadStaysInSightBesideTheScrollBarOfALongList)
{
    // Thirty long names overflow the list's height, so the vertical scroll bar appears and takes
    // width from the viewport.
    for (int n = 1; n <= 30; ++n)
        vk::testing::writePuzzleFile(inFolder(QStringLiteral("raetsel-mit-langem-namen-%1.wbr").arg(n)),
                                     vk::testing::numberedPuzzles(1));
    run([&](TladenForm& form) {
        form.show();
        // Lets the layout size the columns before they are measured.
        QApplication::processEvents();
        ASSERT_TRUE(form.ListView1->verticalScrollBar()->isVisible());
        const QHeaderView* head = form.ListView1->header();
        const int visible = form.ListView1->viewport()->width();
        for (int column = 1; column < head->count(); ++column) {
            const QString text = form.ListView1->headerItem()->text(column);
            // Each column other than the name ends inside the viewport, so none is hidden behind
            // the scroll bar, and each is at least as wide as its heading text.
            EXPECT_LE(head->sectionViewportPosition(column) + head->sectionSize(column), visible) << text.toStdString();
            EXPECT_GE(head->sectionSize(column), head->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        }
        EXPECT_GT(head->sectionSize(0), 60); // the file name keeps a useful width
        // Cancel closes the dialog so that run returns.
        click(form.ABBRUCHbutton);
    });
}

TEST_F(Chooser, AFileWithoutTheRightHeaderCanBeChosenAndTellsWhyInItsTip)
{
    EXPECT_TRUE(run([&](TladenForm& form) {
        form.show();
        // A real click on the row, as a user makes it, selects the invalid file.
        clickRow(form, "falsch.wbr");
        EXPECT_TRUE(form.OKbutton->isEnabled()) << "an existing file can be chosen";
        EXPECT_EQ(form.Label2->text(), QDir(form.folder()).filePath("falsch.wbr")) << "the full path only";
        EXPECT_EQ(form.Label2->toolTip(), "keine Rätseldatei");
        EXPECT_EQ(rowOf(form, "falsch.wbr")->toolTip(0), "keine Rätseldatei");
        clickRow(form, "tiere.wbr");
        // Choosing a valid file clears the tip left by the invalid one.
        EXPECT_EQ(form.Label2->toolTip(), "");
        clickRow(form, "falsch.wbr");
        click(form.OKbutton);
    }));
    EXPECT_EQ(dialog.Dateiname, inFolder("falsch.wbr"));
    // A file that is no puzzle is still returned without any message box; the streamed text shows
    // a box's message if one appears.
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.boxes()[0].text.toStdString() : "");
}

TEST_F(Chooser, TheUsersLinkToAPuzzleFileElsewhereOpensAndEntriesThatAreNoFilesCannotBeChosen)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = QDir(elsewhere.path()).filePath("fremd.wbr");
    vk::testing::writePuzzleFile(outside, vk::testing::numberedPuzzles(2));
    // fremd.wbr links to a puzzle file outside the folder, innen.wbr to tiere.wbr inside it, and
    // tot.wbr to a target that does not exist.
    ASSERT_TRUE(QFile::link(outside, inFolder("fremd.wbr")));
    ASSERT_TRUE(QFile::link(inFolder("tiere.wbr"), inFolder("innen.wbr")));
    ASSERT_TRUE(QFile::link(inFolder("gibtsnicht"), inFolder("tot.wbr")));
    ASSERT_EQ(mkfifo(QFile::encodeName(inFolder("rohr.wbr")).constData(), 0600), 0); // a read would block

    EXPECT_TRUE(run([&](TladenForm& form) {
        form.show();
        const auto row = [&](const QString& name) {
            QTreeWidgetItem* item = rowOf(form, name);
            // "fehlt" stands in for a missing row, so the comparison fails with a readable value
            // instead of dereferencing nullptr.
            return item ? QStringList{item->text(1), item->text(2), item->text(3), item->toolTip(0)} : QStringList{"fehlt"};
        };
        // Both links are followed, and each shows the header of the file it points to.
        EXPECT_EQ(row("fremd.wbr"), (QStringList{"14.12.2026", "2", "1.11", ""}));
        EXPECT_EQ(row("innen.wbr"), (QStringList{"14.12.2026", "3", "1.11", ""}));
        // A dangling link and a pipe get empty columns and the tip "keine Datei" instead of being
        // read.
        EXPECT_EQ(row("tot.wbr"), (QStringList{"", "", "", "keine Datei"}));
        EXPECT_EQ(row("rohr.wbr"), (QStringList{"", "", "", "keine Datei"}));
        for (const char* name : {"tot.wbr", "rohr.wbr"}) {
            clickRow(form, name);
            // Neither entry can be chosen.
            EXPECT_FALSE(form.OKbutton->isEnabled()) << name;
        }
        clickRow(form, "fremd.wbr");
        ASSERT_TRUE(form.OKbutton->isEnabled());
        click(form.OKbutton);
    }));
    // Dateiname keeps the link's own path in the folder, not the path of its target.
    EXPECT_EQ(dialog.Dateiname, inFolder("fremd.wbr"));
}

TEST_F(Chooser, AFolderThatCannotBeReadSaysSoAndListsNothing)
{
    const QString locked = QDir(folder_.path()).filePath("gesperrt");
    ASSERT_TRUE(QDir().mkpath(locked));
    vk::testing::writePuzzleFile(QDir(locked).filePath("a.wbr"), vk::testing::numberedPuzzles(1));
    // The locked folder gets no permissions at all, while the fixture folder is set to 0755 so it
    // can still be listed.
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder_.path()).constData(), 0755), 0);

    EXPECT_FALSE(run([&](TladenForm& form) {
        {
            // Root reads every folder; act as an ordinary user while the folder is entered.
            const bool root = geteuid() == 0;
            // For root the effective id is set to a non-zero id for this one setDirectory call and
            // set back to 0 right after, so the rest of the test runs with the usual rights.
            if (root) {
                ASSERT_EQ(seteuid(65534), 0);
            }
            form.DirectoryListBox1->setDirectory(locked);
            if (root) {
                ASSERT_EQ(seteuid(0), 0);
            }
        }
        EXPECT_EQ(form.folder(), locked);
        // The unreadable folder still becomes current, with a message in Label1 and no rows.
        EXPECT_EQ(form.Label1->text(), "Dieser Ordner kann nicht gelesen werden.");
        EXPECT_TRUE(rows(form).empty());
        EXPECT_FALSE(form.OKbutton->isEnabled());
        // Going back to a readable folder brings back the usual prompt and the listing.
        form.DirectoryListBox1->setDirectory(folder_.path());
        EXPECT_EQ(form.Label1->text(), "Klicken Sie die gewünschte Datei an");
        EXPECT_NE(rowOf(form, "tiere.wbr"), nullptr);
        click(form.ABBRUCHbutton);
    }));
    EXPECT_EQ(boxes.count(), 0u);
    // Gives the owner its rights back so the temporary folder can be removed.
    chmod(QFile::encodeName(locked).constData(), 0700);
}

TEST_F(Chooser, EscapeAnswersFalseAndEnterActsAsOk)
{
    EXPECT_FALSE(run([&](TladenForm& form) {
        form.ListView1->setCurrentItem(rowOf(form, "tiere.wbr"));
        // Escape ends the run with false even while a file is selected.
        QTest::keyClick(form.ListView1, Qt::Key_Escape);
    }));
    EXPECT_TRUE(run([&](TladenForm& form) {
        // Dateiname from the earlier run is not carried over.
        EXPECT_EQ(form.Dateiname, QString()); // every run starts afresh
        form.ListView1->setCurrentItem(rowOf(form, "tiere.wbr"));
        form.ListView1->setFocus();
        // Return on the list with a current file takes it like OK.
        QTest::keyClick(form.ListView1, Qt::Key_Return);
    }));
}

TEST_F(Chooser, ChangingTheFolderDisablesOkAndAnEmptyFolderListsNothing)
{
    EXPECT_FALSE(run([&](TladenForm& form) {
        form.ListView1->setCurrentItem(rowOf(form, "tiere.wbr"));
        EXPECT_TRUE(form.OKbutton->isEnabled());
        // A folder change drops the selection: OK turns off and the empty folder lists nothing.
        form.DirectoryListBox1->setDirectory(QDir(folder_.path()).filePath("leer"));
        EXPECT_FALSE(form.OKbutton->isEnabled());
        EXPECT_TRUE(rows(form).empty());
        click(form.ABBRUCHbutton);
    }));
}

TEST_F(Chooser, ADoubleClickOnAFileDeletedSinceTheListingKeepsTheDialogOpen)
{
    EXPECT_FALSE(run([&](TladenForm& form) {
        // The file goes after the list was built, so its row is still shown.
        ASSERT_TRUE(QFile::remove(inFolder("tiere.wbr")));
        // The double-click handler is called directly with the stale row; the dialog must stay
        // open with OK off.
        form.ListView1DblClick(rowOf(form, "tiere.wbr"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.OKbutton->isEnabled());
        click(form.ABBRUCHbutton);
    }));
}

TEST_F(Chooser, AFileThatWentAfterItWasChosenIsReportedMissingAndTheDialogStaysOpen)
{
    // Taken by OK, by Enter, or by a double click: each time the file is looked for again.
    const std::vector<std::pair<const char*, std::function<void(TladenForm&)>>> ways = {
        {"OK", [](TladenForm& form) { click(form.OKbutton); }},
        {"Enter", [](TladenForm& form) { QTest::keyClick(form.ListView1, Qt::Key_Return); }},
        {"double click",
         [](TladenForm& form) {
             QTreeWidgetItem* row = rowOf(form, "tiere.wbr");
             QTest::mouseDClick(form.ListView1->viewport(), Qt::LeftButton, {}, form.ListView1->visualItemRect(row).center());
         }},
    };
    for (const auto& [name, take] : ways) {
        // Each way starts with a fresh tiere.wbr, since the pass before removed it, and an empty
        // box record, so the count below belongs to this way alone.
        vk::testing::writePuzzleFile(inFolder("tiere.wbr"), vk::testing::numberedPuzzles(3));
        boxes.clear();
        // take = take gives the lambda its own copy of the action instead of referring to the
        // loop's structured binding.
        EXPECT_FALSE(run([&, take = take](TladenForm& form) {
            // Activation lets the Return of the keyboard way reach the list.
            vk::testing::activate(form);
            clickRow(form, "tiere.wbr");
            ASSERT_TRUE(form.OKbutton->isEnabled());
            // The file is removed after it was chosen but before it is taken.
            ASSERT_TRUE(QFile::remove(inFolder("tiere.wbr")));
            take(form);
            EXPECT_TRUE(form.isVisible()) << name;
            // The failed take also turns OK off.
            EXPECT_FALSE(form.OKbutton->isEnabled()) << name;
            click(form.ABBRUCHbutton);
        })) << name;
        // Exactly one box, naming the path as it is in the folder.
        ASSERT_EQ(boxes.count(), 1u) << name;
        EXPECT_EQ(boxes.boxes()[0].caption, "Fehler beim Laden einer Rätseldatei") << name;
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Die Rätseldatei \"%1\" konnte nicht gelesen werden: Die Datei "
                                                        "existiert nicht.")
                                             .arg(QDir(folder_.path()).filePath("tiere.wbr")))
            << name;
    }
}

TEST_F(Chooser, AFolderNamedLikeAPuzzleFileIsNotListed)
{
    run([&](TladenForm& form) {
        // A folder is left out even though its name ends in .wbr.
        EXPECT_EQ(rowOf(form, "ordner.wbr"), nullptr);
        click(form.ABBRUCHbutton);
    });
}

TEST_F(Chooser, EveryRunStartsWithNothingChosenAndAFolderChangeForgetsTheChoice)
{
    // This local clickRow hides the fixture's helper: it activates the form, clicks the row's
    // centre and, with twice, adds a double click, which takes the file.
    const auto clickRow = [](TladenForm& form, const QString& name, bool twice) {
        QTreeWidgetItem* row = rowOf(form, name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        const QPoint at = form.ListView1->visualItemRect(row).center();
        vk::testing::activate(form);
        QTest::mouseClick(form.ListView1->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(form.ListView1->viewport(), Qt::LeftButton, {}, at);
    };
    // The first run ends with a double click, so the list keeps the focus for the next run.
    EXPECT_TRUE(run([&](TladenForm& form) { clickRow(form, "tiere.wbr", true); }));
    EXPECT_TRUE(dialog.Dateiname.endsWith("/tiere.wbr"));
    // Runs 2 and 3 follow a run that ended with the list focused and check that every run starts
    // over all the same.
    for (int use = 2; use <= 3; ++use) {
        EXPECT_FALSE(run([&](TladenForm& form) {
            vk::testing::activate(form);
            EXPECT_TRUE(form.ListView1->selectedItems().isEmpty()) << use;
            EXPECT_FALSE(form.OKbutton->isEnabled()) << use;
            EXPECT_EQ(form.Label2->text(), "") << use;
            EXPECT_EQ(form.Dateiname, "") << use;
            // Enter on the default button chooses nothing.
            QTest::keyClick(form.ListView1, Qt::Key_Return);
            // Return with no file chosen leaves the dialog open.
            EXPECT_TRUE(form.isVisible()) << use;

            clickRow(form, "tiere.wbr", false);
            EXPECT_TRUE(form.OKbutton->isEnabled()) << use;
            EXPECT_TRUE(form.Label2->text().endsWith("/tiere.wbr")) << use;
            // A folder change forgets the choice: OK turns off and Label2 is emptied.
            form.DirectoryListBox1->setDirectory(QDir(folder_.path()).filePath("leer"));
            EXPECT_FALSE(form.OKbutton->isEnabled()) << use;
            EXPECT_EQ(form.Label2->text(), "") << use;
            QTest::keyClick(form.ListView1, Qt::Key_Escape);
        }));
        // The list had the focus when this run ended too.
        dialog.ListView1->setFocus();
    }
}

TEST_F(Chooser, EntriesThatCannotBeLoadedLeaveTheFileNamesTheirWidth)
{
    // Long names beside an entry that cannot be loaded (falsch.wbr): the names stay readable.
    for (int n = 1; n <= 3; ++n)
        vk::testing::writePuzzleFile(inFolder(QStringLiteral("raetsel-mit-langem-namen-%1.wbr").arg(n)),
                                     vk::testing::numberedPuzzles(1));
    // A one-byte .wbr file that cannot be loaded, next to the long names.
    vk::testing::writeBytes(inFolder("verweis-nach-aussen.wbr"), QByteArray("x"));
    run([&](TladenForm& form) {
        form.show();
        QApplication::processEvents();
        const QHeaderView* head = form.ListView1->header();
        // At least the 120 pixels the name column has always had.
        EXPECT_GE(head->sectionSize(0), 120);
        const QImage picture = form.grab().toImage();
        // Saves a picture of the dialog in the build folder for a look by eye; VK_BUILD_DIR is
        // joined to the literal by string concatenation.
        EXPECT_TRUE(picture.save(QStringLiteral(VK_BUILD_DIR "/file-chooser-names.png")));
        click(form.ABBRUCHbutton);
    });
}
