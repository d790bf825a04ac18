// Turn flow: a new game, the turn handed on, the actions offered, the key input by phase, the
// action buttons with their hints, pause, abort and the time limits.
#include "rules/filltext.h"
#include "rules/letterclasses.h"
#include "rules/game.h"
#include "rules/puzzledraw.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"

#include <QFileInfo>

#include <cstdio>

namespace vk {

using namespace literals;

namespace {

// The six sounds whose own wave file the new game checks, with the names it reports.
struct OwnSound {
    // Member pointer to the switch in GameSettings that says the own wave file is chosen.
    bool GameSettings::*chosen;
    int slot;
    const char* name;
};

// The new game's notice of own wave files that are chosen but missing.
void reportMissingSounds(const GameSettings& settings, GameDisplay& display)
{
    // The slots are taken from SoundTable, so they always match the slots the sound player uses.
    static const OwnSound sounds[] = {
        {&GameSettings::nimmEroeffnung, soundInfo(SoundOpening).slot, "Eröffnungsklang"},
        {&GameSettings::nimmRad, soundInfo(SoundSpin).slot, "Rad-Drehen-Klang"},
        {&GameSettings::nimmBankrott, soundInfo(SoundBankrupt).slot, "Bankrott"},
        {&GameSettings::nimmVorhanden, soundInfo(SoundPresent).slot, "Buchstabe vorhanden"},
        {&GameSettings::nimmNichtVorhanden, soundInfo(SoundNotPresent).slot, "Buchstabe nicht vorhanden"},
        {&GameSettings::nimmGewonnen, soundInfo(SoundWon).slot, "Gewonnen"},
    };
    QStringList missing;
    for (const OwnSound& sound : sounds)
        if (settings.*sound.chosen && !QFileInfo(settings.OwnFiles[static_cast<std::size_t>(sound.slot)]).isFile())
            missing << QString::fromUtf8(sound.name);
    // No box at all when every chosen file exists.
    if (missing.isEmpty())
        return;
    display.MessageBoxShown({QStringLiteral("Hinweis"),
                             QStringLiteral("Folgende Klänge konnten nicht gefunden werden:\r")
                                 + missing.join(QStringLiteral(", "))
                                 + QStringLiteral("\r\rDie entsprechenden Ereignisse im Spiel werden stumm verlaufen!"),
                             MsgIcon::Information});
}

// A hint in the comment box, after the notice sound.
void hint(GameDisplay& display, const std::string& text)
{
    display.SoundPlayed(SoundError);
    display.CommentShown(text);
}

} // namespace

// ---- New game ---------------------------------------------------------------------------------------

void Game::NewGame()
{
    // A missing AskNewGame callback counts as a cancelled dialog, and so does a player count
    // outside 1..MaxPlayers; the running game then goes on untouched.
    const std::optional<NewGameAnswer> answer = AskNewGame ? AskNewGame() : std::nullopt;
    if (!answer || answer->SpielerAnzahl < 1 || answer->SpielerAnzahl > MaxPlayers) {
        state_.LetzteAktion = tickCount();
        return;
    }
    // The game that ran so far is over: a flow of it waiting somewhere must not go on.
    EndRunningSequence();
    state_.SpielerAnzahl = answer->SpielerAnzahl;
    for (int p = 1; p <= MaxPlayers; ++p) {
        state_.Spieler[p].Name = answer->Names[static_cast<std::size_t>(p - 1)];
        // Seats beyond the chosen count are never computers, whatever the answer holds for them.
        state_.Spieler[p].IstComputer = p <= answer->SpielerAnzahl && answer->Computer[static_cast<std::size_t>(p - 1)];
        state_.Spieler[p].GewonneneRunden = 0;
        state_.Spieler[p].GeldGewonnenerRunden = 0;
    }
    state_.BonusFaellig = false;
    state_.BonusrundeLaeuft = false;

    // The round reset runs first, then every total is zeroed, so no money carries over from the
    // previous game.
    RundeZuruecksetzen();
    for (int p = 1; p <= MaxPlayers; ++p)
        state_.Spieler[p].Gesamtgeld = 0;
    // Missing files are reported only when sounds are switched on.
    if (settings_.Sounds)
        reportMissingSounds(settings_, display_);
    display_.SoundsLoaded();

    // Why the file cannot be played is said in the game's own boxes, as every box of the game.
    const auto showBox = [this](const MessageBoxRequest& box) { display_.MessageBoxShown(box); };
    bool unreadable = false;
    // LoadPuzzleFile sets unreadable when it could not read the file and has already shown why
    // through showBox.
    if (!LoadPuzzleFile(answer->PuzzleFile, puzzles_, nullptr, showBox, &unreadable)) {
        // A file that could not be read was named with its reason; only bytes found wrong make it
        // invalid or tampered with.
        if (!unreadable)
            display_.MessageBoxShown({QStringLiteral("Fehler!"),
                                      QStringLiteral("Fehler beim Laden der Rätseldatei!\r\nDie Datei ist entweder "
                                                     "ungültig oder manipuliert!\r\nBitte wählen Sie eine andere Datei aus!"),
                                      MsgIcon::Error});
        // CancelGame clears the board and sets SpielLaeuft to false, so a failed load leaves no
        // half-started game.
        CancelGame();
        state_.LetzteAktion = tickCount();
        return;
    }

    LoescheGespieltMarken(puzzles_);
    state_.SpielLaeuft = true;
    // NaechsterSpieler moves one seat on from the drawn player, wrapping past SpielerAnzahl to 1,
    // and offers that player the actions.
    state_.AktuellerSpieler = static_cast<std::int32_t>(random(static_cast<std::uint32_t>(state_.SpielerAnzahl))) + 1;
    NaechsterSpieler();
    ZeigeSpielerNamen();
    // With no puzzle to put on the board, the game is cancelled before any round starts.
    if (!NeuesRaetselAufTafel()) {
        // An empty puzzle store has nothing to play.
        CancelGame();
        state_.LetzteAktion = tickCount();
        return;
    }
    KommentiereZug();
    state_.Rundenzaehler = 1;
    display_.RoundShown("Runde 1");
    for (int p = 1; p <= MaxPlayers; ++p)
        display_.ComputerMarkShown(p, p <= state_.SpielerAnzahl && state_.Spieler[p].IstComputer);
    state_.LetzteAktion = tickCount();
}

// ---- Turns --------------------------------------------------------------------------------------------

void Game::AktionenFreigeben()
{
    const TSpieler& spieler = state_.Spieler[state_.AktuellerSpieler];
    // Buying a vowel is offered only when the round money covers VokalKosten; with a cost of 300
    // and 250 Euro it is not.
    OfferActions(true, spieler.Rundengeld >= settings_.VokalKosten, true);
    timeLimit_.SetDeadline(settings_.TimBedenk);
    state_.Spielphase = PhaseAction;
}

void Game::NaechsterSpieler()
{
    // Bumping moveNumber_ makes every TurnStamp taken before this hand-off fail StillOnTurn.
    ++moveNumber_;
    state_.AktuellerSpieler += 1;
    if (state_.AktuellerSpieler > state_.SpielerAnzahl)
        state_.AktuellerSpieler = 1;
    AktionenFreigeben();
    // The deadline is set before On, so the beat starts, or is replanned, with the new limit.
    timeLimit_.SetDeadline(settings_.TimBedenk);
    timeLimit_.On();
    state_.LetzteAktion = tickCount();
    state_.Spielphase = PhaseAction;
    computers_.ComputerTurnChange(TurnFlowKey{});
}

void Game::ZeigeSpielerNamen()
{
    for (int p = 1; p <= MaxPlayers; ++p)
        display_.PlayerNameShown(p, state_.Spieler[p].Name);
    display_.PlayerCountShown(state_.SpielerAnzahl);
    // Player 0 marks nobody, until KommentiereZug marks the player on turn.
    display_.CurrentPlayerShown(0);
}

void Game::KommentiereZug()
{
    static constexpr std::string_view texte[] = {
        "Was willst Du nun tun, %s?"_ansi,
        "Nun mal los, %s!"_ansi,
        "Zeig uns was Du kannst, %s!"_ansi,
        "Wie geht´s nun weiter, %s?"_ansi,
        "%s ist nun dran!"_ansi,
        "Was können wir für Dich tun, %s?"_ansi,
        "Alle warten NUR auf DICH, %s!!!"_ansi,
        "Ich warte auf Deine Wahl, %s!"_ansi,
        "Darf man erfahren, was Du vorhast, %s?!"_ansi,
    };
    display_.CurrentPlayerShown(state_.AktuellerSpieler);
    const std::uint32_t n = random(9);
    display_.MessageShown(fillIn(texte[n], parts_.PlayerName()));
}

void Game::KaufeVokal()
{
    if (state_.Pausiert)
        return;
    static constexpr std::string_view texte[] = {
        "Was für ein Vokal darf´s denn sein, %s?"_ansi,
        "Du willst einen Vokal haben, %s?!"_ansi,
        "%s gibt also irgendwann (heute noch?) einen Vokal ein..."_ansi,
    };
    // The vowel input runs on its own TimEingabe limit instead of the thinking time.
    timeLimit_.SetDeadline(settings_.TimEingabe);
    state_.Spielphase = PhaseVowel;
    OfferActions(false, false, false);
    display_.LetterPanelsShown(LetterPanels::Vowels, true);
    const std::uint32_t n = random(3);
    display_.MessageShown(fillIn(texte[n], parts_.PlayerName()));
    // As in StarteLoesen, input opens only if no handler run by processMessages started or ended a
    // game.
    const SameGame thisGame(gameGeneration_);
    processMessages();
    if (!thisGame.Still())
        return;
    state_.EingabeErlaubt = true;
}

// ---- Input --------------------------------------------------------------------------------------------

bool Game::FormKeyPress(char k)
{
    if (state_.Pausiert)
        return false;
    // Keys are ignored while a computer player is on turn; the range check keeps the player index
    // within the table.
    if (state_.SpielLaeuft && state_.AktuellerSpieler >= 1 && state_.AktuellerSpieler <= MaxPlayers
        && state_.Spieler[state_.AktuellerSpieler].IstComputer)
        return false;
    return VerarbeiteTaste(k);
}

void Game::Panel69Click(char letter)
{
    if (state_.Pausiert)
        return;
    // Panel clicks take the same route as typed keys, so they are ignored on a computer's turn as
    // well.
    FormKeyPress(letter);
}

bool Game::VerarbeiteTaste(char k)
{
    // Each block sees the phase as the blocks before left it; a character that one block took
    // goes no further.
    if (state_.Spielphase == PhaseBonusSolve && state_.EingabeErlaubt) {
        // Every key is passed to the bonus input, but only Backspace and solution characters are
        // reported as taken.
        const bool taken = k == Backspace || IstLoesungsZeichen(k);
        bonus_.BonusSolutionKey(TurnFlowKey{}, k);
        return taken;
    }
    if (state_.Spielphase == PhaseBonusChoice && state_.EingabeErlaubt) {
        if (!IstBuchstabe(k))
            return false;
        bonus_.BonusBuchstabeWaehlen(TurnFlowKey{}, k);
        return true;
    }
    if (state_.Spielphase == PhaseSolve && state_.EingabeErlaubt) {
        if (!IstBuchstabe(k))
            return false;
        SolutionStep(k);
        return true;
    }
    if ((state_.Spielphase == PhaseConsonant || state_.Spielphase == PhaseVowel) && state_.EingabeErlaubt) {
        // A consonant is searched as typed (only a..z upper-cased), a vowel without its accent.
        const bool consonant = state_.Spielphase == PhaseConsonant;
        // An empty result means the key is no letter of the kind this phase asks for, and it is
        // not taken.
        if ((consonant ? KonsonantVon(k) : VokalVon(k)).empty())
            return false;
        // Input closes before the search starts, so a second key cannot start another search.
        state_.EingabeErlaubt = false;
        letters_.MarkierePanelRot(TurnFlowKey{}, OhneAkzent(k));
        letters_.MarkiereBuchstabeGehabt(TurnFlowKey{}, OhneAkzent(k));
        // The panels are marked with the unaccented letter in both phases, while the search uses
        // largeAZ(k) for a consonant and OhneAkzent(k) for a vowel.
        letters_.StarteBuchstabenSuche(TurnFlowKey{}, consonant ? largeAZ(k) : OhneAkzent(k));
        return true;
    }
    // Any other phase, or a phase above with input closed, does not take the key.
    if (state_.Spielphase != PhaseAction)
        return false;
    switch (k) {
    case 'd':
    case 'D':
        // The key counts as taken even when spinning is not offered, so it goes no further.
        if (actions_.spin)
            wheel_.StarteDrehung(TurnFlowKey{});
        return true;
    case 'k':
    case 'K':
        if (actions_.vowel)
            KaufeVokal();
        return true;
    case 'l':
    case 'L':
        if (actions_.solve)
            StarteLoesen();
        return true;
    case 'p':
    case 'P':
        Pause1Click();
        return true;
    case '+':
        // Plus and minus move the wheel knob 10 units right or left.
        wheel_.SetKnob(wheel_.spin().KnobLeft + 10);
        return true;
    case '-':
        wheel_.SetKnob(wheel_.spin().KnobLeft - 10);
        return true;
    default:
        return false;
    }
}

// ---- Action buttons -------------------------------------------------------------------------------------

bool Game::HumanOnTurn() const
{
    return !state_.Spieler[state_.AktuellerSpieler].IstComputer;
}

Game::TurnStamp Game::CurrentTurn() const
{
    // The stamp holds generation, move number, player and round; a mismatch in any of them means
    // the turn has moved on.
    return {gameGeneration_, moveNumber_, state_.AktuellerSpieler, state_.Rundenzaehler};
}

bool Game::StillOnTurn(const TurnStamp& move) const
{
    // The hint box is modal and lets time run: when its turn has passed meanwhile (or the game
    // ended), a click that was meant for it does nothing for the next player.
    return state_.SpielLaeuft && move.generation == gameGeneration_ && move.number == moveNumber_
        && move.spieler == state_.AktuellerSpieler && move.round == state_.Rundenzaehler;
}

void Game::SpinClick()
{
    if (!state_.SpielLaeuft) {
        hint(display_, std::string("Drehen können Sie nur im laufenden Spiel. Zurzeit läuft kein Spiel. Klicken Sie auf \"Neues Spiel\", dann dürfen Sie auch gelegentlich am Rad drehen :-)"_ansi));
        return;
    }
    // The stamp is taken before any hint box, which is modal and lets time run.
    const TurnStamp move = CurrentTurn();
    switch (state_.Spielphase) {
    case PhaseConsonant:
        hint(display_, std::string("Sie haben bereits am Rad gedreht. Nun müssen Sie einen Konsonanten eingeben!"_ansi));
        break;
    case PhaseSolve:
        hint(display_, std::string("Sie wollten doch die Lösung eingeben?!"_ansi));
        break;
    case PhaseVowel:
        hint(display_, std::string("Sie haben sich bereits dafür entschieden, einen Vokal zu kaufen. Also müssen Sie jetzt auch einen eingeben!"_ansi));
        break;
    default:
        break;
    }
    // The hints above only inform; the spin starts only for a human player whose turn is still
    // current and who is offered spinning.
    if (StillOnTurn(move) && HumanOnTurn() && actions_.spin)
        wheel_.StarteDrehung(TurnFlowKey{});
}

void Game::VowelClick()
{
    if (!state_.SpielLaeuft) {
        hint(display_, std::string("Zwei Dinge sollten wir an dieser Stelle klären. Erstens: Vokale kosten richtig viel Geld. Zweitens: Vokale können Sie nur im laufenden Spiel kaufen. Klicken Sie auf \"Neues Spiel\", um ein solches in die Wege zu leiten..."_ansi));
        return;
    }
    const TurnStamp move = CurrentTurn();
    switch (state_.Spielphase) {
    case PhaseVowel:
        hint(display_, std::string("Sie haben sich bereits dafür entschieden, einen Vokal zu kaufen. Also bitte...trauen Sie sich ruhig!"_ansi));
        break;
    case PhaseConsonant:
        hint(display_, std::string("Sie haben sich bereits zum Drehen entschlossen, deshalb müssen Sie nun einen Konsonanten eingeben!"_ansi));
        break;
    case PhaseSolve:
        hint(display_, std::string("Sie wollten doch die Lösung eingeben?!"_ansi));
        break;
    case PhaseBonusChoice:
    case PhaseBonusSolve:
        hint(display_, std::string("Dies ist die Bonusrunde. Hier werden keine Vokale gekauft, okay?"_ansi));
        break;
    default:
        // In PhaseAction, with a cost of 300 and 250 Euro of round money, this hint appears and
        // actions_.vowel is normally false, so no vowel is bought.
        if (state_.Spieler[state_.AktuellerSpieler].Rundengeld < settings_.VokalKosten)
            hint(display_, "Ein Vokal kostet " + std::to_string(settings_.VokalKosten)
                    + std::string(" Euro. Das können Sie sich zurzeit nicht leisten!"_ansi));
        break;
    }
    if (StillOnTurn(move) && HumanOnTurn() && actions_.vowel)
        KaufeVokal();
}

void Game::SolveClick()
{
    if (!state_.SpielLaeuft) {
        hint(display_, std::string("Es ist löblich, dass Sie die Lösung kennen. Es gibt nur einen Haken: zurzeit läuft leider kein Spiel. Klicken Sie auf \"Neues Spiel\", um eines zu starten."_ansi));
        return;
    }
    const TurnStamp move = CurrentTurn();
    if (state_.Spielphase == PhaseVowel)
        hint(display_, std::string("Sie haben sich bereits zum Kauf eines Vokals entschieden!"_ansi));
    else if (state_.Spielphase == PhaseConsonant)
        hint(display_, std::string("Sie haben sich bereits zum Drehen entschieden - also geben Sie nun bitte einen Konsonanten ein!"_ansi));
    if (StillOnTurn(move) && HumanOnTurn() && actions_.solve)
        StarteLoesen();
}

// ---- Pause and abort --------------------------------------------------------------------------------------

void Game::Pause1Click()
{
    if (!state_.SpielLaeuft) {
        display_.CommentShown(std::string("Die Pause-Funktion steht nur während eines laufenden Spiels zur Verfügung."_ansi));
        return;
    }
    PausiereLaufendesSpiel();
}

void Game::VKButton3Click()
{
    // HoldChanges accounts the steps passed while paused before the pause flag drops, so paused
    // time does not shorten the limit.
    timeLimit_.HoldChanges(ClockHold::Pause, [this] { state_.Pausiert = false; });
    display_.PauseShown(false);
}

void Game::PausiereLaufendesSpiel()
{
    if (!state_.SpielLaeuft)
        return;
    // The pause display comes first; HoldChanges then stops the clock from the current step.
    display_.PauseShown(true);
    timeLimit_.HoldChanges(ClockHold::Pause, [this] { state_.Pausiert = true; });
}

void Game::CancelGameClick()
{
    if (!state_.SpielLaeuft)
        return;
    // Any answer other than Yes, also closing the box, keeps the game running.
    if (display_.MessageBoxShown({QStringLiteral("Frage"), QStringLiteral("Wollen Sie wirklich das laufende Spiel abbrechen?"),
                                  MsgIcon::Question, MsgButtons::YesNo})
        != MsgAnswer::Yes)
        return;
    CancelGame();
}

void Game::EndRunningSequence()
{
    // The new generation fails every SameGame and TurnStamp taken before, so a waiting flow of the
    // old game does not go on.
    ++gameGeneration_;
    timeLimit_.Off();
    Flashtimer.setEnabled(false);
    wheel_.Stop(TurnFlowKey{});
    letters_.Stop(TurnFlowKey{});
    computers_.Stop(TurnFlowKey{});
    bonus_.StoppeBonusEingabe();
    money_.StopCount();
    state_.EingabeErlaubt = false;
    state_.Blinkfeld = 0;
    // A pause belongs to the game it paused.
    if (state_.Pausiert) {
        state_.Pausiert = false;
        display_.PauseShown(false);
    }
}

void Game::CancelGame()
{
    display_.SoundsReleased();
    // SpielLaeuft drops before the sequences are stopped, so a flow woken by the stops sees no
    // running game.
    state_.SpielLaeuft = false;
    EndRunningSequence();
    OfferActions(false, false, false);
    display_.LetterPanelsShown(LetterPanels::Vowels, false);
    display_.LetterPanelsShown(LetterPanels::Consonants, false);
    // The board is left blank: no tile of the puzzle, shown or hidden, and no subject.
    for (int nr = 1; nr <= BoardCells; ++nr) {
        state_.FeldStatus[nr] = FieldEmpty;
        TFeld& cell = state_.Tafel[nr];
        cell.Buchstabe.clear();
        cell.Aufgedeckt = false;
        cell.Umgedreht = false;
        // The flip image goes back to its first frame, as for a fresh tile.
        cell.Umdrehbild = 1;
    }
    // The whole board anew: a cell painted blank on its own would leave the old tile under it.
    ZeichneTafel();
    display_.SubjectShown({});
    for (int p = 1; p <= MaxPlayers; ++p)
        display_.PlayerNameShown(p, "- - -");
    display_.CurrentPlayerShown(0);
    for (int p = 1; p <= MaxPlayers; ++p)
        money_.SetzeAnzeige(p, 0);
    display_.MessageShown("Kein Spiel aktiv");
}

// ---- Time limits ------------------------------------------------------------------------------------------

void Game::TimeRunOut()
{
    // A run-out while solving in the bonus round ends the round as lost, with the whole solution
    // shown.
    if (state_.Spielphase == PhaseBonusSolve) {
        bonus_.StoppeBonusEingabe();
        display_.MessageShown(fillIn("Bedauerlich, %s! Du hast´s nicht geschafft!"_ansi, parts_.PlayerName()));
        DeckeAllesAuf();
        StarteUmdrehen();
        state_.Spielphase = PhaseBusy;
        display_.SoundPlayed(SoundNotPresent);
        state_.RundeGewonnen = false;
        RundenEnde();
        return;
    }
    // While busy nothing happens, so one run-out shows its notice and hands on the turn only once.
    if (state_.Spielphase == PhaseBusy)
        return;
    if (state_.Spielphase == PhaseSolve) {
        Flashtimer.setEnabled(false);
        // The cursor is cleared before the redraw, so the cell shows without the blink.
        const int cursor = state_.Blinkfeld;
        state_.Blinkfeld = 0;
        if (cursor >= 1 && cursor <= BoardCells)
            FeldNeuZeichnen(cursor);
    }
    state_.Spielphase = PhaseBusy;
    display_.MessageShown("Das dauert aber viel zu lange!");
    display_.SoundPlayed(SoundNotPresent);
    // A false result from the wait stops here, without handing on the turn.
    if (!steps_.waitInGame(2000))
        return;
    // Panels opened for a consonant or vowel input are hidden before the next player's turn.
    display_.LetterPanelsShown(LetterPanels::Vowels, false);
    display_.LetterPanelsShown(LetterPanels::Consonants, false);
    NaechsterSpieler();
    KommentiereZug();
}

} // namespace vk
