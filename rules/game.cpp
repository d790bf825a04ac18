#include "rules/game.h"

#include "rules/board.h"
#include "rules/puzzledraw.h"
#include "rules/settings.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/language.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"
#include "platform/registry.h"

namespace vk {

Game::Game(GameDisplay& display, PuzzleStore& puzzles) : display_(display), puzzles_(puzzles)
{
    drehumtimer.onTimer = [this] { drehumtimerTimer(); };
    zeittimer.onTimer = [this] { zeittimerTimer(); };
    drehTimer.onTimer = [this] { drehTimerTimer(); };
    schauenachTimer.onTimer = [this] { schauenachTimerTimer(); };
    wertanspringtimer.onTimer = [this] { wertanspringtimerTimer(); };
    Flashtimer.onTimer = [this] { FlashtimerTimer(); };
    compiTimer.onTimer = [this] { compiTimerTimer(); };
    bonusEditorTimer.onTimer = [this] { bonusEditorTimerTimer(); };
    sprechblasentimer.onTimer = [this] { sprechblasentimerTimer(); };
    Timer1.onTimer = [this] { Timer1.setEnabled(false); };
    debugtimer.onTimer = [] {};
}

Game::~Game() = default;

void Game::FormCreate(bool highColourDepth)
{
    state.Markerposition = 1;
    state.ZaehlerAktiv = false;
    state.Versionstext = "2.22";
    state.KommandozeilenDatei.clear();
    settings.zeisatz = QStringLiteral("Arial");
    state.ImmerSichtbar = std::string(AlwaysVisibleMark);
    state.SpielLaeuft = false;
    state.LetzterZeittakt = tickCount();
    state.HoheFarbtiefe = highColourDepth;
    state.Spielphase = PhaseBusy;
    ReadSettings(settings, SettingMoment::Creation); // "Sounds" among them
    randomize();
    for (int p = 1; p <= MaxPlayers; ++p)
        SetzeAnzeige(p, 0);
}

void Game::FormShow(const ViewShowSteps& view)
{
    if (!firstShowOver_) {
        firstShow(view);
        firstShowOver_ = true;
    }
    if (view.settingsRead)
        view.settingsRead();
    StarteUmdrehen();
}

void Game::firstShow(const ViewShowSteps& view)
{
    // A store that cannot be written now (locked, full, read-only) must not cost the user the
    // settings: they are read all the same, and only what was read is written at close.
    try {
        WriteSettingString("SchonMalGestartet", "Ja");
    } catch (const RegistryError& error) {
        // The store's own message says what failed and why; a class name would tell the user nothing.
        // A failure already shown in this run (an earlier show) is not shown again.
        if (isNewRegistryFailure(error))
            display_.MessageBoxShown(
                {applicationTitle(),
                 QStringLiteral("Die Einstellungen können nicht gespeichert werden: %1").arg(fromAnsi(error.what()))});
    }
    if (view.firstStartHints)
        view.firstStartHints();
    ReadSettings(settings, SettingMoment::FirstShow);
    Willkommenstext();
    ZeichneTafel();
}

void Game::WriteSettings() const
{
    WriteAllSettings(settings);
}

void Game::ZeichneTafel()
{
    display_.BoardChanged();
}

void Game::FeldNeuZeichnen(int nr)
{
    display_.CellChanged(nr);
}

void Game::StarteUmdrehen()
{
    TimeLimitCatchUp();
    drehumtimer.setEnabled(true);
    TimeLimitSchedule();
}

void Game::drehumtimerTimer()
{
    const FlipStep step = advanceFlip(state, settings.zeigeGerenderte,
                                      [this](char letter, int frame) { return display_.HasFlipFrame(letter, frame); });
    if (step.kind == FlipResult::Done) {
        TimeLimitCatchUp();
        drehumtimer.setEnabled(false);
        TimeLimitSchedule();
    } else if (step.kind == FlipResult::Painted)
        display_.FlipFrameShown(step.nr);
}

void Game::DeckeAllesAuf()
{
    state.Blinkfeld = 0;
    for (int nr = 1; nr <= BoardCells; ++nr) {
        TFeld& fieldIndex = state.Tafel[nr];
        if (!fieldIndex.Buchstabe.empty() && !fieldIndex.Aufgedeckt) {
            fieldIndex.Aufgedeckt = true;
            FeldNeuZeichnen(nr);
        }
    }
}

void Game::Willkommenstext()
{
    writeWelcome(state.Tafel);
}

bool Game::WaehleRaetsel(std::string& text, PuzzleStore& store)
{
    const std::optional<int> n = drawPuzzle(display_, store);
    if (!n)
        return false;
    text = ansiUpper(GetPuzzleText(*n, store));
    display_.SubjectShown(GetSachgebiet(*n, store));
    state.RaetselKommentar = GetKommentar(*n, store);
    return true;
}

bool Game::NeuesRaetselAufTafel(PuzzleStore& store)
{
    state.Blinkfeld = 0;
    PanelsZuruecksetzen();
    std::string text;
    if (!WaehleRaetsel(text, store))
        return false;
    placePuzzleOnBoard(state, text);
    ZeichneTafel();
    state.GerufeneBuchstaben.fill(false);
    display_.SoundPlayed(SoundOpening);
    return true;
}

void Game::RundeZuruecksetzen()
{
    state.Spielphase = PhaseBusy;
    state.EingabeErlaubt = false;
    Flashtimer.setEnabled(false);
    OfferActions(false, false, false);
    for (int p = 1; p <= MaxPlayers; ++p) {
        SetzeAnzeige(p, 0);
        state.Spieler[p].Rundengeld = 0;
    }
    state.BonusKonsonanten = 0;
    state.BonusVokale = 0;
    StoppeBonusEingabe();
    display_.LetterPanelsShown(LetterPanels::Bonus, false);
    processMessages();
}

void Game::OfferActions(bool spin, bool vowel, bool solve)
{
    actions_ = {spin, vowel, solve};
    display_.ActionsOffered(spin, vowel, solve);
}

void Game::SetzeAnzeige(int spieler, std::int32_t wert)
{
    display_.MoneyShown(spieler, wert);
}

} // namespace vk
