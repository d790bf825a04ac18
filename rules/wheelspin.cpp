// The wheel: the power knob, the spin animation that speeds up and slows down, the field it
// stops on with the multipliers of later rounds, and what that field does to the turn.
#include "rules/game.h"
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

// A text with %d for the value and %s for the name, each at most once.
std::string withValueAndName(std::string_view pattern, std::int32_t wert, const std::string& name)
{
    std::string text(pattern);
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(wert));
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

// Round half to even, as the timer interval and the power are rounded.
std::int32_t roundJust(double value)
{
    return static_cast<std::int32_t>(std::nearbyint(value));
}

} // namespace

void Game::SetKnob(std::int32_t left)
{
    spin_.KnobLeft = std::clamp(left, KnobLeftMin, KnobLeftMax);
    spin_.Drehkraft = roundJust(static_cast<double>(spin_.KnobLeft - KnobLeftMin) / 220.0 * 100.0);
    display_.KnobMoved(spin_.KnobLeft);
}

void Game::StarteDrehung()
{
    if (state_.Pausiert)
        return;
    if (state_.SpielLaeuft && KeineKonsonantenMehr()) {
        display_.SoundPlayed(SoundNomoreConsonants);
        display_.MessageBoxShown({QStringLiteral("Hinweis"),
                                  QStringLiteral("Wählen Sie bitte eine andere Aktion - Konsonanten sind alle :-)"),
                                  MsgIcon::Information});
        return;
    }
    display_.TimeDigitsShown(0);
    state_.Spielphase = PhaseBusy;
    OfferActions(false, false, false);
    display_.MessageShown("Es wird am Wirbelrund gedreht...");
    zeittimer.setEnabled(false);

    SetKnob(spin_.KnobLeft);
    spin_.Drehschritte = static_cast<std::int32_t>(random(10)) + spin_.Drehkraft / 3 + 15;
    spin_.Drehtakt = 1;
    drehTimer.setInterval(1);
    drehTimer.setEnabled(true);
    state_.Spielphase = PhaseSpin;
}

void Game::drehTimerTimer()
{
    if (state_.Spielphase != PhaseSpin) {
        drehTimer.setEnabled(false);
        return;
    }
    state_.Markerposition = state_.Markerposition % WheelFields + 1;
    display_.WheelStepped();
    display_.SoundPlayed(SoundSpin);

    if (spin_.Drehtakt == 1)
        spin_.Drehintervall = Startintervall;
    spin_.Drehtakt += 1;
    if (spin_.Drehtakt < 10 && spin_.Drehintervall > 10)
        spin_.Drehintervall *= 0.8;
    if (spin_.Drehschritte - 15 < spin_.Drehtakt)
        spin_.Drehintervall *= 1.3;
    if (spin_.Drehintervall < 1)
        spin_.Drehintervall = 1;
    drehTimer.setInterval(static_cast<std::uint32_t>(roundJust(spin_.Drehintervall)));
    if (spin_.Drehtakt < spin_.Drehschritte)
        return;

    // The spin ends.
    drehTimer.setEnabled(false);
    SetKnob(static_cast<std::int32_t>(random(220)) + KnobLeftMin);
    const int wheelField = fieldAtMarker(state_.Markerposition);
    const std::int32_t wert = state_.Radwerte[wheelField];
    const bool computer = state_.Spieler[state_.AktuellerSpieler].IstComputer;
    if (wert == 5000) {
        display_.SoundPlayed(SoundStrongApplause);
        if (computer)
            PlayerSpeechBubble("Wow, 5000!\rMal sehen...");
    }
    if (computer && wert < 0)
        PlayerSpeechBubble("So ein Mist!\rBankrott...");
    else if (computer && wert == 0)
        PlayerSpeechBubble("Was? Ich soll\raussetzen?");
    state_.Drehwert = wert;
    if (wert > 0 && state_.Rundenzaehler == 2)
        state_.Drehwert = wert * settings_.WerteInDerZweitenRunde;
    else if (wert > 0 && state_.Rundenzaehler >= 3)
        state_.Drehwert = wert * settings_.WerteInDerDrittenRunde;
    state_.Spielphase = PhaseBusy;
    WerteDrehungAus();
}

void Game::WerteDrehungAus()
{
    display_.TimeDigitsShown(2);
    // Without a game (aborted meanwhile) no limit is left running.
    if (!state_.SpielLaeuft)
        return;
    TimeLimitOn();
    TSpieler& spieler = state_.Spieler[state_.AktuellerSpieler];
    if (state_.Drehwert == 0) {
        state_.Spielphase = PhaseBusy;
        display_.MessageShown(withValueAndName("Oooh! Du musst leider einmal aussetzen, %s!", 0, spieler.Name));
        display_.SoundPlayed(SoundLoseTurn);
        waitWithoutMessages(1500);
        NaechsterSpieler();
        KommentiereZug();
        return;
    }
    if (state_.Drehwert < 0) {
        state_.Spielphase = PhaseBusy;
        display_.MessageShown(withValueAndName("Oooh! Leider bankrott, %s!!", 0, spieler.Name));
        display_.SoundPlayed(SoundBankrupt);
        waitWithoutMessages(1500);
        display_.MessageShown(withValueAndName("Dein Konto wird jetzt gelöscht, %s!"_ansi, 0, spieler.Name));
        display_.SoundPlayed(SoundRegret);
        ZaehleGuthabenHoch(state_.AktuellerSpieler, 0, spieler.Rundengeld);
        spieler.Rundengeld = 0;
        NaechsterSpieler();
        KommentiereZug();
        return;
    }
    switch (random(4) + 1) {
    case 1:
        display_.MessageShown(withValueAndName("Bitte gib für %d Euro einen Konsonanten ein, %s!"_ansi, state_.Drehwert, spieler.Name));
        break;
    case 2:
        display_.MessageShown(withValueAndName("Welchen Konsonanten willst Du für %d Euro, %s?"_ansi, state_.Drehwert, spieler.Name));
        break;
    case 3:
        display_.MessageShown(withValueAndName("Du kannst jetzt für %d Euro einen Konsonanten wählen"_ansi, state_.Drehwert, spieler.Name));
        break;
    default: {
        // "%s kommt auf %d Euro!": the name comes first.
        display_.MessageShown(spieler.Name + " kommt auf " + std::to_string(state_.Drehwert) + " Euro!");
        break;
    }
    }
    SetDeadline(settings_.TimEingabe);
    display_.LetterPanelsShown(LetterPanels::Consonants, true);
    const std::uint32_t generation = GameGeneration();
    processMessages();
    if (generation != GameGeneration())
        return;
    state_.LetzteAktion = tickCount();
    state_.Spielphase = PhaseConsonant;
    state_.EingabeErlaubt = true;
}

} // namespace vk
