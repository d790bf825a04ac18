/*
 * Tests how the game settings are read from and written to the current-user registry key, and the
 * start-up hints. Reading happens in two steps, first at creation and then at the first show, and
 * the second step also fills the sound object's own wave file names. SchreibeAlleEinstellungen
 * stores every value as a string: yes/no values as "Ja"/"Nein", and empty or unknown texts fall
 * back to each setting's default. The hints appear as Yes/No message boxes chosen from the display
 * facts, and answering "No" stores a setting that keeps that hint away.
 */
#include "game/wbeinstellungen.h"

#include "game/settings.h"
#include "game/spielstand.h"
#include "game/starthinweise.h"
#include "game/unitsounds.h"
#include "mainwindow_fixtures.h"
#include "platform/display.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vk;

namespace {

// Builds on the fresh game state, and also resets the display facts after each test so that the
// hint tests leave nothing behind.
class Einstellungen : public vk::testing::FrischerSpielstand {
protected:
    void TearDown() override
    {
        resetDisplayFacts();
        FrischerSpielstand::TearDown();
    }
    // Reads in the same order the window uses, creation first and then the first show.
    void liesAlle()
    {
        LiesEinstellungenBeimErstellen();
        LiesEinstellungenBeimErstenZeigen(sound);
    }
    // Receives the own wave file names during the first-show read.
    TSoundClass sound;
};

// Every global first gets a value that is not its default. Only a read that really sets each value
// can then produce the expected defaults.
TEST_F(Einstellungen, AnEmptyStoreGivesEveryDefaultAndClosingWritesEverySetting)
{
    // Values other than the defaults, so that reading must set each one.
    Sounds = SloMo = markGehabte = unscharf = schatten = zeigeKommentare = zeigeGerenderte = false;
    nimmKlangset = false;
    nimmEigene = abdecken = nimmRad = nimmError = true;
    TimBedenk = TimEingabe = TimLoesen = TimBonusLoesen = VokalKosten = RundenBonus = BonusBonus = 3;
    WerteInDerZweitenRunde = WerteInDerDrittenRunde = RegelnBonus = SensitivityRegler = ZeichenGroesse = 3;
    higrufarbe1 = higrufarbe2 = 3;
    PassRat = 3;
    zeisatz = "Courier";
    liesAlle();
    // With an empty store, writing straight after reading stores exactly the defaults.
    SchreibeAlleEinstellungen(sound);

    // RegelnBonus is stored as the word "Geld", not as a number. The sound set default is the
    // program folder path converted to ANSI.
    const std::vector<std::pair<std::string, std::string>> erwartet = {
        {"RegelnBonus", "Geld"}, {"SensitivityRegler", "20"}, {"RundenBonus", "300"}, {"BonusBonus", "10000"},
        {"VokalKosten", "300"}, {"WerteInDerZweitenRunde", "1"}, {"WerteInDerDrittenRunde", "1"},
        {"nimmKlangset", "Ja"}, {"nimmEigene", "Nein"},
        {"Klangsetname", toAnsi(programmordner() + "/Standard-Klangset.ks")}, {"abdecken", "Nein"},
        {"higrufarbe1", "255"}, {"higrufarbe2", "65535"}, {"klEroeffnung", ""}, {"klApplausLight", ""},
        {"klBedauer", ""}, {"klError", ""}, {"klRad", ""}, {"klStarkerApplaus", ""}, {"klAussetzen", ""},
        {"klNomoreKonsonanten", ""}, {"klBankrott", ""}, {"klVorhanden", ""}, {"klNichtVorhanden", ""},
        {"klGewonnen", ""}, {"zeigeKommentare", "Ja"}, {"nimmEroeffnung", "Nein"}, {"nimmRad", "Nein"},
        {"nimmBankrott", "Nein"}, {"nimmBedauer", "Nein"}, {"nimmError", "Nein"}, {"nimmApplausLight", "Nein"},
        {"zeigeGerenderte", "Ja"}, {"nimmVorhanden", "Nein"}, {"nimmNichtVorhanden", "Nein"},
        {"nimmGewonnen", "Nein"}, {"nimmStarkerApplaus", "Nein"}, {"nimmAussetzen", "Nein"},
        {"nimmNomoreKonsonanten", "Nein"}, {"Sounds", "Ja"}, {"unscharf", "Ja"}, {"schatten", "Ja"},
        {"SloMo", "Ja"}, {"markGehabte", "Ja"}, {"TimBedenk", "10"}, {"TimEingabe", "10"}, {"TimLoesen", "10"},
        {"TimBonusLoesen", "60"}, {"zeisatz", "Arial"}, {"ZeichenGroesse", "14"}};
    // Each setting must exist, must be of string type and must hold exactly the expected text.
    for (const auto& [name, text] : erwartet) {
        const auto wert = readRegistryValue(RegistryHive::CurrentUser, SettingsKey, name);
        ASSERT_TRUE(wert) << name;
        EXPECT_EQ(wert->type, RegistryType::String) << name;
        EXPECT_EQ(wert->data, text) << name;
    }
    // PassRat reads back as the number 0 and is present in the store, so it is written even when
    // it holds zero.
    EXPECT_EQ(ReadSettingNumber("PassRat"), 0);
    EXPECT_TRUE(readRegistryValue(RegistryHive::CurrentUser, SettingsKey, "PassRat")); // written, as 0
}

TEST_F(Einstellungen, EveryValueComesBackAfterClosingAndStartingAgain)
{
    liesAlle();
    Sounds = false;
    SloMo = false;
    markGehabte = false;
    unscharf = false;
    schatten = false;
    zeigeKommentare = false;
    zeigeGerenderte = false;
    abdecken = true;
    nimmKlangset = false;
    nimmEigene = true;
    nimmGewonnen = true;
    nimmBedauer = true;
    Klangsetname = QStringLiteral("/klänge/mein.ks");
    zeisatz = QStringLiteral("Verdana");
    TimBedenk = 11;
    TimEingabe = 12;
    TimLoesen = 13;
    TimBonusLoesen = 14;
    VokalKosten = 15;
    RundenBonus = 16;
    BonusBonus = 17;
    WerteInDerZweitenRunde = 2;
    WerteInDerDrittenRunde = 3;
    RegelnBonus = 3;
    // A value above the signed 32-bit range checks that PassRat comes back as the full unsigned
    // value.
    PassRat = 0xDEADBEEF;
    SensitivityRegler = 18;
    ZeichenGroesse = 19;
    higrufarbe1 = 0x123456;
    higrufarbe2 = 0x654321;
    sound.OwnFiles[1] = QStringLiteral("/wellen/rad.wav");
    sound.OwnFiles[11] = QStringLiteral("/wellen/gewonnen.wav");
    SchreibeAlleEinstellungen(sound);

    // Resetting the globals and using a new TSoundClass makes every value below come from the
    // store, not from memory.
    SpielstandGrundwerte();
    TSoundClass frisch;
    LiesEinstellungenBeimErstellen();
    LiesEinstellungenBeimErstenZeigen(frisch);
    EXPECT_FALSE(Sounds || SloMo || markGehabte || unscharf || schatten || zeigeKommentare || zeigeGerenderte);
    EXPECT_TRUE(abdecken);
    EXPECT_TRUE(nimmEigene);
    EXPECT_FALSE(nimmKlangset);
    EXPECT_TRUE(nimmGewonnen && nimmBedauer);
    EXPECT_FALSE(nimmRad || nimmError || nimmEroeffnung);
    EXPECT_EQ(Klangsetname, QStringLiteral("/klänge/mein.ks"));
    EXPECT_EQ(zeisatz, QStringLiteral("Verdana"));
    EXPECT_EQ((std::vector<int>{TimBedenk, TimEingabe, TimLoesen, TimBonusLoesen, VokalKosten, RundenBonus,
                                BonusBonus, WerteInDerZweitenRunde, WerteInDerDrittenRunde, RegelnBonus,
                                SensitivityRegler, ZeichenGroesse, higrufarbe1, higrufarbe2}),
              (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 2, 3, 3, 18, 19, 0x123456, 0x654321}));
    EXPECT_EQ(PassRat, 0xDEADBEEFu);
    EXPECT_EQ(frisch.OwnFiles[1], QStringLiteral("/wellen/rad.wav"));
    EXPECT_EQ(frisch.OwnFiles[11], QStringLiteral("/wellen/gewonnen.wav"));
    // Own file index 1 is stored under "klRad".
    EXPECT_EQ(ReadSettingString("klRad"), "/wellen/rad.wav");
}

