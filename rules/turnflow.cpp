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
std::string mitName(std::string_view muster, const std::string& name)
{
    std::string text(muster);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

char grossAZ(char k)
{
    return k >= 'a' && k <= 'z' ? static_cast<char>(k - 'a' + 'A') : k;
}

// The six sounds whose own wave file the new game checks, with the names it reports.
struct EigenerKlang {
    bool GameSettings::*genommen;
    int slot;
    const char* name;
};

} // namespace

bool Game::WarteImSpiel(std::uint32_t ms)
{
    const std::uint32_t generation = spielgeneration_;
    waitHandlingMessages(ms);
    return generation == spielgeneration_;
}

void Game::ZeitlimitAn()
{
    // A pause counts only from the moment the limit runs, not from the previous limit's tick.
    state.LetzterZeittakt = tickCount();
    if (zeittimer.enabled()) {
        ZeitlimitPlanen();
        return;
    }
    // The beat starts now; its first step shows the time.
    zeitRaster_ = state.LetzterZeittakt;
    zeittimer.setInterval(ZeitTakt);
    zeittimer.setEnabled(true);
}

void Game::SetzeFrist(std::int32_t sekunden)
{
    state.Fristende = tickCount() + static_cast<std::uint32_t>(sekunden) * 1000u;
    // The new time shows at the next step of the beat, not only when the old second would have ended.
    ZeitlimitPlanen();
}

bool Game::ZeitlimitHaelt() const
{
    // Paused time does not count, nor the time a computer on turn spends with a bubble of its
    // own open: it cannot move then, and its bubbles would eat up a short limit.
    return state.Pausiert || (plan_.SprechblaseOffen && !MenschAmZug());
}

void Game::ZeitlimitNachholen()
{
    if (!zeittimer.enabled())
        return;
    // The steps slept through changed no shown second; held, each moved the end on by its time.
    const std::uint32_t jetzt = tickCount();
    const std::uint32_t schritt = zeitRaster_ + (jetzt - zeitRaster_) / ZeitTakt * ZeitTakt;
    if (static_cast<std::int32_t>(schritt - state.LetzterZeittakt) <= 0)
        return; // no step since the limit was (re)started
    if (ZeitlimitHaelt())
        state.Fristende += schritt - state.LetzterZeittakt;
    state.LetzterZeittakt = schritt;
    state.Restzeit = static_cast<std::int32_t>(state.Fristende - schritt);
    zeitRaster_ = schritt;
}

void Game::ZeitlimitPlanen()
{
    if (!zeittimer.enabled() || zeittimer.inHandler())
        return; // the handler plans its own next step when it is done
    const std::uint32_t seitSchritt = (tickCount() - zeitRaster_) % ZeitTakt;
    ZeitlimitWecken(ZeitTakt - seitSchritt);
}

void Game::ZeitlimitWecken(std::uint32_t ms)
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

void Game::NeuesSpiel()
{
    const std::optional<NewGameAnswer> antwort = FrageNeuesSpiel ? FrageNeuesSpiel() : std::nullopt;
    if (!antwort || antwort->SpielerAnzahl < 1 || antwort->SpielerAnzahl > MaxSpieler) {
        state.LetzteAktion = tickCount();
        return;
    }
    // The game that ran so far is over: a flow of it waiting somewhere must not go on.
    BeendeLaufendenAblauf();
    state.SpielerAnzahl = antwort->SpielerAnzahl;
    for (int p = 1; p <= MaxSpieler; ++p) {
        state.Spieler[p].Name = antwort->Namen[static_cast<std::size_t>(p - 1)];
        state.Spieler[p].IstComputer = p <= antwort->SpielerAnzahl && antwort->Computer[static_cast<std::size_t>(p - 1)];
        state.Spieler[p].GewonneneRunden = 0;
        state.Spieler[p].GeldGewonnenerRunden = 0;
    }
    state.BonusFaellig = false;
    state.BonusrundeLaeuft = false;

    RundeZuruecksetzen();
    for (int p = 1; p <= MaxSpieler; ++p)
        state.Spieler[p].Gesamtgeld = 0;
    if (settings.Sounds)
        MeldeFehlendeKlaenge();
    display_.SoundsLoaded();

    if (!LoadPuzzleFile(antwort->Raetseldatei, puzzles_)) {
        display_.MessageBoxShown({QStringLiteral("Fehler!"),
                                  QStringLiteral("Fehler beim Laden der Rätseldatei!\r\nDie Datei ist entweder ungültig "
                                                 "oder manipuliert!\r\nBitte wählen Sie eine andere Datei aus!"),
                                  MsgIcon::Error});
        SpielAbbrechen();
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
        SpielAbbrechen();
        state.LetzteAktion = tickCount();
        return;
    }
    KommentiereZug();
    state.Rundenzaehler = 1;
    display_.RoundShown("Runde 1");
    for (int p = 1; p <= MaxSpieler; ++p)
        display_.ComputerMarkShown(p, p <= state.SpielerAnzahl && state.Spieler[p].IstComputer);
    state.LetzteAktion = tickCount();
}

