// Turn flow: a new game, the turn handed on, the actions offered, the key input by phase, the
// action buttons with their hints, pause, abort and the time limits.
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

constexpr char Backspace = 8;

// A text with one %s for the player's name.
std::string withName(std::string_view pattern, const std::string& name)
{
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

char largeAZ(char k)
{
    return k >= 'a' && k <= 'z' ? static_cast<char>(k - 'a' + 'A') : k;
}

// The six sounds whose own wave file the new game checks, with the names it reports.
struct OwnSound {
    bool GameSettings::*taken;
    int slot;
    const char* name;
};

} // namespace

bool Game::WaitInGame(std::uint32_t ms)
{
    const std::uint32_t generation = gameGeneration_;
    waitHandlingMessages(ms);
    return generation == gameGeneration_;
}

void Game::TimeLimitOn()
{
    // A pause counts only from the moment the limit runs, not from the previous limit's tick.
    state.LetzterZeittakt = tickCount();
    if (zeittimer.enabled()) {
        TimeLimitSchedule();
        return;
    }
    // The beat starts now; its first step shows the time.
    timeGrid_ = state.LetzterZeittakt;
    zeittimer.setInterval(TimeTick);
    zeittimer.setEnabled(true);
}

void Game::SetDeadline(std::int32_t seconds)
{
    state.Fristende = tickCount() + static_cast<std::uint32_t>(seconds) * 1000u;
    // The new time shows at the next step of the beat, not only when the old second would have ended.
    TimeLimitSchedule();
}

bool Game::TimeLimitHolds() const
{
    // Paused time does not count, nor the time a computer on turn cannot move: while a bubble of
    // its own is open, and while letters turn (each frame counts as a step of play, which the
    // computer waits after). Its bubbles and the turning of many letters would eat up a short limit.
    return state.Pausiert || ((plan_.SprechblaseOffen || drehumtimer.enabled()) && !HumanOnTurn());
}

void Game::TimeLimitCatchUp()
{
    if (!zeittimer.enabled())
        return;
    // The steps slept through changed no shown second; held, each moved the end on by its time.
    const std::uint32_t current = tickCount();
    const std::uint32_t stride = timeGrid_ + (current - timeGrid_) / TimeTick * TimeTick;
    if (static_cast<std::int32_t>(stride - state.LetzterZeittakt) <= 0)
        return; // no step since the limit was (re)started
    if (TimeLimitHolds())
        state.Fristende += stride - state.LetzterZeittakt;
    state.LetzterZeittakt = stride;
    state.Restzeit = static_cast<std::int32_t>(state.Fristende - stride);
    timeGrid_ = stride;
}

void Game::TimeLimitSchedule()
{
    if (!zeittimer.enabled() || zeittimer.inHandler())
        return; // the handler plans its own next step when it is done
    const std::uint32_t sinceStep = (tickCount() - timeGrid_) % TimeTick;
    TimeLimitWake(TimeTick - sinceStep);
}

void Game::TimeLimitWake(std::uint32_t ms)
{
    if (zeittimer.interval() == ms && !zeittimer.inHandler()) {
        // The same interval would leave the countdown running from an earlier moment.
        zeittimer.setEnabled(false);
        zeittimer.setEnabled(true);
        return;
    }
    zeittimer.setInterval(ms);
}

// ---- New game ---------------------------------------------------------------------------------------

