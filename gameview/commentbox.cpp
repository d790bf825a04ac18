/*
 * Builds the comment form and shows it modally, with the side title strip, a stone face right of
 * it, and on that face the wrapped text, the check box and "Weiter". ShowComment fills the text
 * and resets the check box before each showing. Every way out, whether the button, Escape or a
 * close, runs through NextClick and accepts, so only the check box tells the caller anything.
 */
#include "gameview/commentbox.h"

#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "components/formparts.h"
#include "platform/widgets/modal.h"

#include <QLabel>

namespace vk {

namespace {

constexpr int FormWidth = 452;
constexpr int FormHeight = 160;

} // namespace

TformKommentar::TformKommentar(bool highColourDepth, QWidget* parent) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("Kommentar zu diesem Rätsel..."), FormWidth, FormHeight, false);
    Label901 = sideTitle(this, QStringLiteral(" Kommentar"), gameTitlePoints, FormHeight);
    // The stone face and everything on it start right of the title strip.
    const int left = Label901->width();

    Texturpanel1 = stoneFace(this, left, highColourDepth);

    Label1 = plainLabel(Texturpanel1, QString(), QRect(14, 14, 393, 81),
                        formFont(QStringLiteral("Arial"), 10, true), Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);

    VKCheckbox1 = new TVKCheckbox(Texturpanel1);
    VKCheckbox1->setObjectName(QStringLiteral("VKCheckbox1"));
    VKCheckbox1->setCaption(QStringLiteral("Keine Kommentare mehr anzeigen"));
    VKCheckbox1->setFont(formFont(QStringLiteral("MS Sans Serif"), 8, true));
    VKCheckbox1->setGeometry(14, 118, 230, 20);

    // The button's x is the face width minus 14 minus 110, so its right edge keeps the same
    // 14-pixel margin as the text on the left.
    VKButton1 = plainButton(Texturpanel1, QStringLiteral("VKButton1"), QStringLiteral("Weiter"), buttonGreen,
                      QRect(Texturpanel1->width() - 14 - 110, 114, 110, 28));
    VKButton1->setDefault(true);
    VKButton1->setCancel(true);
    VKButton1->OnClick = [this](QWidget*) { NextClick(); };
}

TformKommentar::~TformKommentar() = default;

void TformKommentar::NextClick()
{
    accept();
}

// Sending a reject through NextClick makes leaving the form the same as clicking "Weiter".
void TformKommentar::reject()
{
    NextClick();
}

bool ShowComment(TformKommentar& form, const QString& text, bool withCheckbox)
{
    form.Label1->setText(text);
    // The box is unticked before every showing, so a tick from an earlier comment never carries
    // over.
    form.VKCheckbox1->setChecked(false);
    centreOnScreen(form);
    form.VKCheckbox1->setVisible(withCheckbox);
    execModal(form);
    // Reading the tick only when the box was shown keeps a hidden box from ever counting.
    return withCheckbox && form.VKCheckbox1->checked();
}

} // namespace vk