void Game::MeldeFehlendeKlaenge()
{
    static const EigenerKlang klaenge[] = {
        {&GameSettings::nimmEroeffnung, soundInfo(SoundEroeffnung).slot, "Eröffnungsklang"},
        {&GameSettings::nimmRad, soundInfo(SoundDrehen).slot, "Rad-Drehen-Klang"},
        {&GameSettings::nimmBankrott, soundInfo(SoundBankrott).slot, "Bankrott"},
        {&GameSettings::nimmVorhanden, soundInfo(SoundVorhanden).slot, "Buchstabe vorhanden"},
        {&GameSettings::nimmNichtVorhanden, soundInfo(SoundNichtvorhanden).slot, "Buchstabe nicht vorhanden"},
        {&GameSettings::nimmGewonnen, soundInfo(SoundGewonnen).slot, "Gewonnen"},
    };
    QStringList fehlend;
    for (const EigenerKlang& klang : klaenge)
        if (settings.*klang.genommen && !QFileInfo(settings.OwnFiles[static_cast<std::size_t>(klang.slot)]).isFile())
            fehlend << QString::fromUtf8(klang.name);
    if (fehlend.isEmpty())
        return;
    display_.MessageBoxShown({QStringLiteral("Hinweis"),
                              QStringLiteral("Folgende Klänge konnten nicht gefunden werden:\r")
                                  + fehlend.join(QStringLiteral(", "))
                                  + QStringLiteral("\r\rDie entsprechenden Ereignisse im Spiel werden stumm verlaufen!"),
                              MsgIcon::Information});
}

// ---- Turns --------------------------------------------------------------------------------------------

void Game::AktionenFreigeben()
{
    const TSpieler& spieler = state.Spieler[state.AktuellerSpieler];
    BieteAktionenAn(true, spieler.Rundengeld >= settings.VokalKosten, true);
    SetzeFrist(settings.TimBedenk);
    state.Spielphase = PhaseAktion;
}

void Game::NaechsterSpieler()
{
    ++zugnummer_;
    state.AktuellerSpieler += 1;
    if (state.AktuellerSpieler > state.SpielerAnzahl)
        state.AktuellerSpieler = 1;
    AktionenFreigeben();
    SetzeFrist(settings.TimBedenk);
    ZeitlimitAn();
    state.LetzteAktion = tickCount();
    state.Spielphase = PhaseAktion;
    ComputerZugwechsel();
}

void Game::ZeigeSpielerNamen()
{
    for (int p = 1; p <= MaxSpieler; ++p)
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
    display_.MessageShown(mitName(texte[n], SpielerName()));
}

const std::string& Game::SpielerName() const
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
    SetzeFrist(settings.TimEingabe);
    state.Spielphase = PhaseVokal;
    BieteAktionenAn(false, false, false);
    display_.LetterPanelsShown(LetterPanels::Vowels, true);
    const std::uint32_t n = random(3);
    display_.MessageShown(mitName(texte[n], SpielerName()));
    const std::uint32_t generation = spielgeneration_;
    processMessages();
    if (generation != spielgeneration_)
        return;
    state.EingabeErlaubt = true;
}

