#pragma once
// The running state of the game: one set of process-wide values that the main window, the round
// logic, the game's dialogs and the puzzle editor read and write directly. Everything lives on the
// user-interface thread. Tables are numbered from 1 as the game counts (cell 1..60, field 1..24,
// player 1..4); an index outside a table throws std::out_of_range instead of touching memory.
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vk {

class TXML;
class tObjektContainer;
class TVKSiebenSeg2;

// A fixed table indexed 1..N.
template <typename T, int N>
class Reihe {
public:
    static constexpr int Anzahl = N;

    T& operator[](int i) { return werte_.at(index(i)); }
    const T& operator[](int i) const { return werte_.at(index(i)); }
    auto begin() { return werte_.begin(); }
    auto end() { return werte_.end(); }
    auto begin() const { return werte_.begin(); }
    auto end() const { return werte_.end(); }
    void fill(const T& wert) { werte_.fill(wert); }

private:
    static std::size_t index(int i)
    {
        if (i < 1 || i > N)
            throw std::out_of_range("Index " + std::to_string(i) + " außerhalb 1.." + std::to_string(N));
        return static_cast<std::size_t>(i - 1);
    }
    std::array<T, N> werte_{};
};

// ---- Game phase -------------------------------------------------------------------------------
// Which input the main window takes.
enum : std::uint8_t {
    PhaseKonsonant = 0,    // the current player names a consonant for Drehwert
    PhaseVokal = 1,        // the current player names a vowel to buy
    PhaseBeschaeftigt = 2, // no player input: waits, searches, animations, between rounds, no game
    PhaseAktion = 3,       // spin, buy a vowel or solve
    PhaseLoesen = 4,       // the player types the hidden letters one by one
    PhaseBonusWahl = 5,    // the bonus player picks five consonants and one vowel
    PhaseBonusLoesen = 6,  // the bonus player types the solution into the bonus grid
    PhaseDrehen = 7,       // the wheel turns
};

extern std::uint8_t Spielphase;
extern std::uint8_t Suchart; // running letter search: 0 consonant, 1 vowel

// ---- Players and ranking ------------------------------------------------------------------------
inline constexpr int MaxSpieler = 4;

struct TSpieler {
    std::string Name;                      // as entered in the new-game dialog
    std::int32_t Rundengeld = 0;           // money of the running round
    std::int32_t Gesamtgeld = 0;           // every round's money, added at each round end
    std::int32_t GewonneneRunden = 0;
    std::int32_t GeldGewonnenerRunden = 0; // money gained in the rounds this player won
    bool IstComputer = false;
};

struct TRangEintrag {
    std::string Name;
    std::int32_t Gesamtgeld = 0;
    std::int32_t GewonneneRunden = 0;
    std::int32_t GeldGewonnenerRunden = 0;
};

extern Reihe<TSpieler, 5> Spieler; // 1..SpielerAnzahl are used, 5 never
extern std::int32_t SpielerAnzahl;
extern std::int32_t AktuellerSpieler;
extern Reihe<TRangEintrag, 5> Rangliste;

// ---- Letter board -----------------------------------------------------------------------------
inline constexpr int TafelZeilen = 4;
inline constexpr int TafelSpalten = 15;
inline constexpr int TafelFelder = TafelZeilen * TafelSpalten;

struct TFeld {
    std::int32_t X = 0;      // rectangle of the cell in the board picture
    std::int32_t Y = 0;
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;
    std::string Buchstabe;   // the character shown; empty for a cell without letter
    bool Aufgedeckt = false; // the letter is shown
    bool Umgedreht = false;  // its flip animation is over
    std::int32_t Umdrehbild = 0; // last flip frame drawn, 9 is the letter at rest
};

// Cell states of the round.
enum : std::uint8_t { FeldGezeigt = 0, FeldVerdeckt = 1, FeldLeer = 2 };

extern Reihe<TFeld, TafelFelder> Tafel; // cell (row r, column c) is (r-1)*15 + c
extern std::string RaetselText;         // 60 characters, upper case; cell i holds RaetselText[i-1]
extern Reihe<std::uint8_t, TafelFelder> FeldStatus;
extern std::array<bool, 256> GerufeneBuchstaben; // by upper-case Windows-1252 code
extern std::int32_t LoesungsPosition;            // solve cursor cell, 0 = none
extern std::int32_t Blinkfeld;                   // cell with the blinking cursor frame, 0 = none
extern std::int32_t Blinkphase;
extern std::string RaetselKommentar;             // comment of the puzzle on the board

// The characters that are never hidden (Windows-1252): signs, accents, digits and the apostrophe.
inline constexpr std::string_view ImmerSichtbarZeichen =
    "[]\\=-!?\",;.@:*&%$\xA7()/+\xB4`0123456789'";
extern std::string ImmerSichtbar;
bool IstImmerSichtbar(char c);

// ---- Wheel ------------------------------------------------------------------------------------
inline constexpr int RadFelder = 24;
inline constexpr std::int32_t RadAussetzen = 0;
inline constexpr std::int32_t RadBankrott = -1;

struct TPunkt {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPunkt&) const = default;
};

