/*
 * Checks THyperLink's link look, where a click goes, which mouse input counts as a click, the
 * italic hover, how it paints over its parent and that its mouse input stays away from the panel
 * below it. Opening goes through vk::UrlOpener, replaced here by RecordingOpener, and message
 * boxes are caught by vk::MessageBoxRecorder, so no browser or dialog opens. Every case builds its
 * own link, opener and recorder, so counts never carry over between cases.
 */
#include "components/hyperlink.h"
#include "components/texturen.h"
#include "mouse.h"
#include "platform/msgbox.h"
#include "platform/widgets/opener.h"
#include "tests/support/plain_background.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

using vk::THyperLink;

namespace {

// Installs itself as the URL opener in its constructor and removes itself in its destructor; while
// installed it records every URL it is asked to open and returns succeed.
class RecordingOpener : public vk::UrlOpener {
public:
    RecordingOpener() { vk::setUrlOpener(this); }
    ~RecordingOpener() override { vk::setUrlOpener(nullptr); }
    bool open(const QString& url) override
    {
        opened.push_back(url);
        return succeed;
    }
    QStringList opened;
    bool succeed = true;
};

// Sends an enter event at local point (1, 1), or a plain Leave event.
void hover(QWidget* w, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(w, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
    }
}

} // namespace

TEST(HyperLink, LooksLikeALink)
{
    THyperLink link;
    EXPECT_TRUE(link.font().bold());
    EXPECT_TRUE(link.font().underline());
    EXPECT_FALSE(link.font().italic());
    // The default look is pure blue text, bold and underlined, with a hand cursor, no background
    // fill and no URL.
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(link.autoFillBackground());
    EXPECT_TRUE(link.url().isEmpty());
}

TEST(HyperLink, ClickOpensOnlyWebAndMailAddresses)
{
    struct Case {
        QString url;
        bool handlerSet;
        bool openerSucceeds;
        QStringList opened;
        QString boxCaption, boxText;
        int handlerCalls;
    };
    const QString noBrowser = "Konnte keinen Internet-Browser finden!";
    const Case cases[] = {
        {"http://www.example.org/", true, true, {"http://www.example.org/"}, "", "", 0},
        {"https://example.org/x?a=1;b=$(id)", false, true, {"https://example.org/x?a=1;b=$(id)"}, "", "", 0},
        {"mailto:info@example.org", false, true, {"mailto:info@example.org"}, "", "", 0},
        {"www.beispiel.de", false, true, {"http://www.beispiel.de"}, "", "", 0},
        {"www.beispiel.de:8080/seite", false, true, {"http://www.beispiel.de:8080/seite"}, "", "", 0},
        {"ftp://www.beispiel.de", false, true, {}, "Fehler!", noBrowser, 0},
        {"http://www.example.org/", false, false, {"http://www.example.org/"}, "Fehler!", noBrowser, 0},
        {"file:///etc/passwd", true, true, {}, "Fehler!", noBrowser, 0},
        {"javascript:alert(1)", false, true, {}, "Fehler!", noBrowser, 0},
        {"; xterm", false, true, {}, "Fehler!", noBrowser, 0},
        {"", true, true, {}, "", "", 1},
        {"", false, true, {}, "Fehler", "Keine URL angegeben!", 0},
    };
    for (const Case& c : cases) {
        // Recorder and opener are made for each case, so each case sees only its own boxes and
        // opened URLs.
        vk::MessageBoxRecorder boxes;
        RecordingOpener opener;
        opener.succeed = c.openerSucceeds;
        THyperLink link;
        link.resize(80, 16);
        link.setUrl(c.url);
        int handlerCalls = 0;
        if (c.handlerSet)
            link.OnClick = [&](QWidget* sender) {
                EXPECT_EQ(sender, &link);
                ++handlerCalls;
            };
        testmouse::click(&link, {5, 5});
        EXPECT_EQ(opener.opened, c.opened) << c.url.toStdString();
        EXPECT_EQ(handlerCalls, c.handlerCalls) << c.url.toStdString();
        if (c.boxText.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0u) << c.url.toStdString();
        } else {
            ASSERT_EQ(boxes.count(), 1u) << c.url.toStdString();
            EXPECT_EQ(boxes.boxes()[0].caption, c.boxCaption);
            EXPECT_EQ(boxes.boxes()[0].text, c.boxText);
            EXPECT_EQ(boxes.boxes()[0].icon, vk::MsgIcon::Error);
        }
    }
}