// Each setting has its own parse rule. ZeichenGroesse clamps 0 up to 1 and 250 down to 100, and
// empty gives 14. RegelnBonus maps "Runden" to 2, "GeldRunden" to 3 and anything else to 1. For
// yes/no values, exact "Ja" is needed for zeigeGerenderte and nimmRad, while unscharf stays on
// unless the text is exactly "Nein".
TEST_F(Einstellungen, StoredTextsAreReadAsEachSettingSays)
{
    struct Fall {
        std::string name;
        std::string text;
        std::function<bool()> gilt;
    };
    const std::vector<Fall> faelle = {
        {"ZeichenGroesse", "0", [] { return ZeichenGroesse == 1; }},
        {"ZeichenGroesse", "250", [] { return ZeichenGroesse == 100; }},
        {"ZeichenGroesse", "", [] { return ZeichenGroesse == 14; }},
        {"RegelnBonus", "geld", [] { return RegelnBonus == 1; }},
        {"RegelnBonus", "Runden", [] { return RegelnBonus == 2; }},
        {"RegelnBonus", "GeldRunden", [] { return RegelnBonus == 3; }},
        {"RegelnBonus", "irgendwas", [] { return RegelnBonus == 1; }},
        {"zeigeGerenderte", "Nein", [] { return !zeigeGerenderte; }},
        {"zeigeGerenderte", "ja", [] { return !zeigeGerenderte; }},
        {"zeigeGerenderte", "Ja", [] { return zeigeGerenderte; }},
        {"unscharf", "ja", [] { return unscharf; }},
        {"unscharf", "Nein", [] { return !unscharf; }},
        {"nimmRad", "Ja", [] { return nimmRad; }},
        {"nimmRad", "ja", [] { return !nimmRad; }},
        {"zeisatz", "", [] { return zeisatz == "Arial"; }},
        {"higrufarbe2", "", [] { return higrufarbe2 == 65535; }},
        {"TimBonusLoesen", "", [] { return TimBonusLoesen == 60; }},
        {"TimBonusLoesen", "5", [] { return TimBonusLoesen == 5; }},
        {"abdecken", "Ja", [] { return abdecken; }},
    };
    for (const Fall& fall : faelle) {
        // Starts each case from the defaults so that the case before cannot leak in.
        SpielstandGrundwerte();
        WriteSettingString(fall.name, fall.text);
        liesAlle();
        EXPECT_TRUE(fall.gilt()) << fall.name << " = \"" << fall.text << "\"";
        // Empties the text again so that the next case reads this setting's default.
        WriteSettingString(fall.name, "");
    }
}

