/*
 * Defines each process-wide value declared in spielstand.h, together with SpielstandGrundwerte,
 * which gives every value its start value. It runs once before main() and can be called again to
 * put everything back. The 24 wheel fields are copied from RadwerteStart, and the shared sound-set
 * tree and letter tiles are released there too.
 */
#include "game/spielstand.h"

#include "components/objektcontainer.h"
#include "components/xml.h"

namespace vk {

std::uint8_t Spielphase;
std::uint8_t Suchart;
Reihe<TSpieler, 5> Spieler;
std::int32_t SpielerAnzahl;
std::int32_t AktuellerSpieler;
Reihe<TRangEintrag, 5> Rangliste;

Reihe<TFeld, TafelFelder> Tafel;
std::string RaetselText;
Reihe<std::uint8_t, TafelFelder> FeldStatus;
// This is a plain std::array indexed from 0 by the character's unsigned code, so each of the 256
// byte values has its own slot, unlike the 1-based Reihe tables.
std::array<bool, 256> GerufeneBuchstaben;
std::int32_t LoesungsPosition;
std::int32_t Blinkfeld;
std::int32_t Blinkphase;
std::string RaetselKommentar;
std::string ImmerSichtbar;

Reihe<std::int32_t, RadFelder> Radwerte;
Reihe<TPunkt, RadFelder> RadPunkte;
std::int32_t Drehwert;
std::int32_t Markerposition;
bool ZaehlerAktiv;

bool SpielLaeuft;
bool Pausiert;
bool EingabeErlaubt;
bool RundeGewonnen;
std::int32_t Rundenzaehler;
bool BonusFaellig;
bool BonusrundeLaeuft;
std::int32_t BonusKonsonanten;
std::int32_t BonusVokale;
std::uint32_t Fristende;
std::int32_t Restzeit;
std::uint32_t LetzteAktion;
std::uint32_t LetzterZeittakt;
bool HoheFarbtiefe;
QString KommandozeilenDatei;
std::string Versionstext;
Reihe<TVKSiebenSeg2*, MaxSpieler> Geldanzeigen;

bool Sounds;
bool SloMo;
bool markGehabte;
bool unscharf;
bool schatten;
bool zeigeKommentare;
bool zeigeGerenderte;
bool abdecken;
bool nimmKlangset;
bool nimmEigene;
bool nimmEroeffnung;
bool nimmRad;
bool nimmBankrott;
bool nimmBedauer;
bool nimmError;
bool nimmApplausLight;
bool nimmVorhanden;
bool nimmNichtVorhanden;
bool nimmGewonnen;
bool nimmStarkerApplaus;
bool nimmAussetzen;
bool nimmNomoreKonsonanten;
QString Klangsetname;
QString zeisatz;
std::int32_t TimBedenk;
std::int32_t TimEingabe;
std::int32_t TimLoesen;
std::int32_t TimBonusLoesen;
std::int32_t VokalKosten;
std::int32_t RundenBonus;
std::int32_t BonusBonus;
std::int32_t WerteInDerZweitenRunde;
std::int32_t WerteInDerDrittenRunde;
std::int32_t RegelnBonus;
std::uint32_t PassRat;
std::int32_t SensitivityRegler;
std::int32_t ZeichenGroesse;
std::int32_t higrufarbe1;
std::int32_t higrufarbe2;

// These definitions must stay above grundwerteGesetzt below, because within one file globals are
// constructed in order. Moved below it, SpielstandGrundwerte would write to strings and pointers
// that are not yet constructed.
std::unique_ptr<TXML> Klangsetbaum;
std::unique_ptr<tObjektContainer> Animationen;

namespace {

// The fields of the wheel, clockwise from field 1.
constexpr std::array<std::int32_t, RadFelder> RadwerteStart = {
    300, 0, 900, 450, 250, 5000, 200, 300, 850, 200, 600, 150,
    -1, 2500, 100, 600, 450, 1000, 750, 500, 350, 100, 250, 150};

// Runs once before main() so that the values hold their start values from the beginning.
const bool grundwerteGesetzt = (SpielstandGrundwerte(), true);

} // namespace

// Looks the character up in the editable copy, not in ImmerSichtbarZeichen: '7' gives true and 'A'
// gives false.
bool IstImmerSichtbar(char c)
{
    return ImmerSichtbar.find(c) != std::string::npos;
}

void SpielstandGrundwerte()
{
    Spielphase = PhaseBeschaeftigt;
    Suchart = 0;
    Spieler.fill(TSpieler{});
    SpielerAnzahl = 0;
    // Starts at 1 rather than 0, because Spieler[0] would throw std::out_of_range.
    AktuellerSpieler = 1;
    Rangliste.fill(TRangEintrag{});

    Tafel.fill(TFeld{});
    // Sixty spaces, so every cell reads a valid character, which means empty, before any puzzle is
    // laid out.
    RaetselText = std::string(TafelFelder, ' ');
    FeldStatus.fill(FeldLeer);
    GerufeneBuchstaben.fill(false);
    LoesungsPosition = 0;
    Blinkfeld = 0;
    Blinkphase = 0;
    RaetselKommentar.clear();
    ImmerSichtbar = std::string(ImmerSichtbarZeichen);

    // Field i takes RadwerteStart[i-1] from the 0-based table. For example, field 2 gets 0 (lose a
    // turn) and field 13 gets -1 (bankrupt).
    for (int i = 1; i <= RadFelder; ++i)
        Radwerte[i] = RadwerteStart[static_cast<std::size_t>(i - 1)];
    RadPunkte.fill(TPunkt{});
    Drehwert = 0;
    Markerposition = 1;
    ZaehlerAktiv = false;

    SpielLaeuft = false;
    Pausiert = false;
    EingabeErlaubt = false;
    RundeGewonnen = false;
    Rundenzaehler = 0;
    BonusFaellig = false;
    BonusrundeLaeuft = false;
    BonusKonsonanten = 0;
    BonusVokale = 0;
    Fristende = 5000;
    Restzeit = 5000;
    LetzteAktion = 0;
    LetzterZeittakt = 0;
    HoheFarbtiefe = true;
    KommandozeilenDatei.clear();
    Versionstext = "2.22";
    // These stay null until the main window fills them with its four money displays.
    Geldanzeigen.fill(nullptr);

    Sounds = true;
    SloMo = true;
    markGehabte = true;
    unscharf = true;
    schatten = true;
    zeigeKommentare = true;
    zeigeGerenderte = true;
    abdecken = false;
    // The sound-set file is on and the user's own files are off, keeping the rule that exactly one
    // of the two is on. Each per-sound own-file flag starts off.
    nimmKlangset = true;
    nimmEigene = false;
    for (bool* eigene : {&nimmEroeffnung, &nimmRad, &nimmBankrott, &nimmBedauer, &nimmError,
                         &nimmApplausLight, &nimmVorhanden, &nimmNichtVorhanden, &nimmGewonnen,
                         &nimmStarkerApplaus, &nimmAussetzen, &nimmNomoreKonsonanten})
        *eigene = false;
    Klangsetname.clear();
    zeisatz = QStringLiteral("Arial");
    TimBedenk = 10;
    TimEingabe = 10;
    TimLoesen = 10;
    TimBonusLoesen = 60;
    VokalKosten = 300;
    RundenBonus = 300;
    BonusBonus = 10000;
    WerteInDerZweitenRunde = 1;
    WerteInDerDrittenRunde = 1;
    RegelnBonus = 1;
    PassRat = 0;
    SensitivityRegler = 20;
    ZeichenGroesse = 14;
    higrufarbe1 = 255;
    higrufarbe2 = 65535;

    // Releases any loaded sound-set tree and letter tiles, leaving both pointers empty.
    Klangsetbaum.reset();
    Animationen.reset();
}

} // namespace vk
