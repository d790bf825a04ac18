// The main window's part in the round end beyond its display: the highscore table, loaded with the
// window and shown from the menu, and the hidden test buttons. The forms are the program's own,
// made once at start and reused.
#include "components/float.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vksiebenseg2.h"
#include "gameview/highscoreform.h"
#include "gameview/mainwindow.h"

#include <QAction>

namespace vk {

void Tformmain::CreateRoundForms()
{
    highscore_.LoadHighscore();

    // The hidden test buttons: red, in the tool bar, shown after enough clicks on the time display.
    const struct {
        TVKButton** target;
        const char* name;
        QString text;
        int left;
    } testButtons[] = {{&ui_.VKButton1, "VKButton1", QStringLiteral("cheat: zur bonusrunde"), 520},
                       {&ui_.VKButton2, "VKButton2", QStringLiteral("cheat: runde gew."), 640},
                       {&ui_.VKButton4, "VKButton4", QStringLiteral("Lösung zeigen"), 760}};
    for (const auto& t : testButtons) {
        auto* button = new TVKButton(ui_.Texturpanel1);
        button->setObjectName(QLatin1String(t.name));
        button->setCaption(t.text);
        button->setColor(QColor(0xFF, 0, 0));
        button->setGeometry(t.left, 8, 115, 25);
        button->hide();
        *t.target = button;
    }

    display_.connectBonusGrid();
}

void Tformmain::ConnectRoundInputs()
{
    ui_.zeitSiebenSeg->OnClick = [this](QWidget*) { SafeRun([this] { game_.testButtons().TimeDisplayClick(); }); };
    ui_.VKButton1->OnClick = [this](QWidget*) { SafeRun([this] { game_.testButtons().CheatToBonusRound(); }); };
    ui_.VKButton2->OnClick = [this](QWidget*) { SafeRun([this] { game_.testButtons().CheatRoundWon(); }); };
    ui_.VKButton4->OnClick = [this](QWidget*) { SafeRun([this] { game_.testButtons().ShowSolution(); }); };
    connect(ui_.HighscoreTabelleansehen1, &QAction::triggered, this, [this] { ShowHighscoreTable(); });
    ui_.Float5->OnClick = [this](QWidget*) { ui_.HighscoreTabelleansehen1->trigger(); };
}

void Tformmain::ShowHighscoreTable()
{
    SafeRun([this] {
        game_.PausiereLaufendesSpiel();
        if (dialogs_.highscores)
            dialogs_.highscores->Present();
    });
}

} // namespace vk