// The sound set is used unless nimmEigene is "Ja" and nimmKlangset is not "Ja". The two flags
// always end up opposite.
TEST_F(Einstellungen, OwnWaveFilesAndTheSoundSetAreExclusiveAndTheSetWins)
{
    struct Fall {
        std::string eigene, klangset;
        bool nimmtKlangset;
    };
    for (const Fall& fall : {Fall{"", "", true}, Fall{"Ja", "", false}, Fall{"Ja", "Ja", true},
                             Fall{"Nein", "Nein", true}, Fall{"Ja", "Nein", false}}) {
        WriteSettingString("nimmEigene", fall.eigene);
        WriteSettingString("nimmKlangset", fall.klangset);
        liesAlle();
        EXPECT_EQ(nimmKlangset, fall.nimmtKlangset) << fall.eigene << "/" << fall.klangset;
        EXPECT_NE(nimmKlangset, nimmEigene);
    }
}

// ---- Start-up hints -------------------------------------------------------------------------------

class Starthinweise : public Einstellungen {
protected:
    // Runs the three hints as the first show does and gives the settings of those shown.
    std::vector<std::string> zeige(DisplayFacts fakten)
    {
        // Makes the display look as described; HoheFarbtiefe counts only depths above 8 bits as
        // high.
        setDisplayFacts(fakten);
        HoheFarbtiefe = fakten.colorDepth > 8;
        // Clears the recorder so that only the boxes of this run are counted.
        boxen.clear();
        HinweisSchriftgroesse();
        HinweisFarbtiefe();
        HinweisAufloesung();
        std::vector<std::string> gezeigt;
        // Every hint box must be an information box titled "Hinweis" with Yes and No buttons.
        for (const MessageBoxRequest& box : boxen.boxes()) {
            EXPECT_EQ(box.caption, "Hinweis");
            EXPECT_EQ(box.icon, MsgIcon::Information);
            EXPECT_EQ(box.buttons, MsgButtons::YesNo);
            // The box text is matched against each hint's text to name the setting that hint
            // belongs to.
            for (const StartHinweis* h : {&SchriftgroessenHinweis(), &FarbtiefenHinweis(), &AufloesungsHinweis()})
                if (h->text == box.text)
                    gezeigt.emplace_back(h->einstellung);
        }
        return gezeigt;
    }
    MessageBoxRecorder boxen;
};