TEST(HyperLink, OnlyALeftPressAndReleaseInsideClicks)
{
    struct Case {
        Qt::MouseButton button;
        QPoint press, release;
        int clicks;
    };
    // A release at x 200 is outside the 80-wide link, so that is not a click; a right press and
    // release inside is not one either; a left press at (5, 5) released at (6, 6) is one.
    const Case cases[] = {
        {Qt::LeftButton, {5, 5}, {6, 6}, 1},
        {Qt::RightButton, {5, 5}, {5, 5}, 0},
        {Qt::LeftButton, {5, 5}, {200, 5}, 0},
    };
    for (const Case& c : cases) {
        THyperLink link;
        link.resize(80, 16);
        int clicks = 0;
        link.OnClick = [&](QWidget*) { ++clicks; };
        testmouse::press(&link, c.press, c.button);
        testmouse::release(&link, c.release, c.button);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(HyperLink, HoverMakesTheTextItalicAndLeavingEndsIt)
{
    THyperLink link;
    link.setText("www.example.org");
    QFont italic = link.font();
    italic.setItalic(true);
    // Italic is set by hand before the hover, which shows that leaving clears italic instead of
    // bringing back the font from before the hover.
    link.setFont(italic); // italic before hovering ...
    hover(&link, true);
    EXPECT_TRUE(link.font().italic());
    EXPECT_TRUE(link.font().bold());
    hover(&link, false);
    EXPECT_FALSE(link.font().italic()); // ... is gone after leaving
    EXPECT_TRUE(link.font().underline());
}

TEST(HyperLink, DrawsItsTextInBlueOnTheParentsGround)
{
    QWidget host;
    vk::testing::fillBackground(host, QColor(0, 128, 0));
    host.resize(200, 40);
    auto* link = new THyperLink(&host);
    link->setText("Hallo Welt");
    link->setGeometry(0, 0, 200, 40);
    // The grab draws the host together with its child, so the link appears over the green ground.
    const QImage shot = host.grab().toImage();
    int blue = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            blue += shot.pixel(x, y) == qRgb(0, 0, 255);
    // Asks only for some pixels in exactly the link colour; blended edge pixels are not counted.
    EXPECT_GT(blue, 20);
    // The bottom-right pixel lies inside the link and is still green, so the link leaves its
    // background unpainted.
    EXPECT_EQ(shot.pixel(199, 39), qRgb(0, 128, 0));
}

// The panel below a link must not take the link's press, release or drag as its own.
TEST(HyperLink, MouseOnTheLinkDoesNotReachThePanelBelow)
{
    QWidget form;
    form.resize(200, 100);
    auto* panel = new vk::TTexturpanel(&form);
    panel->setGeometry(0, 0, 200, 100);
    auto* link = new THyperLink(panel);
    link->setText("www.example.org");
    link->setGeometry(10, 10, 120, 20);
    QStringList seen;
    panel->OnMouseDown = [&](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { seen << "panel down"; };
    panel->OnMouseUp = [&](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { seen << "panel up"; };
    panel->OnClick = [&](QWidget*) { seen << "panel click"; };
    link->OnClick = [&](QWidget*) { seen << "link click"; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    panel->OnMouseMove = [&](QWidget*, Qt::KeyboardModifiers, QPoint) { seen << "panel move"; };
    // The pointer moves onto the panel first and seen is cleared after that, so only events from
    // the moves onto and over the link count.
    QTest::mouseMove(form.windowHandle(), QPoint(190, 90));
    seen.clear();
    QTest::mouseMove(form.windowHandle(), QPoint(20, 20));
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(form.windowHandle(), QPoint(25, 22));
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, QPoint(25, 22));
    // A right click on the link may trigger neither the link's click nor any of the panel's
    // handlers.
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, QPoint(20, 20));
    // The only entry is the link's own click from the left press and release.
    EXPECT_EQ(seen, QStringList{"link click"});
}

// A double click is one click: the page opens once, not twice.
TEST(HyperLink, DoubleClickOpensTheAddressOnce)
{
    RecordingOpener opener;
    QWidget form;
    form.resize(200, 60);
    auto* link = new THyperLink(&form);
    link->setText("www.example.org");
    link->setGeometry(10, 10, 120, 20);
    link->setUrl("http://www.example.org/");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Window point (20, 20) is (10, 10) inside the link, whose top-left corner is at (10, 10).
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(opener.opened, QStringList{"http://www.example.org/"});
}