void Game::NewGame()
{
    const std::optional<NewGameAnswer> answer = AskNewGame ? AskNewGame() : std::nullopt;
    if (!answer || answer->SpielerAnzahl < 1 || answer->SpielerAnzahl > MaxPlayers) {
        state.LetzteAktion = tickCount();
        return;
    }
    // The game that ran so far is over: a flow of it waiting somewhere must not go on.
    EndRunningSequence();
    state.SpielerAnzahl = answer->SpielerAnzahl;
    for (int p = 1; p <= MaxPlayers; ++p) {
        state.Spieler[p].Name = answer->Names[static_cast<std::size_t>(p - 1)];
        state.Spieler[p].IstComputer = p <= answer->SpielerAnzahl && answer->Computer[static_cast<std::size_t>(p - 1)];
        state.Spieler[p].GewonneneRunden = 0;
        state.Spieler[p].GeldGewonnenerRunden = 0;
    }
    state.BonusFaellig = false;
    state.BonusrundeLaeuft = false;

    RundeZuruecksetzen();
    for (int p = 1; p <= MaxPlayers; ++p)
        state.Spieler[p].Gesamtgeld = 0;
    if (settings.Sounds)
        ReportMissingSounds();
    display_.SoundsLoaded();

    if (!LoadPuzzleFile(answer->PuzzleFile, puzzles_)) {
        display_.MessageBoxShown({QStringLiteral("Fehler!"),
                                  QStringLiteral("Fehler beim Laden der Rätseldatei!\r\nDie Datei ist entweder ungültig "
                                                 "oder manipuliert!\r\nBitte wählen Sie eine andere Datei aus!"),
                                  MsgIcon::Error});
        CancelGame();
        state.LetzteAktion = tickCount();
        return;
    }

    LoescheGespieltMarken(puzzles_);
    state.SpielLaeuft = true;
    state.AktuellerSpieler = static_cast<std::int32_t>(random(static_cast<std::uint32_t>(state.SpielerAnzahl))) + 1;
    NaechsterSpieler();
    ZeigeSpielerNamen();
    if (!NeuesRaetselAufTafel()) {
        // An empty puzzle store has nothing to play.
        CancelGame();
        state.LetzteAktion = tickCount();
        return;
    }
    KommentiereZug();
    state.Rundenzaehler = 1;
    display_.RoundShown("Runde 1");
    for (int p = 1; p <= MaxPlayers; ++p)
        display_.ComputerMarkShown(p, p <= state.SpielerAnzahl && state.Spieler[p].IstComputer);
    state.LetzteAktion = tickCount();
}

void Game::ReportMissingSounds()
{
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
        if (settings.*sound.taken && !QFileInfo(settings.OwnFiles[static_cast<std::size_t>(sound.slot)]).isFile())
            missing << QString::fromUtf8(sound.name);
    if (missing.isEmpty())
        return;
    display_.MessageBoxShown({QStringLiteral("Hinweis"),
                              QStringLiteral("Folgende Klänge konnten nicht gefunden werden:\r")
                                  + missing.join(QStringLiteral(", "))
                                  + QStringLiteral("\r\rDie entsprechenden Ereignisse im Spiel werden stumm verlaufen!"),
                              MsgIcon::Information});
}

// ---- Turns --------------------------------------------------------------------------------------------

void Game::AktionenFreigeben()
{
    const TSpieler& spieler = state.Spieler[state.AktuellerSpieler];
    OfferActions(true, spieler.Rundengeld >= settings.VokalKosten, true);
    SetDeadline(settings.TimBedenk);
    state.Spielphase = PhaseAction;
}

void Game::NaechsterSpieler()
{
    ++moveNumber_;
    state.AktuellerSpieler += 1;
    if (state.AktuellerSpieler > state.SpielerAnzahl)
        state.AktuellerSpieler = 1;
    AktionenFreigeben();
    SetDeadline(settings.TimBedenk);
    TimeLimitOn();
    state.LetzteAktion = tickCount();
    state.Spielphase = PhaseAction;
    ComputerTurnChange();
}

void Game::ZeigeSpielerNamen()
{
    for (int p = 1; p <= MaxPlayers; ++p)
        display_.PlayerNameShown(p, state.Spieler[p].Name);
    display_.PlayerCountShown(state.SpielerAnzahl);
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
    display_.CurrentPlayerShown(state.AktuellerSpieler);
    const std::uint32_t n = random(9);
    display_.MessageShown(withName(texte[n], PlayerName()));
}

const std::string& Game::PlayerName() const
{
    return state.Spieler[state.AktuellerSpieler].Name;
}

void Game::KaufeVokal()
{
    if (state.Pausiert)
        return;
    static constexpr std::string_view texte[] = {
        "Was für ein Vokal darf´s denn sein, %s?"_ansi,
        "Du willst einen Vokal haben, %s?!"_ansi,
        "%s gibt also irgendwann (heute noch?) einen Vokal ein..."_ansi,
    };
    SetDeadline(settings.TimEingabe);
    state.Spielphase = PhaseVowel;
    OfferActions(false, false, false);
    display_.LetterPanelsShown(LetterPanels::Vowels, true);
    const std::uint32_t n = random(3);
    display_.MessageShown(withName(texte[n], PlayerName()));
    const std::uint32_t generation = gameGeneration_;
    processMessages();
    if (generation != gameGeneration_)
        return;
    state.EingabeErlaubt = true;
}

// ---- Input --------------------------------------------------------------------------------------------

