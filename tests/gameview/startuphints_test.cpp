/*
 * Tests the three start-up hints for font size, colour depth and resolution, against faked display
 * facts in a fresh settings store. present runs the hints in the order the first show does: font,
 * colour depth, resolution. It maps each recorded box back to the setting name of the hint with
 * the same text, so a case lists the hints that appeared, in that order. Answering No stores a
 * setting that silences its hint on later runs.
 */
#include "gameview/startuphints.h"

#include "rules/settingsstore.h"
#include "platform/widgets/display.h"
#include "platform/msgbox.h"
#include "tests/support/fresh_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;

namespace {

// The start-up hints in a fresh settings store, each on the display facts the test sets.
class StartHints : public vk::testing::FreshState {
protected:
    void TearDown() override
    {
        // Display facts are reset before the base tear-down, so the next test starts from the real
        // values.
        resetDisplayFacts();
        FreshState::TearDown();
    }
    // Runs the three hints as the first show does and gives the settings of those shown.
    std::vector<std::string> present(DisplayFacts facts)
    {
        setDisplayFacts(facts);
        boxList.clear();
        HinweisSchriftgroesse();
        // The colour-depth hint is only told whether the depth exceeds 8 bits: a depth of 8
        // triggers it, 16 does not.
        HinweisFarbtiefe(facts.colorDepth > 8);
        HinweisAufloesung();
        std::vector<std::string> shownNow;
        for (const MessageBoxRequest& box : boxList.boxes()) {
            EXPECT_EQ(box.caption, "Hinweis");
            EXPECT_EQ(box.icon, MsgIcon::Information);
            EXPECT_EQ(box.buttons, MsgButtons::YesNo);
            // A box whose text matches no hint adds no name, so an unexpected box shows up as a
            // mismatch in the returned list.
            for (const StartHint* h : {&fontSizeHint(), &colourDepthHint(), &resolutionHint()})
                if (h->text == box.text)
                    shownNow.emplace_back(h->setting);
        }
        return shownNow;
    }
    MessageBoxRecorder boxList;
};

TEST_F(StartHints, EachHintAppearsOnlyWhileItsConditionHolds)
{
    struct Case {
        DisplayFacts facts;
        std::vector<std::string> shownNow;
    };
    // Facts are colour depth, width, height and font dpi: 120 dpi brings the font hint and 96 does
    // not; 799 pixels wide brings the resolution hint and 800 does not.
    const std::vector<Case> cases = {
        {{32, 1920, 1080, 96}, {}},
        {{32, 1920, 1080, 120}, {"zeigeNichtHinweisSchrift"}},
        {{8, 1920, 1080, 96}, {"zeigeNichtHinweisFarbtiefe"}},
        {{16, 1920, 1080, 96}, {}},
        {{32, 799, 600, 96}, {"zeigeNichtHinweisAufloesung"}},
        {{32, 800, 600, 96}, {}},
        {{4, 640, 480, 144}, {"zeigeNichtHinweisSchrift", "zeigeNichtHinweisFarbtiefe", "zeigeNichtHinweisAufloesung"}},
    };
    for (const Case& c : cases) {
        // "Yes": keep showing it.
        EXPECT_EQ(present(c.facts), c.shownNow) << c.facts.colorDepth << "/" << c.facts.fontDpi;
        // A second run on the same facts must show the same hints again.
        EXPECT_EQ(present(c.facts), c.shownNow);
    }
}

TEST_F(StartHints, AnsweringNoTurnsAHintOffForGood)
{
    const DisplayFacts small{8, 640, 480, 120};
    // Answers are used in box order: font Yes, colour depth No, resolution Yes.
    boxList.answerNext(MsgAnswer::Yes);
    boxList.answerNext(MsgAnswer::No);
    boxList.answerNext(MsgAnswer::Yes);
    EXPECT_EQ(present(small).size(), 3u);
    // "Ja" is stored under the colour-depth setting only, and the font setting stays empty.
    EXPECT_EQ(ReadSettingString("zeigeNichtHinweisFarbtiefe"), "Ja");
    EXPECT_EQ(ReadSettingString("zeigeNichtHinweisSchrift"), "");
    EXPECT_EQ(present(small), (std::vector<std::string>{"zeigeNichtHinweisSchrift", "zeigeNichtHinweisAufloesung"}));
}

TEST_F(StartHints, HintTextsAreTheGamesOwn)
{
    // The texts are compared character for character, line breaks included.
    EXPECT_EQ(resolutionHint().text,
              QStringLiteral("Dieses Spiel ist für eine Mindestauflösung von 800x600 Pixeln konzipiert.\r\n"
                             "Bitte schalten Sie in diese Darstellung um, damit Sie das gesamte Fenster sehen "
                             "können!\r\n\r\nSoll diese Meldung weiterhin angezeigt werden?"));
    EXPECT_TRUE(fontSizeHint().text.startsWith("Dieses Spiel ist für kleine Schriftarten konzipiert worden.\r\n"
                                                         "Mit großen Schriftarten"));
    EXPECT_TRUE(colourDepthHint().text.contains("(High-Color) umschalten!\r\n\r\nSoll"));
}

} // namespace
