/*
 * Builds and runs a small modal dialog that asks which highscore place to delete. The constructor
 * lays out a side title, a prompt, a spin box and two buttons whose clicks call LoeschenClick or
 * AbbruchClick. Both handlers store the answer in Ergebnis and close the dialog. AskHighscorePlace
 * clears Ergebnis, shows the dialog and returns that value, where 0 means nothing to delete.
 */
#include "gameview/highloesch.h"

#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/formparts.h"
#include "gameview/highscore.h"
#include "platform/widgets/modal.h"

#include <QLabel>
#include <QSpinBox>

namespace vk {

namespace {

constexpr int Breite = 330;
constexpr int Hoehe = 112;

} // namespace

TformHighLoesch::TformHighLoesch(QWidget* parent) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("Platz löschen..."), Breite, Hoehe, false);
    Label901 = sideTitle(this, QStringLiteral(" Löschen"), gameTitlePoints, Hoehe);
    const int links = Label901->width() + 14;

    Label1 = plainLabel(this, QStringLiteral("Welchen Platz möchten Sie löschen?"),
                        QRect(links, 14, Breite - links - 14, 18), formFont(QStringLiteral("Arial"), 9, true));
    plainLabel(this, QStringLiteral("Platz:"), QRect(links, 42, 40, 22), formFont(QStringLiteral("Arial"), 9, false));
    Platzfeld = new QSpinBox(this);
    // Any number can be typed; only 1..20 deletes.
    Platzfeld->setRange(0, 999);
    Platzfeld->setValue(1);
    Platzfeld->setGeometry(links + 44, 42, 64, 22);

    // With a height of 112 the button row starts at 72, leaving 14 pixels below the 26-pixel
    // buttons. Löschen! sits at 330 − 14 − 180 − 8 = 128 and Abbruch at 226, 8 pixels apart.
    const int knopfZeile = Hoehe - 14 - 26;
    VKButton1 = plainButton(this, QStringLiteral("VKButton1"), QStringLiteral("Löschen!"), buttonRed,
                      QRect(Breite - 14 - 2 * 90 - 8, knopfZeile, 90, 26));
    VKButton1->setDefault(true);
    VKButton1->OnClick = [this](QWidget*) { LoeschenClick(); };
    VKButton2 = plainButton(this, QStringLiteral("VKButton2"), QStringLiteral("Abbruch"), buttonGreen,
                      QRect(Breite - 14 - 90, knopfZeile, 90, 26));
    VKButton2->setCancel(true);
    VKButton2->OnClick = [this](QWidget*) { AbbruchClick(); };
}

TformHighLoesch::~TformHighLoesch() = default;

void TformHighLoesch::LoeschenClick()
{
    // Commits a number still being typed so value() sees it. An out-of-range number leaves
    // Ergebnis as AskHighscorePlace set it, which is 0, yet the dialog still closes as accepted.
    Platzfeld->interpretText();
    const int platz = Platzfeld->value();
    if (platz >= 1 && platz <= HighscorePlaetze)
        Ergebnis = platz;
    accept();
}

void TformHighLoesch::AbbruchClick()
{
    Ergebnis = 0;
    reject();
}

int AskHighscorePlace(TformHighLoesch& dialog)
{
    dialog.Ergebnis = 0;
    centreOnScreen(dialog);
    dialog.Platzfeld->setFocus();
    dialog.Platzfeld->selectAll();
    execModal(dialog);
    return dialog.Ergebnis;
}

} // namespace vk