bool Game::FormKeyPress(char k)
{
    if (state.Pausiert)
        return false;
    if (state.SpielLaeuft && state.AktuellerSpieler >= 1 && state.AktuellerSpieler <= MaxPlayers
        && state.Spieler[state.AktuellerSpieler].IstComputer)
        return false;
    return VerarbeiteTaste(k);
}

void Game::Panel69Click(char buchstabe)
{
    if (state.Pausiert)
        return;
    FormKeyPress(buchstabe);
}

bool Game::VerarbeiteTaste(char k)
{
    // Each block sees the phase as the blocks before left it; a character that one block took
    // goes no further.
    if (state.Spielphase == PhaseBonusSolve && state.EingabeErlaubt) {
        const bool taken = k == Backspace || IstLoesungsZeichen(k);
        BonusSolutionKey(k);
        return taken;
    }
    if (state.Spielphase == PhaseBonusChoice && state.EingabeErlaubt) {
        if (!IstBuchstabe(k))
            return false;
        BonusBuchstabeWaehlen(k);
        return true;
    }
    if (state.Spielphase == PhaseSolve && state.EingabeErlaubt) {
        if (!IstBuchstabe(k))
            return false;
        SolutionStep(k);
        return true;
    }
    if ((state.Spielphase == PhaseConsonant || state.Spielphase == PhaseVowel) && state.EingabeErlaubt) {
        // A consonant is searched as typed (only a..z upper-cased), a vowel without its accent.
        const bool consonant = state.Spielphase == PhaseConsonant;
        if ((consonant ? KonsonantVon(k) : VokalVon(k)).empty())
            return false;
        state.EingabeErlaubt = false;
        MarkierePanelRot(OhneAkzent(k));
        MarkiereBuchstabeGehabt(OhneAkzent(k));
        StarteBuchstabenSuche(consonant ? largeAZ(k) : OhneAkzent(k));
        return true;
    }
    if (state.Spielphase != PhaseAction)
        return false;
    switch (k) {
    case 'd':
    case 'D':
        if (actions_.spin)
            StarteDrehung();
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
        SetKnob(spin_.KnobLeft + 10);
        return true;
    case '-':
        SetKnob(spin_.KnobLeft - 10);
        return true;
    default:
        return false;
    }
}

// ---- Action buttons -------------------------------------------------------------------------------------

void Game::Hint(const std::string& text)
{
    display_.SoundPlayed(SoundError);
    display_.CommentShown(text);
}

bool Game::HumanOnTurn() const
{
    return !state.Spieler[state.AktuellerSpieler].IstComputer;
}

Game::TurnStamp Game::CurrentTurn() const
{
    return {gameGeneration_, moveNumber_, state.AktuellerSpieler, state.Rundenzaehler};
}

bool Game::StillOnTurn(const TurnStamp& move) const
{
    // The hint box is modal and lets time run: when its turn has passed meanwhile (or the game
    // ended), a click that was meant for it does nothing for the next player.
    return state.SpielLaeuft && move.generation == gameGeneration_ && move.number == moveNumber_
        && move.spieler == state.AktuellerSpieler && move.round == state.Rundenzaehler;
}

void Game::SpinClick()
{
    if (!state.SpielLaeuft) {
        Hint(std::string("Drehen können Sie nur im laufenden Spiel. Zurzeit läuft kein Spiel. Klicken Sie auf \"Neues Spiel\", dann dürfen Sie auch gelegentlich am Rad drehen :-)"_ansi));
        return;
    }
    const TurnStamp move = CurrentTurn();
    switch (state.Spielphase) {
    case PhaseConsonant:
        Hint(std::string("Sie haben bereits am Rad gedreht. Nun müssen Sie einen Konsonanten eingeben!"_ansi));
        break;
    case PhaseSolve:
        Hint(std::string("Sie wollten doch die Lösung eingeben?!"_ansi));
        break;
    case PhaseVowel:
        Hint(std::string("Sie haben sich bereits dafür entschieden, einen Vokal zu kaufen. Also müssen Sie jetzt auch einen eingeben!"_ansi));
        break;
    default:
        break;
    }
    if (StillOnTurn(move) && HumanOnTurn() && actions_.spin)
        StarteDrehung();
}

