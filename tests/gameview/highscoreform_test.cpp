/*
 * Drives the highscore window Tformhigh through a fixture that shows it modally while a callback
 * plays the user, checking by pixels what it paints and by the table what its buttons do. present
 * hands the form the fixture's delete dialog and installs a hook that runs the matching callback
 * whenever the window or that dialog is shown. Rows are found by geometry: places 1 to 10 in a
 * left column from x 5, 11 to 20 in a right one from x 330, each row 20 pixels high from y 50. The
 * table uses a fixed clock and the German locale.
 */
#include "gameview/highscoreform.h"

#include "components/vkbutton.h"
#include "dialog_fixtures.h"
#include "components/image.h"
#include "gameview/highscoredelete.h"
#include "platform/wait.h"
#include "platform/widgets/fonts.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QSpinBox>

#include <algorithm>

using namespace vk;

namespace {

class HighscoreWindow : public vk::testing::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        scoreTable.Path = HighscorePath();
        scoreTable.Now = [] { return QDateTime(QDate(2026, 12, 14), QTime(21, 5, 9)); };
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        DialogTest::TearDown();
    }
    // Shows the window; `user` plays the user in it and in the delete dialog.
    void present(Tformhigh& form, const std::function<void(Tformhigh&)>& inWindow,
               const std::function<void(TformHighLoesch&)>& inDeleteDialog = {})
    {
        // The form uses this dialog to delete a place, so the hook can recognise it when shown.
        form.setPlaceDialog(&deleteDialog);
        // Runs for each modal dialog as it is shown; its type picks the callback, and a delete
        // dialog gets one only when the test passed it.
        ScopedModalHook hook([&](QDialog& shownNow) {
            if (auto* f = dynamic_cast<Tformhigh*>(&shownNow))
                inWindow(*f);
            else if (auto* d = dynamic_cast<TformHighLoesch*>(&shownNow); d && inDeleteDialog)
                inDeleteDialog(*d);
        });
        form.Present();
    }
    // The colour behind the text of a place, a little inside its row.
    static QColor lineGround(Tformhigh& f, int slot)
    {
        // Example: slot 16 is in the right column, x 330; (16 - 1) % 10 = 5 gives y 5 * 20 + 50 =
        // 150, so pixel (331, 151) is read.
        const int x = slot <= 10 ? 5 : 330;
        const int y = (slot - 1) % 10 * 20 + 50;
        return QColor(f.Image1->picture().pixel(x + 1, y + 1));
    }

    THighscore scoreTable;
    TformHighLoesch deleteDialog; // the program's one, as the start makes it
};

} // namespace

TEST_F(HighscoreWindow, NewEntriesOfTheRunAreOnGreen)
{
    // 85 goes in below the default 85 at place 15, so place 16 holds the only new entry of this
    // run and the only green row.
    scoreTable.AddHighscore("Anna", 85);
    Tformhigh form(scoreTable);
    present(form, [&](Tformhigh& f) {
        EXPECT_EQ(lineGround(f, 16), QColor(0, 255, 0));
        for (int slot : {1, 15, 17, 20})
            EXPECT_NE(lineGround(f, slot), QColor(0, 255, 0)) << slot;
        // VKButton3 closes the window, which is hidden afterwards.
        click(f.VKButton3);
    });
    EXPECT_FALSE(form.isVisible());
}

TEST_F(HighscoreWindow, OnFewColoursThePictureIsSilver)
{
    setDisplayFacts({8, 1920, 1080, 96});
    Tformhigh form(scoreTable, false);
    present(form, [&](Tformhigh& f) {
        // On this screen the pixel near the picture's top-right corner is plain silver.
        EXPECT_EQ(QColor(f.Image1->picture().pixel(f.Image1->width() - 2, 2)), QColor(192, 192, 192));
        keyCode(&f, Qt::Key_Escape);
    });
}

