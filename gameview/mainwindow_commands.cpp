// The main window's commands beyond the game itself: the new-game dialog, the puzzle editor
// (also for a puzzle file named on the command line), options, the about box, help, the home
// page, minimising, and the screen cover behind the window.
#include "components/float.h"
#include "gameview/screencover.h"
#include "helppages/help.h"
#include "gameview/newgamedialog.h"
#include "gameview/optionsdialog.h"
#include "gameview/puzzlepath.h"
#include "gameview/aboutbox.h"
#include "gameview/mainwindow.h"
#include "platform/text.h"
#include "platform/timer.h"

#include <QAction>

namespace vk {

namespace {

// The new-game dialog's choice as the game takes it.
NewGameAnswer asAnswer(const NewGameChoice& choice)
{
    NewGameAnswer answer;
    answer.SpielerAnzahl = choice.SpielerAnzahl;
    for (int i = 1; i <= choice.SpielerAnzahl && i <= MaxPlayers; ++i) {
        answer.Names[static_cast<std::size_t>(i - 1)] = choice.Spieler[i].Name;
        answer.Computer[static_cast<std::size_t>(i - 1)] = choice.Spieler[i].IstComputer;
    }
    answer.PuzzleFile = choice.PuzzleFile;
    return answer;
}

} // namespace

void Tformmain::ConnectCommands()
{
    game_.AskNewGame = [this]() -> std::optional<NewGameAnswer> {
        if (!dialogs_.newGame)
            return std::nullopt; // the program start makes it
        const std::optional<NewGameChoice> choice = dialogs_.newGame->Run(game_.state().SpielLaeuft);
        if (!choice)
            return std::nullopt;
        return asAnswer(*choice);
    };

    auto command = [this](void (Tformmain::*action)()) {
        return [this, action] { SafeRun([&] { (this->*action)(); }); };
    };
    connect(ui_.Rtseleditor1, &QAction::triggered, this, command(&Tformmain::Rtseleditor1Click));
    connect(ui_.Optionen2, &QAction::triggered, this, command(&Tformmain::Optionen2Click));
    connect(ui_.berWirbelrund1, &QAction::triggered, this, command(&Tformmain::berWirbelrund1Click));
    connect(ui_.Hintergrundabblenden2, &QAction::triggered, this, command(&Tformmain::Hintergrundabblenden2Click));
    connect(ui_.Hintergrundfarbeeinstellen2, &QAction::triggered, this,
            command(&Tformmain::Hintergrundfarbeeinstellen2Click));
    connect(ui_.Hilfethemen1, &QAction::triggered, this, [this] {
        SafeRun([] { OpenHelpPage(HelpTopicMain); });
    });
    connect(ui_.VakoHomepagebesuchen1, &QAction::triggered, this, [this] {
        SafeRun([this] { OpenHomePage(toAnsi(game_.settings().Homepage)); });
    });
    ui_.Float3->OnClick = [this](QWidget*) { ui_.Rtseleditor1->trigger(); };
    ui_.Float8->OnClick = [this](QWidget*) { ui_.Optionen2->trigger(); };
    ui_.Float4->OnClick = [this](QWidget*) { ui_.Hilfethemen1->trigger(); };
    ui_.Float6->OnClick = [this](QWidget*) { SafeRun([this] { Float6Click(); }); };
}

// ---- Puzzle editor -----------------------------------------------------------------------------------

void Tformmain::Rtseleditor1Click()
{
    if (!openEditor_)
        return; // the program start provides it; a window on its own has no editor
    if (openEditor_(game_.state(), KommandozeilenDatei, game_.settings()))
        hide();
}

void Tformmain::StartCommandLine(const QString& parameter)
{
    commandLine_ = parameter;
    Timer1 = std::make_unique<Timer>(1);
    Timer1->onTimer = [this] { SafeRun([this] { Timer1Timer(); }); };
}

void Tformmain::Timer1Timer()
{
    if (Timer1)
        Timer1->setEnabled(false); // it runs once
    KommandozeilenDatei = VollerLangerPfad(commandLine_);
    if (!KommandozeilenDatei.isEmpty())
        Rtseleditor1Click();
}

// ---- Options, about box, minimising -------------------------------------------------------------------

void Tformmain::Optionen2Click()
{
    game_.PausiereLaufendesSpiel();
    if (!dialogs_.options)
        return; // the program start makes it
    dialogs_.options->ShowModal(
        game_.settings(), [this](const GameSettings& chosen) { game_.applySettings(chosen); }, [this] { SetzeTafelSchrift(); });
    // The sound set may have changed: read it again, with its version check.
    readSoundSetFile();
    if (Sound)
        Sound->OwnFiles = game_.settings().OwnFiles;
}

void Tformmain::berWirbelrund1Click()
{
    game_.PausiereLaufendesSpiel();
    if (dialogs_.about)
        dialogs_.about->Present(game_.state().Versionstext, toAnsi(game_.settings().Homepage));
}

void Tformmain::Float6Click()
{
    game_.PausiereLaufendesSpiel();
    showMinimized();
}

// ---- Screen cover ----------------------------------------------------------------------------------------

void Tformmain::SetCover(bool an)
{
    ui_.Hintergrundabblenden2->setChecked(an);
    GameSettings settings = game_.settings();
    settings.abdecken = an;
    game_.applySettings(settings);
    if (!an) {
        cover_.reset();
        return;
    }
    if (!cover_)
        cover_ = std::make_unique<Cover>(this, game_.settings().higrufarbe1, game_.settings().higrufarbe2);
}

void Tformmain::Hintergrundabblenden2Click()
{
    // The action has already switched its check mark.
    SetCover(ui_.Hintergrundabblenden2->isChecked());
}

void Tformmain::Hintergrundfarbeeinstellen2Click()
{
    std::int32_t upper = game_.settings().higrufarbe1;
    std::int32_t lower = game_.settings().higrufarbe2;
    const bool chosen = ChooseCoverColours(this, upper, lower);
    GameSettings settings = game_.settings(); // as it stands after the choosers' waits
    settings.higrufarbe1 = upper;
    settings.higrufarbe2 = lower;
    game_.applySettings(settings);
    if (chosen && cover_)
        cover_->setColours(upper, lower);
}

} // namespace vk
