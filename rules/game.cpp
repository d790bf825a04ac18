#include "rules/game.h"

#include "rules/board.h"
#include "rules/puzzledraw.h"
#include "rules/settingsstore.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/applicationtitle.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"
#include "platform/registry.h"

namespace vk {

Game::Game(GameDisplay& display, PuzzleStore& puzzles)
    : display_(display), puzzles_(puzzles),
      parts_{state_, settings_, display_, timeLimit_, money_, gameGeneration_, steps_},
      timeLimit_(
          state_, display_,
          // Paused time does not count, nor the time a computer on turn cannot move: while a bubble
          // of its own is open, and while letters turn (each frame counts as a step of play, which
          // the computer waits after). Its bubbles and the turning of many letters would eat up a
          // short limit.
          [this] { return state_.Pausiert || ((computers_.plan().SprechblaseOffen || drehumtimer.enabled()) && !HumanOnTurn()); },
          [this] { TimeRunOut(); }),
      money_(state_, settings_, display_), computers_(parts_, bonus_), letters_(parts_),
      bonus_(parts_, letters_), wheel_(parts_), testButtons_(parts_)
{
    steps_.waitInGame = [this](std::uint32_t ms) {
        const SameGame thisGame(gameGeneration_);
        waitHandlingMessages(ms);
        return thisGame.Still();
    };
    steps_.nextPlayer = [this] { NaechsterSpieler(); };
    steps_.commentMove = [this] { KommentiereZug(); };
    steps_.offerTurnActions = [this] { AktionenFreigeben(); };
    steps_.roundEnd = [this] { RundenEnde(); };
    steps_.offerActions = [this](bool spin, bool vowel, bool solve) { OfferActions(spin, vowel, solve); };
    steps_.startFlip = [this] { StarteUmdrehen(); };
    steps_.flipping = [this] { return drehumtimer.enabled(); };
    steps_.uncoverAll = [this] { DeckeAllesAuf(); };
    steps_.key = [this](char k) { return VerarbeiteTaste(k); };
    steps_.speechBubble = [this](const std::string& text) { computers_.PlayerSpeechBubble(text); };
    drehumtimer.onTimer = [this] { drehumtimerTimer(); };
    Flashtimer.onTimer = [this] { FlashtimerTimer(); };
}

Game::~Game() = default;

void Game::FormCreate(bool highColourDepth)
{
    state_.Markerposition = 1;
    state_.ZaehlerAktiv = false;
    state_.Versionstext = "2.22";
    settings_.zeisatz = QStringLiteral("Arial");
    state_.ImmerSichtbar = std::string(AlwaysVisibleMark);
    state_.SpielLaeuft = false;
    state_.LetzterZeittakt = tickCount();
    state_.HoheFarbtiefe = highColourDepth;
    state_.Spielphase = PhaseBusy;
    ReadSettings(settings_, SettingMoment::Creation); // "Sounds" among them
    randomize();
    for (int p = 1; p <= MaxPlayers; ++p)
        money_.SetzeAnzeige(p, 0);
}

void Game::FormShow(const ViewShowSteps& view)
{
    if (!firstShowOver_) {
        // A store that cannot be written now (locked, full, read-only) must not cost the user the
        // settings: they are read all the same, and only what was read is written at close.
        try {
            WriteSettingString("SchonMalGestartet", "Ja");
        } catch (const RegistryError& error) {
            // The store's own message says what failed and why; a class name would tell the user nothing.
            // A failure already shown in this run (an earlier show) is not shown again.
            if (isNewRegistryFailure(error))
                display_.MessageBoxShown({applicationTitle(), errorText(error)});
        }
        if (view.firstStartHints)
            view.firstStartHints();
        ReadSettings(settings_, SettingMoment::FirstShow);
        Willkommenstext();
        ZeichneTafel();
        firstShowOver_ = true;
    }
    if (view.settingsRead)
        view.settingsRead();
    StarteUmdrehen();
}

void Game::WriteSettings() const
{
    WriteStoredSettings(settings_);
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
    timeLimit_.HoldChanges(ClockHold::Flip, [this] { drehumtimer.setEnabled(true); });
}

void Game::drehumtimerTimer()
{
    const FlipStep step = advanceFlip(state_, settings_.zeigeGerenderte,
                                      [this](char letter, int frame) { return display_.HasFlipFrame(letter, frame); });
    if (step.kind == FlipResult::Done) {
        timeLimit_.HoldChanges(ClockHold::Flip, [this] { drehumtimer.setEnabled(false); });
    } else if (step.kind == FlipResult::Painted)
        display_.FlipFrameShown(step.nr);
}

void Game::DeckeAllesAuf()
{
    state_.Blinkfeld = 0;
    for (int nr = 1; nr <= BoardCells; ++nr) {
        TFeld& cell = state_.Tafel[nr];
        if (!cell.Buchstabe.empty() && !cell.Aufgedeckt) {
            cell.Aufgedeckt = true;
            FeldNeuZeichnen(nr);
        }
    }
}

void Game::Willkommenstext()
{
    writeWelcome(state_.Tafel);
}

bool Game::WaehleRaetsel(std::string& text, PuzzleStore& store)
{
    const std::optional<int> n = drawPuzzle(display_, store);
    if (!n)
        return false;
    text = ansiUpper(GetPuzzleText(*n, store));
    display_.SubjectShown(GetSachgebiet(*n, store));
    state_.RaetselKommentar = GetKommentar(*n, store);
    return true;
}

bool Game::NeuesRaetselAufTafel(PuzzleStore& store)
{
    state_.Blinkfeld = 0;
    letters_.PanelsZuruecksetzen(TurnFlowKey{});
    std::string text;
    if (!WaehleRaetsel(text, store))
        return false;
    placePuzzleOnBoard(state_, text);
    ZeichneTafel();
    state_.GerufeneBuchstaben.fill(false);
    display_.SoundPlayed(SoundOpening);
    return true;
}

void Game::RundeZuruecksetzen()
{
    state_.Spielphase = PhaseBusy;
    state_.EingabeErlaubt = false;
    Flashtimer.setEnabled(false);
    OfferActions(false, false, false);
    for (int p = 1; p <= MaxPlayers; ++p) {
        money_.SetzeAnzeige(p, 0);
        state_.Spieler[p].Rundengeld = 0;
    }
    state_.BonusKonsonanten = 0;
    state_.BonusVokale = 0;
    bonus_.StoppeBonusEingabe();
    display_.LetterPanelsShown(LetterPanels::Bonus, false);
    processMessages();
}

void Game::OfferActions(bool spin, bool vowel, bool solve)
{
    actions_ = {spin, vowel, solve};
    display_.ActionsOffered(spin, vowel, solve);
}

} // namespace vk
