#include "gameview/highscoreform.h"

#include "components/vkbutton.h"
#include "dialog_fixtures.h"
#include "gameview/picturebox.h"
#include "gameview/highloesch.h"
#include "platform/wait.h"

#include <QFileInfo>
#include <QSpinBox>

using namespace vk;

namespace {

class HighscoreFenster : public vk::testing::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        tabelle.Pfad = HighscorePfad();
        tabelle.Jetzt = [] { return QDateTime(QDate(2026, 12, 14), QTime(21, 5, 9)); };
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        DialogTest::TearDown();
    }
    // Shows the window; `nutzer` plays the user in it and in the delete dialog.
    void zeige(Tformhigh& form, const std::function<void(Tformhigh&)>& imFenster,
               const std::function<void(TformHighLoesch&)>& imLoeschdialog = {})
    {
        form.setPlaceDialog(&loeschdialog);
        ScopedModalHook hook([&](QDialog& gezeigt) {
            if (auto* f = dynamic_cast<Tformhigh*>(&gezeigt))
                imFenster(*f);
            else if (auto* d = dynamic_cast<TformHighLoesch*>(&gezeigt); d && imLoeschdialog)
                imLoeschdialog(*d);
        });
        form.Zeige();
    }
    // The colour behind the text of a place, a little inside its row.
    static QColor zeilengrund(Tformhigh& f, int platz)
    {
        const int x = platz <= 10 ? 5 : 330;
        const int y = (platz - 1) % 10 * 20 + 50;
        return QColor(f.Image1->picture().pixel(x + 1, y + 1));
    }

    THighscore tabelle;
    TformHighLoesch loeschdialog; // the program's one, as the start makes it
};

} // namespace

TEST_F(HighscoreFenster, NewEntriesOfTheRunAreOnGreen)
{
    tabelle.AddHighscore("Anna", 85);
    Tformhigh form(tabelle);
    zeige(form, [&](Tformhigh& f) {
        EXPECT_EQ(zeilengrund(f, 16), QColor(0, 255, 0));
        for (int platz : {1, 15, 17, 20})
            EXPECT_NE(zeilengrund(f, platz), QColor(0, 255, 0)) << platz;
        klick(f.VKButton3);
    });
    EXPECT_FALSE(form.isVisible());
}

TEST_F(HighscoreFenster, OnFewColoursThePictureIsSilver)
{
    setDisplayFacts({8, 1920, 1080, 96});
    Tformhigh form(tabelle, false);
    zeige(form, [&](Tformhigh& f) {
        EXPECT_EQ(QColor(f.Image1->picture().pixel(f.Image1->width() - 2, 2)), QColor(192, 192, 192));
        taste(&f, Qt::Key_Escape);
    });
}

TEST_F(HighscoreFenster, DeletingTheWholeTableAsksFirstAndSaves)
{
    tabelle.AddHighscore("Anna", 5000);
    Tformhigh form(tabelle);
    boxen.answerNext(MsgAnswer::No);
    boxen.answerNext(MsgAnswer::Yes);
    zeige(form, [&](Tformhigh& f) {
        klick(f.VKButton1);
        EXPECT_EQ(tabelle.Highscores[1].Name, "Anna");
        EXPECT_FALSE(QFileInfo::exists(tabelle.Pfad));
        klick(f.VKButton1);
        EXPECT_EQ(tabelle.Highscores[1].Name, "Unbelegt");
        EXPECT_NE(zeilengrund(f, 1), QColor(0, 255, 0));
        klick(f.VKButton3);
    });
    ASSERT_EQ(boxen.count(), 2u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxen.boxes()[0].text, "Sind Sie sicher, dass der gesamte Highscore\r\ngelöscht werden soll?");
    EXPECT_TRUE(QFileInfo::exists(tabelle.Pfad));
}

TEST_F(HighscoreFenster, DeletingAPlaceAsksWhichOne)
{
    Tformhigh form(tabelle);
    struct Fall {
        const char* was;
        std::function<void(TformHighLoesch&)> nutzer;
        std::int32_t platz1;
    };
    const std::vector<Fall> faelle = {
        {"cancelled", [](TformHighLoesch& d) { klick(d.VKButton2); }, 99},
        {"outside 1..20", [](TformHighLoesch& d) { d.Platzfeld->setValue(21); klick(d.VKButton1); }, 99},
        {"place 1 typed, Enter", [](TformHighLoesch& d) {
             EXPECT_EQ(d.windowTitle(), "Platz löschen...");
             d.Platzfeld->selectAll();
             QTest::keyClicks(d.Platzfeld, "1");
             taste(d.Platzfeld, Qt::Key_Return);
         }, 98},
    };
    for (const Fall& fall : faelle) {
        tabelle.ResetHighscore();
        zeige(form, [&](Tformhigh& f) {
            klick(f.VKButton2);
            klick(f.VKButton3);
        }, fall.nutzer);
        EXPECT_EQ(tabelle.Highscores[1].Score, fall.platz1) << fall.was;
    }
    EXPECT_EQ(tabelle.Highscores[24].Score, 10);
    EXPECT_FALSE(QFileInfo::exists(tabelle.Pfad)); // a deleted place is saved with the table later
}

TEST_F(HighscoreFenster, Picture)
{
    tabelle.AddHighscore("Anna", 23450);
    tabelle.AddHighscore("Bruno", 12800);
    tabelle.AddHighscore("Computer-Carla", 9150);
    tabelle.AddHighscore("Dieter", 4300);
    Tformhigh form(tabelle);
    zeige(form, [&](Tformhigh& f) {
        processMessages();
        speichere(f, "highscore.png");
        // The four new scores lead the table on green; the old entries follow on the clouds.
        const QImage gezeigt = bild(f);
        const QPoint bildOben = f.Image1->mapTo(&f, QPoint(0, 0));
        for (int platz = 1; platz <= 6; ++platz) {
            const int zeile = (platz - 1) * 20 + 50;
            EXPECT_EQ(QColor(gezeigt.pixel(bildOben + QPoint(6, zeile + 1))) == QColor(0, 255, 0), platz <= 4) << platz;
            // Every row has its text: dark pixels in the row.
            int dunkel = 0;
            for (int y = zeile; y < zeile + 20; ++y)
                for (int x = 10; x < 320; ++x)
                    dunkel += qGray(gezeigt.pixel(bildOben + QPoint(x, y))) < 60;
            EXPECT_GT(dunkel, 40) << platz;
        }
        EXPECT_EQ(tabelle.Highscores[1].Name, "Anna");
        EXPECT_EQ(tabelle.Highscores[4].Name, "Dieter");
        klick(f.VKButton3);
    });
}
