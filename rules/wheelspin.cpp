// The wheel: the power knob, the spin animation that speeds up and slows down, the field it
// stops on with the multipliers of later rounds, and what that field does to the turn.
#include "rules/wheelspin.h"

#include "rules/computerplayer.h"
#include "rules/computerstrategy.h"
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

// The interval every spin starts from. Ticks 2 to 9 then multiply it by 0.8 while it exceeds 10.
constexpr double Startintervall = 100;

// A text with %d for the value and %s for the name, each at most once.
std::string withValueAndName(std::string_view pattern, std::int32_t wert, const std::string& name)
{
    std::string text(pattern);
    // Only the first %d and the first %s are replaced, and %d comes first. A name that itself
    // holds %d is inserted after that step, so it stays as typed. A pattern with neither
    // placeholder comes back unchanged.
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(wert));
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

// Round half to even, as the timer interval and the power are rounded.
std::int32_t roundJust(double value)
{
    // std::nearbyint in the default rounding mode rounds half to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

} // namespace

Wheel::Wheel(const GameParts& parts, ComputerPlayers& computers) : parts_(parts), computers_(computers)
{
    // Each tick of the timer runs drehTimerTimer on this wheel. The timer stays off until
    // StarteDrehung enables it.
    drehTimer.onTimer = [this] { drehTimerTimer(); };
}

void Wheel::SetKnob(std::int32_t left)
{
    // Clamped first, so Drehkraft stays within 0..100. KnobLeftMin + 110 gives 110 / 220 * 100 =
    // 50, and KnobLeftMin + 5 gives 2.27, which rounds to 2.
    spin_.KnobLeft = std::clamp(left, KnobLeftMin, KnobLeftMax);
    spin_.Drehkraft = roundJust(static_cast<double>(spin_.KnobLeft - KnobLeftMin) / 220.0 * 100.0);
    // The display gets the clamped position.
    parts_.display.KnobMoved(spin_.KnobLeft);
}

void Wheel::StarteDrehung(TurnFlowKey)
{
    // While paused, the request is ignored: nothing changes and nothing is shown.
    if (parts_.state.Pausiert)
        return;
    // A spin only buys a consonant. When no consonant is left hidden, a hint box refuses the spin
    // and the phase is left alone.
    if (parts_.state.SpielLaeuft && noHiddenConsonant(parts_.state)) {
        parts_.display.SoundPlayed(SoundNomoreConsonants);
        parts_.display.MessageBoxShown({QStringLiteral("Hinweis"),
                                  QStringLiteral("Wählen Sie bitte eine andere Aktion - Konsonanten sind alle :-)"),
                                  MsgIcon::Information});
        return;
    }
    // No action is offered and no time limit runs while the wheel turns. PhaseBusy holds during
    // this setup.
    parts_.display.TimeDigitsShown(0);
    parts_.state.Spielphase = PhaseBusy;
    parts_.steps.offerActions(false, false, false);
    parts_.display.MessageShown("Es wird am Wirbelrund gedreht...");
    parts_.timeLimit.Off();

    // Drehkraft is recomputed from the knob's current place before it sets the step count.
    SetKnob(spin_.KnobLeft);
    // Integer division: power 100 adds 33, so the spin lasts 48 steps plus the random part.
    spin_.Drehschritte = static_cast<std::int32_t>(random(10)) + spin_.Drehkraft / 3 + 15;
    // Drehtakt 1 makes the first tick load Startintervall. The interval of 1 fires that tick at
    // once.
    spin_.Drehtakt = 1;
    drehTimer.setInterval(1);
    drehTimer.setEnabled(true);
    // Set last: every tick checks for PhaseSpin, and any other phase stops the timer.
    parts_.state.Spielphase = PhaseSpin;
}

