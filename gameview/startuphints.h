#pragma once
// The three hints at the first start: fonts larger than the game was laid out for, a screen of
// 256 colours or fewer, and a screen narrower than the window. Each appears only while its
// condition holds and until the player answers "No" to "show again?".
#include <QString>
#include <string_view>

namespace vk {

struct StartHint {
    std::string_view setting; // "Ja" here: never show it again
    QString text;
};

const StartHint& fontSizeHint();
const StartHint& colourDepthHint();
const StartHint& resolutionHint();

// Shows the hint when `matching` and it was not turned off; the answer "No" turns it off.
void showStartHint(const StartHint& hint, bool matching);

// The three in their order, from the display facts and HoheFarbtiefe.
void HinweisSchriftgroesse();
void HinweisFarbtiefe(bool highColourDepth);
void HinweisAufloesung();

} // namespace vk