TEST_F(HighscoreWindow, DeletingTheWholeTableAsksFirstAndSaves)
{
    scoreTable.AddHighscore("Anna", 5000);
    Tformhigh form(scoreTable);
    // Answers for the two confirmation boxes in order: the first delete is refused, the second
    // accepted.
    boxList.answerNext(MsgAnswer::No);
    boxList.answerNext(MsgAnswer::Yes);
    present(form, [&](Tformhigh& f) {
        click(f.VKButton1);
        EXPECT_EQ(scoreTable.Highscores[1].Name, "Anna");
        // A refused delete changes nothing and writes no file.
        EXPECT_FALSE(QFileInfo::exists(scoreTable.Path));
        click(f.VKButton1);
        // An accepted delete resets the defaults, and place 1 is no longer drawn as new.
        EXPECT_EQ(scoreTable.Highscores[1].Name, "Unbelegt");
        EXPECT_NE(lineGround(f, 1), QColor(0, 255, 0));
        click(f.VKButton3);
    });
    ASSERT_EQ(boxList.count(), 2u);
    EXPECT_EQ(boxList.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxList.boxes()[0].text, "Sind Sie sicher, dass der gesamte Highscore\r\ngelöscht werden soll?");
    // By the end the reset table is on disk, though no file existed before.
    EXPECT_TRUE(QFileInfo::exists(scoreTable.Path));
}

TEST_F(HighscoreWindow, DeletingAPlaceAsksWhichOne)
{
    Tformhigh form(scoreTable);
    struct Case {
        const char* name;
        std::function<void(TformHighLoesch&)> user;
        std::int32_t place1;
    };
    // place1 is the score expected at place 1 afterwards: 99 when nothing was deleted, 98 when
    // place 1 went and the rest moved up.
    const std::vector<Case> cases = {
        {"cancelled", [](TformHighLoesch& d) { click(d.VKButton2); }, 99},
        {"outside 1..20", [](TformHighLoesch& d) { d.PlaceField->setValue(21); click(d.VKButton1); }, 99},
        {"place 1 typed, Enter", [](TformHighLoesch& d) {
             EXPECT_EQ(d.windowTitle(), "Platz löschen...");
             // The typed place replaces the selected text, and Enter confirms.
             d.PlaceField->selectAll();
             QTest::keyClicks(d.PlaceField, "1");
             keyCode(d.PlaceField, Qt::Key_Return);
         }, 98},
    };
    for (const Case& c : cases) {
        // Each case starts from the defaults, so its result does not depend on the one before.
        scoreTable.ResetHighscore();
        present(form, [&](Tformhigh& f) {
            // VKButton2 opens the delete dialog, where the case's user acts; VKButton3 then closes
            // the window.
            click(f.VKButton2);
            click(f.VKButton3);
        }, c.user);
        EXPECT_EQ(scoreTable.Highscores[1].Score, c.place1) << c.name;
    }
    // Only the last case deleted a place, leaving 10 at place 24 as DeletePlace(1) does.
    EXPECT_EQ(scoreTable.Highscores[24].Score, 10);
    EXPECT_FALSE(QFileInfo::exists(scoreTable.Path)); // a deleted place is saved with the table later
}

