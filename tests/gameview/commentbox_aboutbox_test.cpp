/*
 * Tests for the comment dialog and the about dialog, run through DialogTest's modal hook. Each
 * test hands asUser two things: a lambda that plays the user inside the shown dialog, and a call
 * that shows the dialog modally. Afterwards it checks the value returned, or the boxes and web
 * addresses that were recorded. The CommentBox fixture keeps one TformKommentar across every show
 * of a test. Its present helper returns ShowComment's verdict on whether comments should be
 * switched off.
 */
#include "components/hyperlink.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "dialog_fixtures.h"
#include "gameview/commentbox.h"
#include "gameview/aboutbox.h"
#include "platform/wait.h"

#include <QLabel>

using namespace vk;

namespace {

class CommentBox : public vk::testing::DialogTest {
protected:
    void SetUp() override
    {
        // Sets the registry, documents and program folders, the display facts and virtual time,
        // all of which the form built on the next line depends on.
        DialogTest::SetUp();
        formWidget = std::make_unique<TformKommentar>(); // after the program folder with its pictures is set
    }
    // Returns ShowComment's result for this show; it is only true when the user's part, run inside
    // the modal dialog, ended by asking for no more comments.
    bool present(const QString& text, bool withCheckbox, const std::function<void(TformKommentar&)>& user)
    {
        bool switchOff = false;
        // The second lambda blocks in the modal dialog while the hook calls user on the shown
        // TformKommentar, so switchOff is set only after the dialog closes.
        asUser<TformKommentar>(user, [&] { switchOff = ShowComment(*formWidget, text, withCheckbox); });
        return switchOff;
    }
    // One form for the whole test, so anything a show leaves in it is still there at the next
    // show.
    std::unique_ptr<TformKommentar> formWidget;
};

using AboutForm = vk::testing::DialogTest;

} // namespace

TEST_F(CommentBox, ShowsTheTextAndTickingTheBoxTurnsCommentsOff)
{
    const QString text = QStringLiteral("Der Kölner Dom wurde erst 1880 fertig, gut 600 Jahre nach Baubeginn.");
    const bool switchOff = present(text, true, [&](TformKommentar& f) {
        EXPECT_EQ(f.windowTitle(), "Kommentar zu diesem Rätsel...");
        EXPECT_EQ(f.Label1->text(), text);
        EXPECT_EQ(f.Label1->size(), QSize(393, 81));
        EXPECT_TRUE(f.Label1->wordWrap());
        EXPECT_TRUE(f.VKCheckbox1->isVisible());
        EXPECT_EQ(f.VKCheckbox1->caption(), "Keine Kommentare mehr anzeigen");
        EXPECT_FALSE(f.VKCheckbox1->checked());
        click(f.VKCheckbox1);
        EXPECT_TRUE(f.VKCheckbox1->checked());
        // Lets the click's repaint finish so the saved picture shows the ticked box.
        processMessages();
        saveTo(f, "comment.png");
        click(f.VKButton1);
    });
    EXPECT_TRUE(switchOff);
}

TEST_F(CommentBox, EachShowStartsUntickedAndEscapeIsNext)
{
    // Ticked before the first show, so the checks below prove that ShowComment unticks the box on
    // each show. Escape gives false; a tick followed by Return gives true, just as the button
    // does.
    formWidget->VKCheckbox1->setChecked(true);
    EXPECT_FALSE(present("Hinweis", true, [&](TformKommentar& f) {
        EXPECT_FALSE(f.VKCheckbox1->checked());
        keyCode(&f, Qt::Key_Escape);
    }));
    EXPECT_TRUE(present("Hinweis", true, [&](TformKommentar& f) {
        click(f.VKCheckbox1);
        keyCode(&f, Qt::Key_Return);
    }));
}

TEST_F(CommentBox, WithoutTheCheckBoxNothingTurnsCommentsOff)
{
    EXPECT_FALSE(present("Das Spiel ist nicht pausiert.", false, [&](TformKommentar& f) {
        EXPECT_FALSE(f.VKCheckbox1->isVisible());
        // Even a ticked hidden box gives false, so without the checkbox the result does not follow
        // the box's state.
        f.VKCheckbox1->setChecked(true); // whatever happens to the hidden box
        click(f.VKButton1);
    }));
}