void Wheel::drehTimerTimer()
{
    // A changed phase means a new game or an abort cut the spin short. The timer turns itself off
    // and the marker stays put.
    if (parts_.state.Spielphase != PhaseSpin) {
        drehTimer.setEnabled(false);
        return;
    }
    // Positions run 1..24 and wrap, so 24 is followed by 1.
    parts_.state.Markerposition = parts_.state.Markerposition % WheelFields + 1;
    parts_.display.WheelStepped();
    parts_.display.SoundPlayed(SoundSpin);

    if (spin_.Drehtakt == 1)
        spin_.Drehintervall = Startintervall;
    spin_.Drehtakt += 1;
    // On ticks 2 to 9 the wheel accelerates: 100, 80, 64, 51.2 and onwards, reaching about 16.8.
    if (spin_.Drehtakt < 10 && spin_.Drehintervall > 10)
        spin_.Drehintervall *= 0.8;
    // The last 15 ticks slow down by 1.3 each. With Drehschritte 20 this begins at Drehtakt 6,
    // where the speed-up still applies, so those ticks change by 1.04.
    if (spin_.Drehschritte - 15 < spin_.Drehtakt)
        spin_.Drehintervall *= 1.3;
    // Keeps the interval at least 1 before rounding.
    if (spin_.Drehintervall < 1)
        spin_.Drehintervall = 1;
    drehTimer.setInterval(static_cast<std::uint32_t>(roundJust(spin_.Drehintervall)));
    // Because Drehtakt is raised before this test, the marker moves Drehschritte - 1 times.
    if (spin_.Drehtakt < spin_.Drehschritte)
        return;

    // The spin ends.
    drehTimer.setEnabled(false);
    // The knob moves to a random place, which sets the power of the next spin.
    SetKnob(static_cast<std::int32_t>(random(220)) + KnobLeftMin);
    // The field lies six behind the marker, so marker 2 gives field 20.
    const int wheelField = fieldAtMarker(parts_.state.Markerposition);
    const std::int32_t wert = parts_.state.Radwerte[wheelField];
    const bool computer = parts_.state.Spieler[parts_.state.AktuellerSpieler].IstComputer;
    // A 5000 field gets applause for any player, and a speech bubble only for a computer player.
    if (wert == 5000) {
        parts_.display.SoundPlayed(SoundStrongApplause);
        if (computer)
            computers_.PlayerSpeechBubble("Wow, 5000!\rMal sehen...");
    }
    // Negative values mean bankrupt and 0 means a lost turn. The bubbles come only from a computer
    // player, through computers_.
    if (computer && wert < 0)
        computers_.PlayerSpeechBubble("So ein Mist!\rBankrott...");
    else if (computer && wert == 0)
        computers_.PlayerSpeechBubble("Was? Ich soll\raussetzen?");
    parts_.state.Drehwert = wert;
    // The round multiplier applies only to positive values, so 0 and negative values keep their
    // meaning. Round 3 and every later round use WerteInDerDrittenRunde.
    if (wert > 0 && parts_.state.Rundenzaehler == 2)
        parts_.state.Drehwert = wert * parts_.settings.WerteInDerZweitenRunde;
    else if (wert > 0 && parts_.state.Rundenzaehler >= 3)
        parts_.state.Drehwert = wert * parts_.settings.WerteInDerDrittenRunde;
    // Busy until WerteDrehungAus opens consonant input.
    parts_.state.Spielphase = PhaseBusy;
    WerteDrehungAus();
}

void Wheel::WerteDrehungAus()
{
    parts_.display.TimeDigitsShown(2);
    // Without a game (aborted meanwhile) no limit is left running.
    if (!parts_.state.SpielLaeuft)
        return;
    // The time limit comes back after the spin, for every outcome.
    parts_.timeLimit.On();
    TSpieler& spieler = parts_.state.Spieler[parts_.state.AktuellerSpieler];
    // A lost turn. The 0 passed to withValueAndName goes unused, as these texts have only %s.
    if (parts_.state.Drehwert == 0) {
        parts_.state.Spielphase = PhaseBusy;
        parts_.display.MessageShown(withValueAndName("Oooh! Du musst leider einmal aussetzen, %s!", 0, spieler.Name));
        parts_.display.SoundPlayed(SoundLoseTurn);
        // The wait keeps the message visible before the turn passes to the next player.
        waitWithoutMessages(1500);
        parts_.steps.nextPlayer();
        parts_.steps.commentMove();
        return;
    }
    if (parts_.state.Drehwert < 0) {
        parts_.state.Spielphase = PhaseBusy;
        parts_.display.MessageShown(withValueAndName("Oooh! Leider bankrott, %s!!", 0, spieler.Name));
        parts_.display.SoundPlayed(SoundBankrupt);
        waitWithoutMessages(1500);
        parts_.display.MessageShown(withValueAndName("Dein Konto wird jetzt gelöscht, %s!"_ansi, 0, spieler.Name));
        parts_.display.SoundPlayed(SoundRegret);
        // This must run before Rundengeld is cleared, since it is handed the round's money.
        parts_.money.ZaehleGuthabenHoch(parts_.state.AktuellerSpieler, 0, spieler.Rundengeld);
        spieler.Rundengeld = 0;
        parts_.steps.nextPlayer();
        parts_.steps.commentMove();
        return;
    }
    // One of four phrasings. Case 4 ends in default, which builds its text directly.
    switch (random(4) + 1) {
    case 1:
        // With Drehwert 450, the text reads "Bitte gib für 450 Euro einen Konsonanten ein, "
        // followed by the player's name.
        parts_.display.MessageShown(withValueAndName("Bitte gib für %d Euro einen Konsonanten ein, %s!"_ansi, parts_.state.Drehwert, spieler.Name));
        break;
    case 2:
        parts_.display.MessageShown(withValueAndName("Welchen Konsonanten willst Du für %d Euro, %s?"_ansi, parts_.state.Drehwert, spieler.Name));
        break;
    case 3:
        // This pattern has no %s, so the player's name is not shown.
        parts_.display.MessageShown(withValueAndName("Du kannst jetzt für %d Euro einen Konsonanten wählen"_ansi, parts_.state.Drehwert, spieler.Name));
        break;
    default: {
        // "%s kommt auf %d Euro!": the name comes first.
        parts_.display.MessageShown(spieler.Name + " kommt auf " + std::to_string(parts_.state.Drehwert) + " Euro!");
        break;
    }
    }
    // The input deadline, TimEingabe from the settings, starts after the message.
    parts_.timeLimit.SetDeadline(parts_.settings.TimEingabe);
    parts_.display.LetterPanelsShown(LetterPanels::Consonants, true);
    // processMessages may start a new game or abort this one, which changes generation. The
    // snapshot then makes this call return without opening input.
    const std::uint32_t generation = parts_.generation;
    processMessages();
    if (generation != parts_.generation)
        return;
    // Reached only in the same game: time stamp, consonant phase, then the permission to type.
    parts_.state.LetzteAktion = tickCount();
    parts_.state.Spielphase = PhaseConsonant;
    parts_.state.EingabeErlaubt = true;
}

} // namespace vk