void Game::VowelClick()
{
    if (!state.SpielLaeuft) {
        Hint(std::string("Zwei Dinge sollten wir an dieser Stelle klären. Erstens: Vokale kosten richtig viel Geld. Zweitens: Vokale können Sie nur im laufenden Spiel kaufen. Klicken Sie auf \"Neues Spiel\", um ein solches in die Wege zu leiten..."_ansi));
        return;
    }
    const TurnStamp move = CurrentTurn();
    switch (state.Spielphase) {
    case PhaseVowel:
        Hint(std::string("Sie haben sich bereits dafür entschieden, einen Vokal zu kaufen. Also bitte...trauen Sie sich ruhig!"_ansi));
        break;
    case PhaseConsonant:
        Hint(std::string("Sie haben sich bereits zum Drehen entschlossen, deshalb müssen Sie nun einen Konsonanten eingeben!"_ansi));
        break;
    case PhaseSolve:
        Hint(std::string("Sie wollten doch die Lösung eingeben?!"_ansi));
        break;
    case PhaseBonusChoice:
    case PhaseBonusSolve:
        Hint(std::string("Dies ist die Bonusrunde. Hier werden keine Vokale gekauft, okay?"_ansi));
        break;
    default:
        if (state.Spieler[state.AktuellerSpieler].Rundengeld < settings.VokalKosten)
            Hint("Ein Vokal kostet " + std::to_string(settings.VokalKosten)
                    + std::string(" Euro. Das können Sie sich zurzeit nicht leisten!"_ansi));
        break;
    }
    if (StillOnTurn(move) && HumanOnTurn() && actions_.vowel)
        KaufeVokal();
}

void Game::SolveClick()
{
    if (!state.SpielLaeuft) {
        Hint(std::string("Es ist löblich, dass Sie die Lösung kennen. Es gibt nur einen Haken: zurzeit läuft leider kein Spiel. Klicken Sie auf \"Neues Spiel\", um eines zu starten."_ansi));
        return;
    }
    const TurnStamp move = CurrentTurn();
    if (state.Spielphase == PhaseVowel)
        Hint(std::string("Sie haben sich bereits zum Kauf eines Vokals entschieden!"_ansi));
    else if (state.Spielphase == PhaseConsonant)
        Hint(std::string("Sie haben sich bereits zum Drehen entschieden - also geben Sie nun bitte einen Konsonanten ein!"_ansi));
    if (StillOnTurn(move) && HumanOnTurn() && actions_.solve)
        StarteLoesen();
}

// ---- Pause and abort --------------------------------------------------------------------------------------

void Game::Pause1Click()
{
    if (!state.SpielLaeuft) {
        display_.CommentShown(std::string("Die Pause-Funktion steht nur während eines laufenden Spiels zur Verfügung."_ansi));
        return;
    }
    display_.PauseShown(true);
    TimeLimitCatchUp();
    state.Pausiert = true;
    TimeLimitSchedule();
}

void Game::VKButton3Click()
{
    TimeLimitCatchUp();
    state.Pausiert = false;
    TimeLimitSchedule();
    display_.PauseShown(false);
}

void Game::PausiereLaufendesSpiel()
{
    if (!state.SpielLaeuft)
        return;
    display_.PauseShown(true);
    TimeLimitCatchUp();
    state.Pausiert = true;
    TimeLimitSchedule();
}

void Game::CancelGameClick()
{
    if (!state.SpielLaeuft)
        return;
    if (display_.MessageBoxShown({QStringLiteral("Frage"), QStringLiteral("Wollen Sie wirklich das laufende Spiel abbrechen?"),
                                  MsgIcon::Question, MsgButtons::YesNo})
        != MsgAnswer::Yes)
        return;
    CancelGame();
}

void Game::EndRunningSequence()
{
    ++gameGeneration_;
    zeittimer.setEnabled(false);
    Flashtimer.setEnabled(false);
    drehTimer.setEnabled(false);
    schauenachTimer.setEnabled(false);
    compiTimer.setEnabled(false);
    StoppeBonusEingabe();
    if (state.ZaehlerAktiv) {
        state.ZaehlerAktiv = false;
        wertanspringtimer.setEnabled(false);
    }
    state.EingabeErlaubt = false;
    state.Blinkfeld = 0;
    // A pause belongs to the game it paused.
    if (state.Pausiert) {
        state.Pausiert = false;
        display_.PauseShown(false);
    }
}

