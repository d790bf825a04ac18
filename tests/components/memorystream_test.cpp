/*
 * Checks a byte stream kept in a string: a write replaces bytes from the position and extends the
 * string past its end, and a read returns only the bytes that remain.
 */
#include "components/memorystream.h"

#include <gtest/gtest.h>

using vk::MemoryStream;

TEST(MemoryStream, WritesOverwriteThenGrowFromThePosition)
{
    MemoryStream stream(std::string("abcdef"));
    stream.setPosition(4);
    stream.write("XYZ");
    EXPECT_EQ(stream.bytes(), "abcdXYZ");
    EXPECT_EQ(stream.position(), 7u);

    stream.setPosition(9); // past the end: the gap reads as zeros
    stream.write("!");
    EXPECT_EQ(stream.bytes(), std::string("abcdXYZ\0\0!", 10));
}

TEST(MemoryStream, ReadsStopAtTheEnd)
{
    MemoryStream stream(std::string("hello"));
    char buffer[8] = {};
    stream.setPosition(3);
    // From position 3 of "hello" only "lo" is left, so a read of 8 returns 2 and the next read 0.
    EXPECT_EQ(stream.read(buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "lo");
    EXPECT_EQ(stream.read(buffer, sizeof buffer), 0u);
    stream.setPosition(100);
    EXPECT_EQ(stream.read(buffer, sizeof buffer), 0u);
}