extern Reihe<std::int32_t, RadFelder> Radwerte; // euro per consonant; 0 lose a turn, -1 bankrupt
extern Reihe<TPunkt, RadFelder> RadPunkte;      // marker positions on the wheel picture
extern std::int32_t Drehwert;                   // last spin after the round multiplier
extern std::int32_t Markerposition;             // 1..24, kept from one spin to the next
extern bool ZaehlerAktiv;                       // a money display is counting

// ---- Flags and counters -------------------------------------------------------------------------
extern bool SpielLaeuft;
extern bool Pausiert;
extern bool EingabeErlaubt;
extern bool RundeGewonnen;
extern std::int32_t Rundenzaehler;
extern bool BonusFaellig;
extern bool BonusrundeLaeuft;
extern std::int32_t BonusKonsonanten;
extern std::int32_t BonusVokale;
extern std::uint32_t Fristende;      // tick count at which the running time limit expires
extern std::int32_t Restzeit;        // milliseconds left until Fristende
extern std::uint32_t LetzteAktion;   // tick count of the last step of play
extern std::uint32_t LetzterZeittakt; // tick count of the previous time-limit tick
extern bool HoheFarbtiefe;           // more than 8 bits per pixel: textures are shown
extern QString KommandozeilenDatei;  // puzzle file named on the command line, for the editor
extern std::string Versionstext;

// The four money displays of the player panels, filled when the main window is made.
extern Reihe<TVKSiebenSeg2*, MaxSpieler> Geldanzeigen;

// ---- Settings in memory -------------------------------------------------------------------------
// Their stored forms, defaults and the moments they are read are in wbeinstellungen.h.
extern bool Sounds;
extern bool SloMo;
extern bool markGehabte;
extern bool unscharf;
extern bool schatten;
extern bool zeigeKommentare;
extern bool zeigeGerenderte;
extern bool abdecken;     // the screen cover is shown
extern bool nimmKlangset; // sounds from the sound-set file ...
extern bool nimmEigene;   // ... or from the user's own wave files; exactly one is on
// Per sound: the user's own wave file is used.
extern bool nimmEroeffnung;
extern bool nimmRad;
extern bool nimmBankrott;
extern bool nimmBedauer;
extern bool nimmError;
extern bool nimmApplausLight;
extern bool nimmVorhanden;
extern bool nimmNichtVorhanden;
extern bool nimmGewonnen;
extern bool nimmStarkerApplaus;
extern bool nimmAussetzen;
extern bool nimmNomoreKonsonanten;
extern QString Klangsetname; // path of the sound-set file
extern QString zeisatz;      // board font
extern std::int32_t TimBedenk; // seconds
extern std::int32_t TimEingabe;
extern std::int32_t TimLoesen;
extern std::int32_t TimBonusLoesen;
extern std::int32_t VokalKosten; // euro
extern std::int32_t RundenBonus;
extern std::int32_t BonusBonus;
extern std::int32_t WerteInDerZweitenRunde; // wheel multipliers
extern std::int32_t WerteInDerDrittenRunde;
extern std::int32_t RegelnBonus;  // 1 "Geld", 2 "Runden", 3 "GeldRunden"
extern std::uint32_t PassRat;     // editor password hash, 0 = none
extern std::int32_t SensitivityRegler;
extern std::int32_t ZeichenGroesse; // board font size 1..100
extern std::int32_t higrufarbe1;    // screen-cover colours, red in the lowest byte
extern std::int32_t higrufarbe2;

// ---- Shared objects -----------------------------------------------------------------------------
extern std::unique_ptr<TXML> Klangsetbaum;             // tree of the loaded sound-set file
extern std::unique_ptr<tObjektContainer> Animationen;  // letter tiles and flip frames

// Every value above back to the value it has before the main window is made.
void SpielstandGrundwerte();

} // namespace vk
