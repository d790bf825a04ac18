/*
 * Shows a small modal dialog in which the user types the highscore place to delete. DeleteClick
 * accepts the dialog and stores the place in Ergebnis only when it lies in 1..HighscorePlaces;
 * CancelClick stores 0. Callers go through AskHighscorePlace, which clears Ergebnis before showing
 * the dialog and returns it afterwards.
 */
#include "gameview/highscoredelete.h"

#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/formparts.h"
#include "gamefiles/highscore.h"
#include "platform/widgets/modal.h"

#include <QLabel>
#include <QSpinBox>

namespace vk {

namespace {

constexpr int FormWidth = 330;
constexpr int FormHeight = 112;

} // namespace

TformHighLoesch::TformHighLoesch(QWidget* parent) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("Platz löschen..."), FormWidth, FormHeight, false);
    Label901 = sideTitle(this, QStringLiteral(" Löschen"), gameTitlePoints, FormHeight);
    const int left = Label901->width() + 14;

    Label1 = plainLabel(this, QStringLiteral("Welchen Platz möchten Sie löschen?"),
                        QRect(left, 14, FormWidth - left - 14, 18), formFont(QStringLiteral("Arial"), 9, true));
    plainLabel(this, QStringLiteral("Platz:"), QRect(left, 42, 40, 22), formFont(QStringLiteral("Arial"), 9, false));
    PlaceField = new QSpinBox(this);
    // Any number can be typed; only 1..20 deletes.
    PlaceField->setRange(0, 999);
    PlaceField->setValue(1);
    PlaceField->setGeometry(left + 44, 42, 64, 22);

    // At a height of 112 the button row starts at 72. The two 90-pixel buttons sit right-aligned
    // at x 128 and 226, with an 8-pixel gap between them and a 14-pixel margin.
    const int buttonLine = FormHeight - 14 - 26;
    VKButton1 = plainButton(this, QStringLiteral("VKButton1"), QStringLiteral("Löschen!"), buttonRed,
                      QRect(FormWidth - 14 - 2 * 90 - 8, buttonLine, 90, 26));
    VKButton1->setDefault(true);
    VKButton1->OnClick = [this](QWidget*) { DeleteClick(); };
    VKButton2 = plainButton(this, QStringLiteral("VKButton2"), QStringLiteral("Abbruch"), buttonGreen,
                      QRect(FormWidth - 14 - 90, buttonLine, 90, 26));
    VKButton2->setCancel(true);
    VKButton2->OnClick = [this](QWidget*) { CancelClick(); };
}

TformHighLoesch::~TformHighLoesch() = default;

void TformHighLoesch::DeleteClick()
{
    // interpretText takes over a number still being edited. An invalid place keeps the 0 set by
    // AskHighscorePlace, and the dialog still closes as accepted.
    PlaceField->interpretText();
    const int slot = PlaceField->value();
    if (slot >= 1 && slot <= HighscorePlaces)
        Ergebnis = slot;
    accept();
}

void TformHighLoesch::CancelClick()
{
    Ergebnis = 0;
    reject();
}

int AskHighscorePlace(TformHighLoesch& dialog)
{
    dialog.Ergebnis = 0;
    centreOnScreen(dialog);
    dialog.PlaceField->setFocus();
    dialog.PlaceField->selectAll();
    execModal(dialog);
    return dialog.Ergebnis;
}

} // namespace vk