// ---- Input --------------------------------------------------------------------------------------------

void Game::FormKeyPress(char k)
{
    if (state.Pausiert)
        return;
    if (state.SpielLaeuft && state.AktuellerSpieler >= 1 && state.AktuellerSpieler <= MaxSpieler
        && state.Spieler[state.AktuellerSpieler].IstComputer)
        return;
    VerarbeiteTaste(k);
}

void Game::Panel69Click(char buchstabe)
{
    if (state.Pausiert)
        return;
    FormKeyPress(buchstabe);
}

void Game::VerarbeiteTaste(char k)
{
    // Each block sees the phase as the blocks before left it; a character that one block took
    // goes no further.
    if (state.Spielphase == PhaseBonusLoesen && state.EingabeErlaubt) {
        BonusLoesungsTaste(k);
        return;
    }
    if (state.Spielphase == PhaseBonusWahl && state.EingabeErlaubt) {
        if (IstBuchstabe(k))
            BonusBuchstabeWaehlen(k);
        return;
    }
    if (state.Spielphase == PhaseLoesen && state.EingabeErlaubt) {
        if (IstBuchstabe(k))
            LoesungsSchritt(k);
        return;
    }
    if (state.Spielphase == PhaseKonsonant && state.EingabeErlaubt) {
        if (!KonsonantVon(k).empty()) {
            state.EingabeErlaubt = false;
            MarkierePanelRot(OhneAkzent(k));
            MarkiereBuchstabeGehabt(OhneAkzent(k));
            StarteBuchstabenSuche(grossAZ(k));
        }
        return;
    }
    if (state.Spielphase == PhaseVokal && state.EingabeErlaubt) {
        if (!VokalVon(k).empty()) {
            state.EingabeErlaubt = false;
            MarkierePanelRot(OhneAkzent(k));
            MarkiereBuchstabeGehabt(OhneAkzent(k));
            StarteBuchstabenSuche(OhneAkzent(k));
        }
        return;
    }
    if (state.Spielphase == PhaseAktion) {
        switch (k) {
        case 'd':
        case 'D':
            if (aktionen_.spin)
                StarteDrehung();
            break;
        case 'k':
        case 'K':
            if (aktionen_.vowel)
                KaufeVokal();
            break;
        case 'l':
        case 'L':
            if (aktionen_.solve)
                StarteLoesen();
            break;
        case 'p':
        case 'P':
            Pause1Click();
            break;
        case '+':
            SetzeKnopf(spin_.KnopfLinks + 10);
            break;
        case '-':
            SetzeKnopf(spin_.KnopfLinks - 10);
            break;
        default:
            break;
        }
    }
}

// ---- Action buttons -------------------------------------------------------------------------------------

void Game::Hinweis(const std::string& text)
{
    display_.SoundPlayed(SoundError);
    display_.CommentShown(text);
}

bool Game::MenschAmZug() const
{
    return !state.Spieler[state.AktuellerSpieler].IstComputer;
}

Game::Zug Game::LaufenderZug() const
{
    return {spielgeneration_, zugnummer_, state.AktuellerSpieler, state.Rundenzaehler};
}

bool Game::NochAmZug(const Zug& zug) const
{
    // The hint box is modal and lets time run: when its turn has passed meanwhile (or the game
    // ended), a click that was meant for it does nothing for the next player.
    return state.SpielLaeuft && zug.generation == spielgeneration_ && zug.nummer == zugnummer_
        && zug.spieler == state.AktuellerSpieler && zug.runde == state.Rundenzaehler;
}

