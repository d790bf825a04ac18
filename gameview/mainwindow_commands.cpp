// The main window's commands beyond the game itself: the new-game dialog, the puzzle editor
// (also for a puzzle file named on the command line), options, the about box, help, the home
// page, minimising, and the screen cover behind the window.
#include "components/float.h"
#include "gameview/screencover.h"
#include "helppages/help.h"
#include "gameview/neuspiel.h"
#include "gameview/optionen.h"
#include "gameview/puzzlepath.h"
#include "rules/settings.h"
#include "gameview/ueber.h"
#include "gameview/mainwindow.h"
#include "platform/text.h"
#include "platform/timer.h"

#include <QAction>

namespace vk {

namespace {

// The new-game dialog's choice as the game takes it.
NewGameAnswer alsAntwort(const NeuesSpielWahl& wahl)
{
    NewGameAnswer antwort;
    antwort.SpielerAnzahl = wahl.SpielerAnzahl;
    for (int i = 1; i <= wahl.SpielerAnzahl && i <= MaxSpieler; ++i) {
        antwort.Namen[static_cast<std::size_t>(i - 1)] = wahl.Spieler[i].Name;
        antwort.Computer[static_cast<std::size_t>(i - 1)] = wahl.Spieler[i].IstComputer;
    }
    antwort.Raetseldatei = wahl.Raetseldatei;
    return antwort;
}

} // namespace

void Tformmain::VerbindeBefehle()
{
    game_.FrageNeuesSpiel = [this]() -> std::optional<NewGameAnswer> {
        if (!dialogs_.newGame)
            return std::nullopt; // the program start makes it
        const std::optional<NeuesSpielWahl> wahl = dialogs_.newGame->Ausfuehren(game_.state.SpielLaeuft);
        if (!wahl)
            return std::nullopt;
        return alsAntwort(*wahl);
    };

    auto befehl = [this](void (Tformmain::*aktion)()) {
        return [this, aktion] { SicherAusfuehren([&] { (this->*aktion)(); }); };
    };
    connect(ui_.Rtseleditor1, &QAction::triggered, this, befehl(&Tformmain::Rtseleditor1Click));
    connect(ui_.Optionen2, &QAction::triggered, this, befehl(&Tformmain::Optionen2Click));
    connect(ui_.berWirbelrund1, &QAction::triggered, this, befehl(&Tformmain::berWirbelrund1Click));
    connect(ui_.Hintergrundabblenden2, &QAction::triggered, this, befehl(&Tformmain::Hintergrundabblenden2Click));
    connect(ui_.Hintergrundfarbeeinstellen2, &QAction::triggered, this,
            befehl(&Tformmain::Hintergrundfarbeeinstellen2Click));
    connect(ui_.Hilfethemen1, &QAction::triggered, this, [this] {
        SicherAusfuehren([] { OpenHelpPage(HelpTopicMain); });
    });
    connect(ui_.VakoHomepagebesuchen1, &QAction::triggered, this, [this] {
        SicherAusfuehren([this] { OpenHomePage(toAnsi(game_.settings.Homepage)); });
    });
    ui_.Float3->OnClick = [this](QWidget*) { ui_.Rtseleditor1->trigger(); };
    ui_.Float8->OnClick = [this](QWidget*) { ui_.Optionen2->trigger(); };
    ui_.Float4->OnClick = [this](QWidget*) { ui_.Hilfethemen1->trigger(); };
    ui_.Float6->OnClick = [this](QWidget*) { SicherAusfuehren([this] { Float6Click(); }); };
}

// ---- Puzzle editor -----------------------------------------------------------------------------------

void Tformmain::Rtseleditor1Click()
{
    if (!openEditor)
        return; // the program start provides it; a window on its own has no editor
    if (openEditor(game_.state, game_.settings))
        hide();
}

void Tformmain::StarteKommandozeile(const QString& parameter)
{
    kommandozeile_ = parameter;
    Timer1 = std::make_unique<Timer>(1);
    Timer1->onTimer = [this] { SicherAusfuehren([this] { Timer1Timer(); }); };
}

void Tformmain::Timer1Timer()
{
    if (Timer1)
        Timer1->setEnabled(false); // it runs once
    game_.setCommandLineFile(VollerLangerPfad(kommandozeile_));
    if (!game_.state.KommandozeilenDatei.isEmpty())
        Rtseleditor1Click();
}

// ---- Options, about box, minimising -------------------------------------------------------------------

void Tformmain::Optionen2Click()
{
    game_.PausiereLaufendesSpiel();
    if (!dialogs_.options)
        return; // the program start makes it
    dialogs_.options->ZeigeModal(game_.settings, [this] { SetzeTafelSchrift(); });
    // The sound set may have changed: read it again, with its version check.
    loadSoundSetTree();
    if (Sound)
        Sound->OwnFiles = game_.settings.OwnFiles;
}

void Tformmain::berWirbelrund1Click()
{
    game_.PausiereLaufendesSpiel();
    if (dialogs_.about)
        dialogs_.about->Zeige(game_.state.Versionstext, toAnsi(game_.settings.Homepage));
}

void Tformmain::Float6Click()
{
    game_.PausiereLaufendesSpiel();
    showMinimized();
}

// ---- Screen cover ----------------------------------------------------------------------------------------

void Tformmain::SetzeAbdeckung(bool an)
{
    ui_.Hintergrundabblenden2->setChecked(an);
    game_.setScreenCover(an);
    if (!an) {
        abdeckung_.reset();
        return;
    }
    if (!abdeckung_)
        abdeckung_ = std::make_unique<Abdeckung>(this, game_.settings.higrufarbe1, game_.settings.higrufarbe2);
}

void Tformmain::Hintergrundabblenden2Click()
{
    // The action has already switched its check mark.
    SetzeAbdeckung(ui_.Hintergrundabblenden2->isChecked());
}

void Tformmain::Hintergrundfarbeeinstellen2Click()
{
    if (AbdeckFarbenWaehlen(this, game_.settings.higrufarbe1, game_.settings.higrufarbe2) && abdeckung_)
        abdeckung_->setFarben(game_.settings.higrufarbe1, game_.settings.higrufarbe2);
}

} // namespace vk
