/*
 * Tests the comment dialog and the about dialog as a user sees them, through the shared dialog
 * fixture. ShowComment shows a text and returns whether the user ticked the box that stops further
 * comments; the fixture's zeige runs it while a callback acts in the dialog. The about dialog test
 * checks its texts and that its help button and link each open an address, in click order.
 */
#include "components/hyperlink.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "dialog_fixtures.h"
#include "gameview/kommentar.h"
#include "gameview/ueber.h"
#include "platform/wait.h"

#include <QLabel>

using namespace vk;

namespace {

class Kommentar : public vk::testing::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        formular = std::make_unique<TformKommentar>(); // after the program folder with its pictures is set
    }
    bool zeige(const QString& text, bool mitCheckbox, const std::function<void(TformKommentar&)>& nutzer)
    {
        // The result of ShowComment, read once the dialog has closed.
        bool abschalten = false;
        // The callback acts in the TformKommentar shown while the second function runs.
        alsNutzer<TformKommentar>(nutzer, [&] { abschalten = ShowComment(*formular, text, mitCheckbox); });
        return abschalten;
    }
    std::unique_ptr<TformKommentar> formular;
};

using Ueber = vk::testing::DialogTest;

} // namespace

TEST_F(Kommentar, ShowsTheTextAndTickingTheBoxTurnsCommentsOff)
{
    const QString text = QStringLiteral("Der Kölner Dom wurde erst 1880 fertig, gut 600 Jahre nach Baubeginn.");
    const bool abschalten = zeige(text, true, [&](TformKommentar& f) {
        EXPECT_EQ(f.windowTitle(), "Kommentar zu diesem Rätsel...");
        EXPECT_EQ(f.Label1->text(), text);
        EXPECT_EQ(f.Label1->size(), QSize(393, 81));
        EXPECT_TRUE(f.Label1->wordWrap());
        EXPECT_TRUE(f.VKCheckbox1->isVisible());
        EXPECT_EQ(f.VKCheckbox1->caption(), "Keine Kommentare mehr anzeigen");
        EXPECT_FALSE(f.VKCheckbox1->checked());
        klick(f.VKCheckbox1);
        EXPECT_TRUE(f.VKCheckbox1->checked());
        processMessages();
        speichere(f, "comment.png");
        // Leaving with VKButton1 after ticking gives true.
        klick(f.VKButton1);
    });
    EXPECT_TRUE(abschalten);
}

TEST_F(Kommentar, EachShowStartsUntickedAndEscapeIsWeiter)
{
    // Ticked before the show, the box must come up unticked, so an earlier choice does not carry
    // over.
    formular->VKCheckbox1->setChecked(true);
    EXPECT_FALSE(zeige("Hinweis", true, [&](TformKommentar& f) {
        EXPECT_FALSE(f.VKCheckbox1->checked());
        // Escape leaves like the button, returning the box's state, here unticked.
        taste(&f, Qt::Key_Escape);
    }));
    EXPECT_TRUE(zeige("Hinweis", true, [&](TformKommentar& f) {
        klick(f.VKCheckbox1);
        taste(&f, Qt::Key_Return);
    }));
}

TEST_F(Kommentar, WithoutTheCheckBoxNothingTurnsCommentsOff)
{
    EXPECT_FALSE(zeige("Das Spiel ist nicht pausiert.", false, [&](TformKommentar& f) {
        EXPECT_FALSE(f.VKCheckbox1->isVisible());
        // A ticked box that was not shown still gives false.
        f.VKCheckbox1->setChecked(true); // whatever happens to the hidden box
        klick(f.VKButton1);
    }));
}

TEST_F(Ueber, ShowsTheVersionsAndLinksToTheHomePageOfTheSetting)
{
    Tformueber form;
    alsNutzer<Tformueber>(
        [&](Tformueber& f) {
            EXPECT_EQ(f.windowTitle(), "Über Lunara Kreis...");
            EXPECT_EQ(f.Label4->text(), "Version 2.22");
            EXPECT_EQ(f.Label2->text(), "Version der XML-Komponente: 1.04");
            EXPECT_EQ(f.HyperLink1->text(), "https://spiele.example.org/lunara");
            // VKButton2 opens the help page and the link its address; both are recorded in that
            // order.
            klick(f.VKButton2);
            processMessages();
            klick(f.HyperLink1);
            processMessages();
            speichere(f, "about.png");
            // The box is white behind its texts.
            EXPECT_EQ(QColor(bild(f).pixel(f.width() - 3, f.height() / 2)), QColor(255, 255, 255));
            taste(&f, Qt::Key_Escape);
        },
        [&] { form.Zeige("2.22", "https://spiele.example.org/lunara"); });
    EXPECT_FALSE(form.isVisible());
    // Exactly the two clicks opened an address, the help page first.
    ASSERT_EQ(adressen.opened().size(), 2u);
    EXPECT_TRUE(adressen.opened()[0].endsWith("/hilfe/hauptue.html"));
    EXPECT_EQ(adressen.opened()[1], "https://spiele.example.org/lunara");
}

TEST_F(Kommentar, TexturesOnlyOnScreensWithMoreThan256Colours)
{
    EXPECT_FALSE(formular->Texturpanel1->texture().isNull());
    // The default form has a texture; one made with false has none.
    TformKommentar wenigeFarben(false);
    EXPECT_TRUE(wenigeFarben.Texturpanel1->texture().isNull());
}
