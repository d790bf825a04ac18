#pragma once
// The standings between rounds: one row per place in ranking order with the name, the total
// (counted up place after place), the money of won rounds and the rounds won, and one of four
// advertising pictures that open the maker's home page on a click.
//
// The round end prepares the form (Prepare) and shows it (Present). The totals are counted up
// by the main window's money count-up, which the caller hands in as MoneyCountUp; without it every
// total shows at once.
#include "rules/gamestate.h"
#include "helppages/help.h"
#include "rules/gamesettings.h"
#include "platform/timer.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;

namespace vk {

class TImage;
class TLabel90;
class TTexturpanel;
class TVKButton;
class TVKSiebenSeg2;
class TvkPanel;

// The main window's money count-up, as the standings use it.
struct CountUpCallbacks {
    // Sets the display to `newValue` at once, or starts counting it from `oldValue` to `newValue`.
    std::function<void(TVKSiebenSeg2* display, std::int32_t newValue, std::int32_t oldValue)> ZaehleGuthabenHoch;
    // True while a count runs.
    std::function<bool()> ZaehlerAktiv;
};

class Tformzwistand : public QDialog {
public:
    // Without highColourDepth (a screen of 256 colours or fewer) the form shows no texture.
    explicit Tformzwistand(bool highColourDepth = true, QWidget* parent = nullptr);
    ~Tformzwistand() override;

    TLabel90* Label901;
    TTexturpanel* Texturpanel1;
    OneBasedArray<TvkPanel*, MaxPlayers> zwi;          // the rows of places 1..4
    OneBasedArray<TvkPanel*, MaxPlayers> Place;        // "PLATZ p:" (Panel1..Panel4)
    OneBasedArray<TvkPanel*, MaxPlayers> zwisp;        // names
    OneBasedArray<TVKSiebenSeg2*, MaxPlayers> Total;   // totals (siebenseg1..4)
    OneBasedArray<TVKSiebenSeg2*, MaxPlayers> Rounds;  // rounds won (siebenseg5..8)
    OneBasedArray<TVKSiebenSeg2*, MaxPlayers> MoneyWon; // money of won rounds (siebenseg9..12)
    QLabel* Label1;
    OneBasedArray<TImage*, 4> Image;                   // the advertisements, one shown at a time
    TVKButton* VKButton1;                      // leaves the standings
    Timer Timer1{200, false};                  // fills the rows once after the form is shown

    CountUpCallbacks MoneyCountUp;

    // The round end's preparation: rows 2..4 shown only when that many play, totals 0, rounds won
    // of ranking entries 1..spielerAnzahl, names empty, the button disabled with `buttonText`.
    void Prepare(const OneBasedArray<TRangEintrag, 5>& rangliste, std::int32_t spielerAnzahl, const QString& buttonText);
    // Shows the form modally in the middle of the screen until the button is pressed; when no
    // player is a human it closes by itself one second after the totals are shown.
    void Present(const OneBasedArray<TSpieler, 5>& spieler, const OneBasedArray<TRangEintrag, 5>& rangliste, std::int32_t spielerAnzahl);

    // The picture shown now (1..4), 0 before the first show.
    int ShownPicture() const;

    void Timer1Timer();
    void PictureClick();

    // The page the advert pictures open: the "Homepage" setting, as the help menu's home page.
    std::string Homepage = std::string(DefaultHomePage);

protected:
    void showEvent(QShowEvent* event) override;
    // The form cannot be left while the totals are counted.
    void reject() override;

private:
    void CountUp(TVKSiebenSeg2* display, std::int32_t newValue);
    bool StillCounting() const;

    OneBasedArray<TRangEintrag, 5> rangliste_;
    std::int32_t spielerAnzahl_ = 0;
    bool onlyComputer_ = false;
};

} // namespace vk