// The font hint shows above 96 dpi, the colour hint at 8 bits or less, and the resolution hint
// below 800 pixels wide. At exactly 800, or at 16 bits, the hint stays away.
TEST_F(Starthinweise, EachHintAppearsOnlyWhileItsConditionHolds)
{
    struct Fall {
        DisplayFacts fakten;
        std::vector<std::string> gezeigt;
    };
    const std::vector<Fall> faelle = {
        {{32, 1920, 1080, 96}, {}},
        {{32, 1920, 1080, 120}, {"zeigeNichtHinweisSchrift"}},
        {{8, 1920, 1080, 96}, {"zeigeNichtHinweisFarbtiefe"}},
        {{16, 1920, 1080, 96}, {}},
        {{32, 799, 600, 96}, {"zeigeNichtHinweisAufloesung"}},
        {{32, 800, 600, 96}, {}},
        {{4, 640, 480, 144}, {"zeigeNichtHinweisSchrift", "zeigeNichtHinweisFarbtiefe", "zeigeNichtHinweisAufloesung"}},
    };
    for (const Fall& fall : faelle) {
        // "Yes": keep showing it.
        EXPECT_EQ(zeige(fall.fakten), fall.gezeigt) << fall.fakten.colorDepth << "/" << fall.fakten.fontDpi;
        EXPECT_EQ(zeige(fall.fakten), fall.gezeigt);
    }
}

// The answers are used in hint order: font gets Yes, colour depth gets No and resolution gets Yes.
TEST_F(Starthinweise, AnsweringNoTurnsAHintOffForGood)
{
    const DisplayFacts klein{8, 640, 480, 120};
    boxen.answerNext(MsgAnswer::Yes);
    boxen.answerNext(MsgAnswer::No);
    boxen.answerNext(MsgAnswer::Yes);
    EXPECT_EQ(zeige(klein).size(), 3u);
    // "No" stores "Ja" under the hint's setting, while "Yes" leaves the setting empty.
    EXPECT_EQ(ReadSettingString("zeigeNichtHinweisFarbtiefe"), "Ja");
    EXPECT_EQ(ReadSettingString("zeigeNichtHinweisSchrift"), "");
    // On the next run only the colour depth hint stays away.
    EXPECT_EQ(zeige(klein), (std::vector<std::string>{"zeigeNichtHinweisSchrift", "zeigeNichtHinweisAufloesung"}));
}

TEST_F(Starthinweise, HintTextsAreTheGamesOwn)
{
    EXPECT_EQ(AufloesungsHinweis().text,
              QStringLiteral("Dieses Spiel ist für eine Mindestauflösung von 800x600 Pixeln konzipiert.\r\n"
                             "Bitte schalten Sie in diese Darstellung um, damit Sie das gesamte Fenster sehen "
                             "können!\r\n\r\nSoll diese Meldung weiterhin angezeigt werden?"));
    EXPECT_TRUE(SchriftgroessenHinweis().text.startsWith("Dieses Spiel ist für kleine Schriftarten konzipiert worden.\r\n"
                                                         "Mit großen Schriftarten"));
    EXPECT_TRUE(FarbtiefenHinweis().text.contains("(High-Color) umschalten!\r\n\r\nSoll"));
}

} // namespace
