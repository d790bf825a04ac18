/*
 * Checks that fillIn puts the number into the first %d and the name into the first %s of a
 * pattern, while later blanks and blanks typed inside the name stay as written.
 */
#include "rules/filltext.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(FillTextTest, TheFirstBlanksTakeTheNumberAndTheName)
{
    // An empty name or a zero number in a case shows that an argument the pattern does not ask for
    // is ignored.
    const struct {
        const char* pattern;
        const char* name;
        std::int32_t number;
        const char* expected;
    } cases[] = {
        {"Gib noch %d Konsonanten ein, %s!", "Anna", 3, "Gib noch 3 Konsonanten ein, Anna!"},
        {"%s, es fehlt noch ein Konsonant!", "Bernd", 1, "Bernd, es fehlt noch ein Konsonant!"},
        {"Die %d. Runde starten!", "", 2, "Die 2. Runde starten!"},
        {"Oooh! Leider bankrott, %s!!", "Computer 1", 0, "Oooh! Leider bankrott, Computer 1!!"},
        // A name that looks like a blank is written as typed.
        {"%d Euro für %s", "%d%s", 900, "900 Euro für %d%s"},
        {"Nur %s und %s", "X", 0, "Nur X und %s"},
        {"So, dann schauen wir mal...", "Anna", 5, "So, dann schauen wir mal..."},
    };
    // The pattern is streamed with a failure to tell which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(fillIn(c.pattern, c.name, c.number), c.expected) << c.pattern;
}

} // namespace
} // namespace vk
