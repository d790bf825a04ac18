// The wheel: the power knob, the spin animation that speeds up and slows down, the field it
// stops on with the multipliers of later rounds, and what that field does to the turn.
#include "rules/wheel.h"

#include "rules/computerstrategy.h"
#include "rules/filltext.h"
#include "rules/moneydisplays.h"
#include "rules/timelimit.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"

#include <algorithm>
#include <cmath>

namespace vk {

using namespace literals;

namespace {

constexpr double Startintervall = 100;

// Round half to even, as the timer interval and the power are rounded.
std::int32_t roundJust(double value)
{
    // std::nearbyint uses the current rounding mode, which is round half to even by default: 2.5
    // gives 2, 3.5 gives 4 and 49.5 gives 50.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

} // namespace

Wheel::Wheel(const GameParts& parts) : parts_(parts)
{
    // Each timer tick runs drehTimerTimer on this wheel. The timer does nothing until
    // StarteDrehung enables it.
    drehTimer.onTimer = [this] { drehTimerTimer(); };
}

void Wheel::SetKnob(std::int32_t left)
{
    // The clamp keeps Drehkraft within 0..100. A left of 602 gives (602 - 492) / 220 * 100 = 50. A
    // left of 497 gives 2.27, which rounds to 2. Anything past 712 counts as 712, which is full
    // power.
    spin_.KnobLeft = std::clamp(left, KnobLeftMin, KnobLeftMax);
    spin_.Drehkraft = roundJust(static_cast<double>(spin_.KnobLeft - KnobLeftMin) / KnobRange * 100.0);
    // The display gets the clamped position, not the one that was asked for.
    parts_.display.KnobMoved(spin_.KnobLeft);
}

void Wheel::StarteDrehung(TurnFlowKey)
{
    // A paused game ignores the request: nothing is changed or shown.
    if (parts_.state.Pausiert)
        return;
    // Spinning only buys a consonant. With none left hidden, the spin is refused with a hint and
    // the phase stays as it was.
    if (parts_.state.SpielLaeuft && noHiddenConsonant(parts_.state)) {
        parts_.display.SoundPlayed(SoundNomoreConsonants);
        parts_.display.MessageBoxShown({QStringLiteral("Hinweis"),
                                  QStringLiteral("Wählen Sie bitte eine andere Aktion - Konsonanten sind alle :-)"),
                                  MsgIcon::Information});
        return;
    }
    // Until the spin ends, no action is offered and the time limit is off, so the player cannot
    // run out of time while the wheel turns. PhaseBusy covers this setup.
    parts_.display.TimeDigitsShown(0);
    parts_.state.Spielphase = PhaseBusy;
    parts_.steps.offerActions(false, false, false);
    parts_.display.MessageShown("Es wird am Wirbelrund gedreht...");
    parts_.timeLimit.Off();

    // Recomputes Drehkraft from the knob as it stands now, and redraws the knob, before the step
    // count uses it.
    SetKnob(spin_.KnobLeft);
    // Drehkraft / 3 is integer division. At power 50 it adds 16, so the spin lasts 31 steps plus
    // the random part; a stronger knob means more steps.
    spin_.Drehschritte = static_cast<std::int32_t>(random(10)) + spin_.Drehkraft / 3 + 15;
    // Drehtakt 1 makes the first tick reset the interval to Startintervall. An interval of 1 lets
    // that first tick come at once.
    spin_.Drehtakt = 1;
    drehTimer.setInterval(1);
    drehTimer.setEnabled(true);
    // The phase becomes PhaseSpin last. Every tick checks it, so any later change of phase stops
    // the animation.
    parts_.state.Spielphase = PhaseSpin;
}

void Wheel::drehTimerTimer()
{
    // Any other phase means the spin was cut short (a new game, an abort), so the timer switches
    // itself off without moving the marker.
    if (parts_.state.Spielphase != PhaseSpin) {
        drehTimer.setEnabled(false);
        return;
    }
    // The marker walks 1..24 and wraps: 24 % 24 + 1 gives 1, and 5 gives 6.
    parts_.state.Markerposition = parts_.state.Markerposition % WheelFields + 1;
    parts_.display.WheelStepped();
    parts_.display.SoundPlayed(SoundSpin);

    if (spin_.Drehtakt == 1)
        spin_.Drehintervall = Startintervall;
    spin_.Drehtakt += 1;
    // Ticks 2 to 9 speed up: 100 becomes 80, 64, 51.2 and so on, down to about 16.8 at tick 9.
    if (spin_.Drehtakt < 10 && spin_.Drehintervall > 10)
        spin_.Drehintervall *= 0.8;
    // Once fewer than 15 ticks remain, each tick gets 1.3 times slower. In a spin of 20 steps this
    // starts at Drehtakt 6 and overlaps the speed-up, so those ticks change by 0.8 * 1.3 = 1.04.
    if (spin_.Drehschritte - 15 < spin_.Drehtakt)
        spin_.Drehintervall *= 1.3;
    // The floor of 1 keeps the rounded interval positive before it goes to the timer.
    if (spin_.Drehintervall < 1)
        spin_.Drehintervall = 1;
    drehTimer.setInterval(static_cast<std::uint32_t>(roundJust(spin_.Drehintervall)));
    // Drehtakt is raised before this test, so a spin of 31 Drehschritte moves the marker 30 times.
    if (spin_.Drehtakt < spin_.Drehschritte)
        return;

    // The spin ends.
    drehTimer.setEnabled(false);
    // The knob jumps to a random spot for the next spin, and SetKnob recomputes Drehkraft from it.
    SetKnob(static_cast<std::int32_t>(random(static_cast<std::uint32_t>(KnobRange))) + KnobLeftMin);
    // The field lies six behind the marker: marker 3 gives field 21, and marker 10 gives field 4.
    // Radwerte is indexed by that field number.
    const int wheelField = fieldAtMarker(parts_.state.Markerposition);
    const std::int32_t wert = parts_.state.Radwerte[wheelField];
    const bool computer = parts_.state.Spieler[parts_.state.AktuellerSpieler].IstComputer;
    const WheelFieldKind kind = wheelFieldKind(wert);
    // The applause plays for every player; only a computer player also says something.
    if (wert == WheelTopValue) {
        parts_.display.SoundPlayed(SoundStrongApplause);
        if (computer)
            parts_.steps.speechBubble("Wow, 5000!\rMal sehen...");
    }
    if (computer && kind == WheelFieldKind::Bankrupt)
        parts_.steps.speechBubble("So ein Mist!\rBankrott...");
    else if (computer && kind == WheelFieldKind::LoseTurn)
        parts_.steps.speechBubble("Was? Ich soll\raussetzen?");
    // Only money fields take the round multiplier, so lose-turn and bankrupt fields keep their
    // values. A 900 field in round 2, with WerteInDerZweitenRunde at 2, is worth 1800.
    parts_.state.Drehwert = wert;
    if (kind == WheelFieldKind::Money && parts_.state.Rundenzaehler == 2)
        parts_.state.Drehwert = wert * parts_.settings.WerteInDerZweitenRunde;
    else if (kind == WheelFieldKind::Money && parts_.state.Rundenzaehler >= 3)
        parts_.state.Drehwert = wert * parts_.settings.WerteInDerDrittenRunde;
    // The phase stays busy until WerteDrehungAus opens consonant input.
    parts_.state.Spielphase = PhaseBusy;
    WerteDrehungAus();
}

void Wheel::WerteDrehungAus()
{
    parts_.display.TimeDigitsShown(2);
    // Without a game (aborted meanwhile) no limit is left running.
    if (!parts_.state.SpielLaeuft)
        return;
    // The time limit resumes here, after the spin, whatever the field turns out to be.
    parts_.timeLimit.On();
    TSpieler& spieler = parts_.state.Spieler[parts_.state.AktuellerSpieler];
    // The kind is judged on Drehwert, which is the value after the round multiplier.
    const WheelFieldKind kind = wheelFieldKind(parts_.state.Drehwert);
    if (kind == WheelFieldKind::LoseTurn) {
        parts_.state.Spielphase = PhaseBusy;
        parts_.display.MessageShown(fillIn("Oooh! Du musst leider einmal aussetzen, %s!", spieler.Name));
        parts_.display.SoundPlayed(SoundLoseTurn);
        // The 1500 wait leaves the message on screen before nextPlayer and then commentMove hand
        // the turn on.
        waitWithoutMessages(1500);
        parts_.steps.nextPlayer();
        parts_.steps.commentMove();
        return;
    }
    if (kind == WheelFieldKind::Bankrupt) {
        parts_.state.Spielphase = PhaseBusy;
        parts_.display.MessageShown(fillIn("Oooh! Leider bankrott, %s!!", spieler.Name));
        parts_.display.SoundPlayed(SoundBankrupt);
        waitWithoutMessages(1500);
        parts_.display.MessageShown(fillIn("Dein Konto wird jetzt gelöscht, %s!"_ansi, spieler.Name));
        parts_.display.SoundPlayed(SoundRegret);
        // The money display reads Rundengeld before it is cleared, so this call must come first.
        // The player loses the round's money and the turn passes.
        parts_.money.ZaehleGuthabenHoch(parts_.state.AktuellerSpieler, 0, spieler.Rundengeld);
        spieler.Rundengeld = 0;
        parts_.steps.nextPlayer();
        parts_.steps.commentMove();
        return;
    }
    // Picks one of four phrasings. Case 4 falls into default, which builds its text by hand.
    switch (random(4) + 1) {
    case 1:
        parts_.display.MessageShown(fillIn("Bitte gib für %d Euro einen Konsonanten ein, %s!"_ansi, spieler.Name, parts_.state.Drehwert));
        break;
    case 2:
        parts_.display.MessageShown(fillIn("Welchen Konsonanten willst Du für %d Euro, %s?"_ansi, spieler.Name, parts_.state.Drehwert));
        break;
    case 3:
        parts_.display.MessageShown(fillIn("Du kannst jetzt für %d Euro einen Konsonanten wählen"_ansi, spieler.Name, parts_.state.Drehwert));
        break;
    default: {
        // "%s kommt auf %d Euro!": the name comes first.
        parts_.display.MessageShown(spieler.Name + " kommt auf " + std::to_string(parts_.state.Drehwert) + " Euro!");
        break;
    }
    }
    // The input deadline starts only now, after the message, taking TimEingabe from the settings.
    parts_.timeLimit.SetDeadline(parts_.settings.TimEingabe);
    parts_.display.LetterPanelsShown(LetterPanels::Consonants, true);
    // processMessages can run a new game or an abort. SameGame notices this, and input then stays
    // closed for the old game.
    const SameGame thisGame(parts_.generation);
    processMessages();
    if (!thisGame.Still())
        return;
    // Only while the same game is still running are the action time stamp, the consonant phase
    // and, last, the permission to type set together.
    parts_.state.LetzteAktion = tickCount();
    parts_.state.Spielphase = PhaseConsonant;
    parts_.state.EingabeErlaubt = true;
}

} // namespace vk