TEST_F(AboutForm, ShowsTheVersionsAndLinksToTheHomePageOfTheSetting)
{
    // Built outside asUser so that its visibility can still be checked after the dialog has
    // closed.
    Tformueber form;
    asUser<Tformueber>(
        [&](Tformueber& f) {
            EXPECT_EQ(f.windowTitle(), "Über Lunara Kreis...");
            EXPECT_EQ(f.Label4->text(), "Version 2.22");
            EXPECT_EQ(f.Label2->text(), "Version der XML-Komponente: 1.04");
            EXPECT_EQ(f.HyperLink1->text(), "https://spiele.example.org/lunara");
            // VKButton2 opens the help page first and the link opens the setting second, which
            // fixes the order checked in the opened list below.
            click(f.VKButton2);
            processMessages();
            click(f.HyperLink1);
            processMessages();
            saveTo(f, "about.png");
            // The box is white behind its texts.
            EXPECT_EQ(QColor(pictureImage(f).pixel(f.width() - 3, f.height() / 2)), QColor(255, 255, 255));
            keyCode(&f, Qt::Key_Escape);
        },
        [&] { form.Present("2.22", "https://spiele.example.org/lunara"); });
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(addresses.opened().size(), 2u);
    EXPECT_TRUE(addresses.opened()[0].endsWith("/hilfe/hauptue.html"));
    EXPECT_EQ(addresses.opened()[1], "https://spiele.example.org/lunara");
}

TEST_F(AboutForm, TheLinkNamesTheAddressItOpens)
{
    struct Case {
        const char* setting;
        const char* shownStart; // the link's text begins so
        const char* shownEnd;   // ... and ends so
    } cases[] = {
        // A page of the help folder shows its full address, not the setting's short form.
        {"hilfe/index.html", "file:///", "index.html"},
        {"https://spiele.example.org/lunara", "https://spiele.example.org/lunara", "https://spiele.example.org/lunara"},
        // A setting that opens nothing is shown as it stands; a click says why.
        {"ftp://example.org/x", "ftp://example.org/x", "ftp://example.org/x"},
    };
    for (const Case& c : cases) {
        Tformueber form;
        // A case that opens nothing is recognised by this count staying the same.
        const std::size_t openedBefore = addresses.opened().size();
        // Cleared so that the one-box check below counts only this case's box.
        boxList.clear();
        QString linkText;
        asUser<Tformueber>(
            [&](Tformueber& f) {
                linkText = f.HyperLink1->text();
                // The shown text must fit inside the link's width, so a long address has to be
                // shortened.
                EXPECT_LE(f.HyperLink1->fontMetrics().horizontalAdvance(linkText), f.HyperLink1->width()) << c.setting;
                click(f.HyperLink1);
                processMessages();
                keyCode(&f, Qt::Key_Escape);
            },
            [&] { form.Present("2.22", c.setting); });
        EXPECT_TRUE(linkText.startsWith(QString::fromLatin1(c.shownStart))) << linkText.toStdString();
        EXPECT_TRUE(linkText.endsWith(QString::fromLatin1(c.shownEnd))) << linkText.toStdString();
        if (addresses.opened().size() == openedBefore) {
            EXPECT_EQ(boxList.count(), 1u) << c.setting;
            continue;
        }
        // What the link shows is what it opened (shortened in the middle only when too long).
        const QString opened = addresses.opened().back();
        // U+2026 marks a text shortened in the middle; then only the tooltip carries the full
        // address that was opened.
        if (!linkText.contains(QChar(0x2026))) {
            EXPECT_EQ(linkText, opened);
        } else {
            EXPECT_EQ(form.HyperLink1->toolTip(), opened);
        }
    }
}

TEST_F(CommentBox, TexturesOnlyOnScreensWithMoreThan256Colours)
{
    EXPECT_FALSE(formWidget->Texturpanel1->texture().isNull());
    // A form built with false has no texture, while the fixture's default form does.
    TformKommentar fewColours(false);
    EXPECT_TRUE(fewColours.Texturpanel1->texture().isNull());
}
