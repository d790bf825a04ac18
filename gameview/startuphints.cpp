/*
 * Defines three start hints. Each pairs a settings key with its message and a shared "show again?"
 * question. showStartHint shows a hint only while its condition holds and its key does not read as
 * yes. Answering No stores true under the key, which keeps the hint off from then on. The
 * conditions are a font DPI other than 96, no high colour depth, and a screen narrower than 800
 * pixels.
 */
#include "gameview/startuphints.h"

#include "rules/settingsstore.h"
#include "platform/widgets/display.h"
#include "platform/msgbox.h"

namespace vk {

namespace {

// Appended to each hint text, so the Yes/No buttons answer this question.
const QString ShowAgain = QStringLiteral("\r\n\r\nSoll diese Meldung weiterhin angezeigt werden?");

} // namespace

const StartHint& fontSizeHint()
{
    static const StartHint hint{
        "zeigeNichtHinweisSchrift",
        QStringLiteral("Dieses Spiel ist für kleine Schriftarten konzipiert worden.\r\n"
                       "Mit großen Schriftarten kann es zu Darstellungsfehlern kommen!")
            + ShowAgain};
    return hint;
}

const StartHint& colourDepthHint()
{
    static const StartHint hint{
        "zeigeNichtHinweisFarbtiefe",
        QStringLiteral("Lunara Kreis ist für mehr als 256 Farben ausgelegt.\r\n"
                       "Wenn Sie alle Farbverläufe und Texturen einwandfrei erkennen wollen,\r\n"
                       "sollten Sie auf mindestens 16bit Farbtiefe (High-Color) umschalten!")
            + ShowAgain};
    return hint;
}

const StartHint& resolutionHint()
{
    static const StartHint hint{
        "zeigeNichtHinweisAufloesung",
        QStringLiteral("Dieses Spiel ist für eine Mindestauflösung von 800x600 Pixeln konzipiert.\r\n"
                       "Bitte schalten Sie in diese Darstellung um, damit Sie das gesamte Fenster sehen "
                       "können!")
            + ShowAgain};
    return hint;
}

void showStartHint(const StartHint& hint, bool matching)
{
    // The stored string goes through JaNeinToBool; a yes means the player turned this hint off.
    if (!matching || JaNeinToBool(ReadSettingString(hint.setting)))
        return;
    // Only No writes the key. Yes or closing the box leaves the hint on for the next start.
    if (messageBox(QStringLiteral("Hinweis"), hint.text, MsgIcon::Information, MsgButtons::YesNo)
        == MsgAnswer::No)
        WriteSettingBool(hint.setting, true);
}

void HinweisSchriftgroesse()
{
    showStartHint(fontSizeHint(), displayFacts().fontDpi != 96);
}

void HinweisFarbtiefe(bool highColourDepth)
{
    showStartHint(colourDepthHint(), !highColourDepth);
}

void HinweisAufloesung()
{
    // Only the width is tested, not the height of 600 named in the text.
    showStartHint(resolutionHint(), displayFacts().screenWidth < 800);
}

} // namespace vk