void Game::CancelGame()
{
    display_.SoundsReleased();
    state.SpielLaeuft = false;
    EndRunningSequence();
    OfferActions(false, false, false);
    display_.LetterPanelsShown(LetterPanels::Vowels, false);
    display_.LetterPanelsShown(LetterPanels::Consonants, false);
    // The board is left blank: no tile of the puzzle, shown or hidden, and no subject.
    for (int nr = 1; nr <= BoardCells; ++nr) {
        state.FeldStatus[nr] = FieldEmpty;
        TFeld& fieldIndex = state.Tafel[nr];
        fieldIndex.Buchstabe.clear();
        fieldIndex.Aufgedeckt = false;
        fieldIndex.Umgedreht = false;
        fieldIndex.Umdrehbild = 1;
    }
    // The whole board anew: a cell painted blank on its own would leave the old tile under it.
    ZeichneTafel();
    display_.SubjectShown({});
    for (int p = 1; p <= MaxPlayers; ++p)
        display_.PlayerNameShown(p, "- - -");
    display_.CurrentPlayerShown(0);
    for (int p = 1; p <= MaxPlayers; ++p)
        SetzeAnzeige(p, 0);
    display_.MessageShown("Kein Spiel aktiv");
}

// ---- Time limits ------------------------------------------------------------------------------------------

void Game::zeittimerTimer()
{
    const std::uint32_t current = tickCount();
    // Held without a break since the step before (a change of hold accounts the steps first).
    const bool holds = TimeLimitHolds();
    if (holds)
        state.Fristende += current - state.LetzterZeittakt;
    state.LetzterZeittakt = current;
    timeGrid_ = current;
    state.Restzeit = static_cast<std::int32_t>(state.Fristende - current);
    if (state.Restzeit >= 0) {
        const std::int32_t seconds = state.Restzeit / 1000;
        display_.TimeShown(seconds);
        // Sleep to the first step at which a lower second shows or the limit has run out.
        const std::uint32_t steps =
            holds ? 1u : static_cast<std::uint32_t>(state.Restzeit - seconds * 1000) / TimeTick + 1u;
        TimeLimitWake(steps * TimeTick);
        return;
    }
    // Run out: step on the plain beat (a busy phase may still end in this limit).
    TimeLimitWake(TimeTick);
    if (state.Spielphase == PhaseBonusSolve) {
        StoppeBonusEingabe();
        display_.MessageShown(withName("Bedauerlich, %s! Du hast´s nicht geschafft!"_ansi, PlayerName()));
        DeckeAllesAuf();
        StarteUmdrehen();
        state.Spielphase = PhaseBusy;
        display_.SoundPlayed(SoundNotPresent);
        state.RundeGewonnen = false;
        RundenEnde();
        return;
    }
    if (state.Spielphase == PhaseBusy)
        return;
    if (state.Spielphase == PhaseSolve) {
        Flashtimer.setEnabled(false);
        const int cursor = state.Blinkfeld;
        state.Blinkfeld = 0;
        if (cursor >= 1 && cursor <= BoardCells)
            FeldNeuZeichnen(cursor);
    }
    state.Spielphase = PhaseBusy;
    display_.MessageShown("Das dauert aber viel zu lange!");
    display_.SoundPlayed(SoundNotPresent);
    if (!WaitInGame(2000))
        return;
    display_.LetterPanelsShown(LetterPanels::Vowels, false);
    display_.LetterPanelsShown(LetterPanels::Consonants, false);
    NaechsterSpieler();
    KommentiereZug();
}

// ---- Money displays ------------------------------------------------------------------------------------------

void Game::ZaehleGuthabenHoch(int spieler, std::int32_t newValue, std::int32_t oldValue)
{
    if (!settings.SloMo) {
        SetzeAnzeige(spieler, newValue);
        return;
    }
    if (newValue == oldValue)
        return;
    count_.ZaehlerVon = oldValue;
    count_.ZaehlerBis = newValue;
    count_.ZaehlerSchritt = 1;
    count_.ZaehlerAnzeige = spieler;
    state.ZaehlerAktiv = true;
    wertanspringtimer.setEnabled(true);
}

void Game::wertanspringtimerTimer()
{
    if (!state.ZaehlerAktiv) {
        wertanspringtimer.setEnabled(false);
        return;
    }
    const double wert = static_cast<double>(count_.ZaehlerBis - count_.ZaehlerVon) / 100.0 * count_.ZaehlerSchritt + count_.ZaehlerVon;
    SetzeAnzeige(count_.ZaehlerAnzeige, static_cast<std::int32_t>(wert));
    count_.ZaehlerSchritt += 1;
    if (count_.ZaehlerSchritt >= 100) {
        SetzeAnzeige(count_.ZaehlerAnzeige, count_.ZaehlerBis);
        state.ZaehlerAktiv = false;
        wertanspringtimer.setEnabled(false);
    }
}

} // namespace vk
