/*
 * Builds the about dialog: a white fixed-size form with a side title, logo, version line,
 * stretched wheel, home-page link, store version line and two buttons, all placed by absolute
 * coordinates derived from FormWidth and FormHeight. The constructor lays everything out with
 * empty texts. Present fills the texts and the link's click action, then centres the dialog and
 * runs it modally, so Present must follow construction.
 */
#include "gameview/aboutbox.h"

#include "components/hyperlink.h"
#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/xml.h"
#include "components/image.h"
#include "components/formparts.h"
#include "helppages/help.h"
#include "platform/widgets/modal.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QLabel>

namespace vk {

namespace {

constexpr int FormWidth = 420;
constexpr int FormHeight = 232;
constexpr int PictureSize = 116; // the stretched wheel

} // namespace

Tformueber::Tformueber(QWidget* parent) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("Über Lunara Kreis..."), FormWidth, FormHeight, true);
    QPalette white = palette();
    // The palette alone does not paint the background; setAutoFillBackground makes the window fill
    // with it.
    white.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    setPalette(white);
    setAutoFillBackground(true);

    Label901 = sideTitle(this, QStringLiteral(" Über Lunara Kreis..."), gameTitlePoints, FormHeight);
    // Everything except the wheel and the buttons starts 16 px right of the side title.
    const int left = Label901->width() + 16;

    Image3 = new TImage(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setPicture(programPicture(pictures::logo.file));
    Image3->move(left, 16);
    const FontSpec text = formFont(QStringLiteral("Arial"), 9, false);
    // Sits 6 px under the logo and is as wide as the logo.
    Label4 = plainLabel(this, QString(), QRect(left, 16 + pictures::logo.height + 6, pictures::logo.width, 18),
                        formFont(QStringLiteral("Arial"), 10, true));

    Image2 = new TImage(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPicture(programPicture(pictures::wheel.file)
                           .scaled(PictureSize, PictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // x = 420 - 16 - 116 = 288, leaving a 16 px margin on the right.
    Image2->move(FormWidth - 16 - PictureSize, 14);

    Label3 = plainLabel(this, QStringLiteral("Weitere Produkte:"), QRect(left, 128, 110, 18), text);
    HyperLink1 = new THyperLink(this);
    // The link takes the rest of the line after the 110 px label, up to 12 px from the right edge.
    HyperLink1->setGeometry(left + 110, 128, FormWidth - left - 110 - 12, 18);
    Label2 = plainLabel(this, QString(), QRect(left, 150, FormWidth - left - 12, 18), text);

    // 232 - 16 - 28 = 188: the buttons are 28 px tall and end 16 px above the bottom.
    const int buttonLine = FormHeight - 16 - 28;
    VKButton2 = plainButton(this, QStringLiteral("VKButton2"), QStringLiteral("Hilfe"), buttonYellow,
                      QRect(FormWidth - 16 - 2 * 100 - 10, buttonLine, 100, 28));
    VKButton2->OnClick = [](QWidget*) { OpenHelpPage(HelpTopicMain); };
    VKButton1 = plainButton(this, QStringLiteral("VKButton1"), QStringLiteral("Schließen"), buttonGreen,
                      QRect(FormWidth - 16 - 100, buttonLine, 100, 28));
    VKButton1->setDefault(true);
    // Both Enter and Escape reach this button and so accept the dialog.
    VKButton1->setCancel(true);
    VKButton1->OnClick = [this](QWidget*) { accept(); };
}

Tformueber::~Tformueber() = default;

void Tformueber::Present(const std::string& versionstext, const std::string& homepage)
{
    // The link names the address it opens (a page of the help folder by its full address); a
    // setting that opens nothing is shown as it stands, and a click says why.
    const QString address = HomePageAddress(homepage);
    // HomePageAddress returns an empty string when the setting opens nothing; the raw setting is
    // shown instead.
    const QString shown = address.isEmpty() ? fromAnsi(homepage) : address;
    // The text is elided in the middle to fit the link's width; the tooltip shows the full text.
    HyperLink1->setText(QFontMetrics(HyperLink1->font()).elidedText(shown, Qt::ElideMiddle, HyperLink1->width()));
    HyperLink1->setToolTip(shown);
    // homepage is captured by value, so the click still has its own copy after Present returns.
    HyperLink1->OnClick = [homepage](QWidget*) { OpenHomePage(homepage); };
    Label2->setText(QStringLiteral("Version der XML-Komponente: ") + fromAnsi(TXML::getVersion()));
    Label4->setText(QStringLiteral("Version ") + fromAnsi(versionstext));
    centreOnScreen(*this);
    execModal(*this);
}

} // namespace vk