void Game::DrehenKlick()
{
    if (!state.SpielLaeuft) {
        Hinweis(std::string("Drehen können Sie nur im laufenden Spiel. Zurzeit läuft kein Spiel. Klicken Sie auf \"Neues Spiel\", dann dürfen Sie auch gelegentlich am Rad drehen :-)"_ansi));
        return;
    }
    const Zug zug = LaufenderZug();
    switch (state.Spielphase) {
    case PhaseKonsonant:
        Hinweis(std::string("Sie haben bereits am Rad gedreht. Nun müssen Sie einen Konsonanten eingeben!"_ansi));
        break;
    case PhaseLoesen:
        Hinweis(std::string("Sie wollten doch die Lösung eingeben?!"_ansi));
        break;
    case PhaseVokal:
        Hinweis(std::string("Sie haben sich bereits dafür entschieden, einen Vokal zu kaufen. Also müssen Sie jetzt auch einen eingeben!"_ansi));
        break;
    default:
        break;
    }
    if (NochAmZug(zug) && MenschAmZug() && aktionen_.spin)
        StarteDrehung();
}

void Game::VokalKlick()
{
    if (!state.SpielLaeuft) {
        Hinweis(std::string("Zwei Dinge sollten wir an dieser Stelle klären. Erstens: Vokale kosten richtig viel Geld. Zweitens: Vokale können Sie nur im laufenden Spiel kaufen. Klicken Sie auf \"Neues Spiel\", um ein solches in die Wege zu leiten..."_ansi));
        return;
    }
    const Zug zug = LaufenderZug();
    switch (state.Spielphase) {
    case PhaseVokal:
        Hinweis(std::string("Sie haben sich bereits dafür entschieden, einen Vokal zu kaufen. Also bitte...trauen Sie sich ruhig!"_ansi));
        break;
    case PhaseKonsonant:
        Hinweis(std::string("Sie haben sich bereits zum Drehen entschlossen, deshalb müssen Sie nun einen Konsonanten eingeben!"_ansi));
        break;
    case PhaseLoesen:
        Hinweis(std::string("Sie wollten doch die Lösung eingeben?!"_ansi));
        break;
    case PhaseBonusWahl:
    case PhaseBonusLoesen:
        Hinweis(std::string("Dies ist die Bonusrunde. Hier werden keine Vokale gekauft, okay?"_ansi));
        break;
    default:
        if (state.Spieler[state.AktuellerSpieler].Rundengeld < settings.VokalKosten)
            Hinweis("Ein Vokal kostet " + std::to_string(settings.VokalKosten)
                    + std::string(" Euro. Das können Sie sich zurzeit nicht leisten!"_ansi));
        break;
    }
    if (NochAmZug(zug) && MenschAmZug() && aktionen_.vowel)
        KaufeVokal();
}

void Game::LoesenKlick()
{
    if (!state.SpielLaeuft) {
        Hinweis(std::string("Es ist löblich, dass Sie die Lösung kennen. Es gibt nur einen Haken: zurzeit läuft leider kein Spiel. Klicken Sie auf \"Neues Spiel\", um eines zu starten."_ansi));
        return;
    }
    const Zug zug = LaufenderZug();
    if (state.Spielphase == PhaseVokal)
        Hinweis(std::string("Sie haben sich bereits zum Kauf eines Vokals entschieden!"_ansi));
    else if (state.Spielphase == PhaseKonsonant)
        Hinweis(std::string("Sie haben sich bereits zum Drehen entschieden - also geben Sie nun bitte einen Konsonanten ein!"_ansi));
    if (NochAmZug(zug) && MenschAmZug() && aktionen_.solve)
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
    ZeitlimitNachholen();
    state.Pausiert = true;
    ZeitlimitPlanen();
}

void Game::VKButton3Click()
{
    ZeitlimitNachholen();
    state.Pausiert = false;
    ZeitlimitPlanen();
    display_.PauseShown(false);
}

void Game::PausiereLaufendesSpiel()
{
    if (!state.SpielLaeuft)
        return;
    display_.PauseShown(true);
    ZeitlimitNachholen();
    state.Pausiert = true;
    ZeitlimitPlanen();
}

void Game::SpielAbbrechenKlick()
{
    if (!state.SpielLaeuft)
        return;
    if (display_.MessageBoxShown({QStringLiteral("Frage"), QStringLiteral("Wollen Sie wirklich das laufende Spiel abbrechen?"),
                                  MsgIcon::Question, MsgButtons::YesNo})
        != MsgAnswer::Yes)
        return;
    SpielAbbrechen();
}

