#pragma once
// The running state of a game, as plain data. The game object (game.h) owns one; the rules, the
// window and the dialogs reach it through the game object. Tables are numbered from 1 as the game
// counts (cell 1..60, field 1..24, player 1..4); an index outside a table throws
// std::out_of_range instead of touching memory.
#include "rules/wheelvalues.h"
#include "puzzles/boardtext.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vk {

// A fixed table indexed 1..N.
template <typename T, int N>
class OneBasedArray {
public:
    static constexpr int Count = N;

    T& operator[](int i) { return values_.at(index(i)); }
    const T& operator[](int i) const { return values_.at(index(i)); }
    auto begin() { return values_.begin(); }
    auto end() { return values_.end(); }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }
    void fill(const T& value) { values_.fill(value); }
    bool operator==(const OneBasedArray&) const = default;

private:
    static std::size_t index(int i)
    {
        if (i < 1 || i > N)
            throw std::out_of_range("Index " + std::to_string(i) + " außerhalb 1.." + std::to_string(N));
        return static_cast<std::size_t>(i - 1);
    }
    std::array<T, N> values_{};
};

// ---- Game phase: which input the main window takes ------------------------------------------------
enum : std::uint8_t {
    PhaseConsonant = 0,    // the current player names a consonant for Drehwert
    PhaseVowel = 1,        // the current player names a vowel to buy
    PhaseBusy = 2, // no player input: waits, searches, animations, between rounds, no game
    PhaseAction = 3,       // spin, buy a vowel or solve
    PhaseSolve = 4,        // the player types the hidden letters one by one
    PhaseBonusChoice = 5,  // the bonus player picks five consonants and one vowel
    PhaseBonusSolve = 6,   // the bonus player types the solution into the bonus grid
    PhaseSpin = 7,         // the wheel turns
};

inline constexpr int MaxPlayers = 4;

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

inline constexpr int BoardCells = BoardRows * BoardColumns;

// One cell of the board; where it lies on the screen is the board picture's business.
struct TFeld {
    std::string Buchstabe;   // the character shown; empty for a cell without letter
    bool Aufgedeckt = false; // the letter is shown
    bool Umgedreht = false;  // its flip animation is over
    std::int32_t Umdrehbild = 0; // last flip frame drawn, 9 is the letter at rest
};

// Cell states of the round.
enum : std::uint8_t { FieldShown = 0, FieldHidden = 1, FieldEmpty = 2 };

using TBoard = OneBasedArray<TFeld, BoardCells>; // cell (row r, column c) is (r-1)*15 + c

struct GameState {
    GameState();

    std::uint8_t Spielphase = PhaseBusy;

    // ---- Players and ranking -------------------------------------------------------------------
    OneBasedArray<TSpieler, 5> Spieler; // 1..SpielerAnzahl are used, 5 never
    std::int32_t SpielerAnzahl = 0;
    std::int32_t AktuellerSpieler = 1;
    OneBasedArray<TRangEintrag, 5> Rangliste;

    // ---- Letter board --------------------------------------------------------------------------
    TBoard Tafel;
    std::string RaetselText = std::string(BoardCells, ' '); // upper case; cell i holds RaetselText[i-1]
    OneBasedArray<std::uint8_t, BoardCells> FeldStatus;
    std::array<bool, 256> GerufeneBuchstaben{}; // by upper-case Windows-1252 code
    std::int32_t LoesungsPosition = 0;          // solve cursor cell, 0 = none
    std::int32_t Blinkfeld = 0;                 // cell with the blinking cursor frame, 0 = none
    std::int32_t Blinkphase = 0;
    std::string RaetselKommentar;               // comment of the puzzle on the board
    std::string ImmerSichtbar = std::string(AlwaysVisibleMark);

    // ---- Wheel ---------------------------------------------------------------------------------
    OneBasedArray<std::int32_t, WheelFields> Radwerte; // euro per consonant; 0 lose a turn, -1 bankrupt
    std::int32_t Drehwert = 0;               // last spin after the round multiplier
    std::int32_t Markerposition = 1;         // 1..24, kept from one spin to the next
    bool ZaehlerAktiv = false;               // a money display is counting

    // ---- Flags and counters --------------------------------------------------------------------
    bool SpielLaeuft = false;
    bool Pausiert = false;
    bool EingabeErlaubt = false;
    // Whether the round, when it ends now, has a winner (the player on turn): set again after every
    // letter search, hit or miss, since any call may uncover the last letter; false only when the
    // bonus round runs out of time.
    bool RundeGewonnen = false;
    std::int32_t Rundenzaehler = 0;
    bool BonusFaellig = false;
    bool BonusrundeLaeuft = false;
    std::int32_t BonusKonsonanten = 0;
    std::int32_t BonusVokale = 0;
    std::uint32_t Fristende = 5000;      // tick count at which the running time limit expires
    std::int32_t Restzeit = 5000;        // milliseconds left until Fristende
    std::uint32_t LetzteAktion = 0;      // tick count of the last step of play
    std::uint32_t LetzterZeittakt = 0;   // tick count of the previous time-limit tick
    bool HoheFarbtiefe = true;           // more than 8 bits per pixel: textures are shown
    std::string Versionstext = "2.22";

    bool IsAlwaysVisible(char c) const { return ImmerSichtbar.find(c) != std::string::npos; }
};

} // namespace vk