TEST_F(HighscoreWindow, Picture)
{
    scoreTable.AddHighscore("Anna", 23450);
    scoreTable.AddHighscore("Bruno", 12800);
    scoreTable.AddHighscore("Computer-Carla", 9150);
    scoreTable.AddHighscore("Dieter", 4300);
    Tformhigh form(scoreTable);
    present(form, [&](Tformhigh& f) {
        processMessages();
        saveTo(f, "highscore.png");
        // The four new scores lead the table on green; the old entries follow on the clouds.
        const QImage shownNow = pictureImage(f);
        // The screenshot covers the whole window, so picture coordinates are shifted by the
        // picture's offset in it.
        const QPoint pictureTop = f.Image1->mapTo(&f, QPoint(0, 0));
        for (int slot = 1; slot <= 6; ++slot) {
            const int rowTop = (slot - 1) * 20 + 50;
            // Rows 1 to 4, the four new entries, must be green at x 6; rows 5 and 6 must not.
            EXPECT_EQ(QColor(shownNow.pixel(pictureTop + QPoint(6, rowTop + 1))) == QColor(0, 255, 0), slot <= 4) << slot;
            // Every row has its text: dark pixels in the row.
            int dark = 0;
            for (int y = rowTop; y < rowTop + 20; ++y)
                for (int x = 10; x < 320; ++x)
                    dark += qGray(shownNow.pixel(pictureTop + QPoint(x, y))) < 60;
            // More than 40 dark pixels in the row count as drawn text.
            EXPECT_GT(dark, 40) << slot;
        }
        EXPECT_EQ(scoreTable.Highscores[1].Name, "Anna");
        EXPECT_EQ(scoreTable.Highscores[4].Name, "Dieter");
        click(f.VKButton3);
    });
}

TEST_F(HighscoreWindow, ALongNameEndsInAnEllipsisWithinItsColumnAndKeepsItsDate)
{
    const std::string longName = "Maximiliane-Alexandra von Hohenzollern-Sigmaringen";
    scoreTable.AddHighscore(longName, 23450); // place 1, on green
    for (int n = 0; n < 10; ++n)
        scoreTable.AddHighscore(longName, 120 - n); // places 2..11, 11 in the right column
    Tformhigh form(scoreTable);
    present(form, [&](Tformhigh& f) {
        processMessages();
        saveTo(f, "highscore-long-name.png");
        const QImage& table = f.Image1->picture();
        const QFontMetricsF mono(makeFont(QStringLiteral("Courier New"), pointsToPixels(10), true));
        const double cell = mono.horizontalAdvance(QLatin1Char('M')); // one advance for every character
        for (const int slot : {1, 11}) {
            const int left = slot <= 10 ? 5 : 330;
            // The left column stops 4 pixels before the right one starts at 330; the right one
            // runs to the picture's edge.
            const int columnEnd = slot <= 10 ? 330 - 4 : table.width() - 1;
            const int top = (slot - 1) % 10 * 20 + 50;
            const auto dark = [&](int x, int y) { return qGray(table.pixel(x, y)) < 60; };
            // The rightmost text of the line, and nothing of it (or of its green) in the next column.
            // (The left column's line is looked for up to the right column, which may show there.)
            const int scanEnd = slot <= 10 ? 330 : table.width();
            int rightmost = -1;
            for (int y = top; y < top + int(mono.height()); ++y)
                for (int x = left; x < scanEnd; ++x)
                    if (dark(x, y))
                        rightmost = std::max(rightmost, x);
            EXPECT_LT(rightmost, columnEnd) << slot;
            // Within three character cells of the column's end, so the line is shortened no more
            // than needed.
            EXPECT_GT(rightmost, columnEnd - 3 * cell) << slot << ": the line uses its place";
            if (slot == 1) {
                // Place 1's green does not reach into the gap before the right column.
                EXPECT_NE(QColor(table.pixel(330 - 2, top + 2)), QColor(0, 255, 0));
            }
            // The line ends " (dd.mm.yy)", 11 characters; the character before them is the
            // ellipsis: three dots on the baseline, nothing above them.
            const int characters = int((rightmost - left) / cell) + 1;
            const int ellipsis = int(left + (characters - 12) * cell + 0.5);
            const int baseline = top + int(mono.ascent());
            int low = 0;
            int high = 0;
            for (int y = top; y < top + int(mono.height()); ++y)
                for (int x = ellipsis; x < int(ellipsis + cell); ++x)
                    if (dark(x, y))
                        (y >= baseline - mono.xHeight() / 2 ? low : high) += 1;
            EXPECT_GT(low, 2) << slot;
            EXPECT_EQ(high, 0) << slot;
        }
        click(f.VKButton3);
    });
}
