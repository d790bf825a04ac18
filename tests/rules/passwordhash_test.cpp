/*
 * Pins PasswortHash to fixed values: the empty string gives 0, meaning no password. Letter case
 * and umlaut spelling change the hash.
 */
#include "rules/passwordhash.h"

#include "platform/text.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

TEST(PasswordHash, EmptyMeansNoPasswordAndTheHashIsFixed)
{
    EXPECT_EQ(PasswortHash(""), 0u);
    // Stored hashes must stay valid across versions.
    EXPECT_EQ(PasswortHash("a"), 0xE40C292Cu);
    EXPECT_EQ(PasswortHash("geheim"), 0xBE81D4C4u);
    EXPECT_NE(PasswortHash("geheim"), PasswortHash("Geheim"));
    EXPECT_NE(PasswortHash("Größe"_ansi), PasswortHash("Grosse"));
}