void Game::BeendeLaufendenAblauf()
{
    ++spielgeneration_;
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

void Game::SpielAbbrechen()
{
    display_.SoundsReleased();
    state.SpielLaeuft = false;
    BeendeLaufendenAblauf();
    BieteAktionenAn(false, false, false);
    display_.LetterPanelsShown(LetterPanels::Vowels, false);
    display_.LetterPanelsShown(LetterPanels::Consonants, false);
    // The board is left blank: no tile of the puzzle, shown or hidden, and no subject.
    for (int nr = 1; nr <= TafelFelder; ++nr) {
        state.FeldStatus[nr] = FeldLeer;
        TFeld& feld = state.Tafel[nr];
        feld.Buchstabe.clear();
        feld.Aufgedeckt = false;
        feld.Umgedreht = false;
        feld.Umdrehbild = 1;
    }
    // The whole board anew: a cell painted blank on its own would leave the old tile under it.
    ZeichneTafel();
    display_.SubjectShown({});
    for (int p = 1; p <= MaxSpieler; ++p)
        display_.PlayerNameShown(p, "- - -");
    display_.CurrentPlayerShown(0);
    for (int p = 1; p <= MaxSpieler; ++p)
        SetzeAnzeige(p, 0);
    display_.MessageShown("Kein Spiel aktiv");
}

// ---- Time limits ------------------------------------------------------------------------------------------

void Game::zeittimerTimer()
{
    const std::uint32_t jetzt = tickCount();
    // Held without a break since the step before (a change of hold accounts the steps first).
    const bool haelt = ZeitlimitHaelt();
    if (haelt)
        state.Fristende += jetzt - state.LetzterZeittakt;
    state.LetzterZeittakt = jetzt;
    zeitRaster_ = jetzt;
    state.Restzeit = static_cast<std::int32_t>(state.Fristende - jetzt);
    if (state.Restzeit >= 0) {
        const std::int32_t sekunden = state.Restzeit / 1000;
        display_.TimeShown(sekunden);
        // Sleep to the first step at which a lower second shows or the limit has run out.
        const std::uint32_t schritte =
            haelt ? 1u : static_cast<std::uint32_t>(state.Restzeit - sekunden * 1000) / ZeitTakt + 1u;
        ZeitlimitWecken(schritte * ZeitTakt);
        return;
    }
    // Run out: step on the plain beat (a busy phase may still end in this limit).
    ZeitlimitWecken(ZeitTakt);
    if (state.Spielphase == PhaseBonusLoesen) {
        StoppeBonusEingabe();
        display_.MessageShown(mitName("Bedauerlich, %s! Du hast´s nicht geschafft!"_ansi, SpielerName()));
        DeckeAllesAuf();
        StarteUmdrehen();
        state.Spielphase = PhaseBeschaeftigt;
        display_.SoundPlayed(SoundNichtvorhanden);
        state.RundeGewonnen = false;
        RundenEnde();
        return;
    }
    if (state.Spielphase == PhaseBeschaeftigt)
        return;
    if (state.Spielphase == PhaseLoesen) {
        Flashtimer.setEnabled(false);
        const int cursor = state.Blinkfeld;
        state.Blinkfeld = 0;
        if (cursor >= 1 && cursor <= TafelFelder)
            FeldNeuZeichnen(cursor);
    }
    state.Spielphase = PhaseBeschaeftigt;
    display_.MessageShown("Das dauert aber viel zu lange!");
    display_.SoundPlayed(SoundNichtvorhanden);
    if (!WarteImSpiel(2000))
        return;
    display_.LetterPanelsShown(LetterPanels::Vowels, false);
    display_.LetterPanelsShown(LetterPanels::Consonants, false);
    NaechsterSpieler();
    KommentiereZug();
}

// ---- Money displays ------------------------------------------------------------------------------------------

void Game::ZaehleGuthabenHoch(int spieler, std::int32_t neu, std::int32_t alt)
{
    if (!settings.SloMo) {
        SetzeAnzeige(spieler, neu);
        return;
    }
    if (neu == alt)
        return;
    count_.ZaehlerVon = alt;
    count_.ZaehlerBis = neu;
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
