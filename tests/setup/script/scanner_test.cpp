// The scanner: token texts, kinds and positions, operator merging, literals and character codes.
#include "setup/script/c_scanner.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk::script {
namespace {

// "text:kind@line:column" for every token before the end token.
std::string tokens(const std::vector<std::string>& lines)
{
    Scanner scanner;
    scanner.scanSource(lines);
    std::string out;
    for (const TCToken* t = scanner.TokenList; t && t->kind != ckEnd; t = t->next) {
        if (!out.empty())
            out += ' ';
        out += t->text + ":" + std::to_string(t->kind) + "@" + std::to_string(t->line) + ":" +
               std::to_string(t->column);
    }
    return out;
}

struct ScanCase {
    std::vector<std::string> lines;
    std::string expected;
};

class ScannerTokens : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScannerTokens, YieldsTheseTokens)
{
    EXPECT_EQ(tokens(GetParam().lines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScannerTokens,
    ::testing::Values(
        // keyword in any case, separators with their own column, names ended by a separator
        ScanCase{{"If(a)"}, "IF:28@1:1 (:9@1:3 a:51@1:5 ):10@1:5"},
        // "//" is a comment only where its first "/" begins a word
        ScanCase{{"x = a//b"}, "x:51@1:2 =:23@1:3 a:51@1:6 /:19@1:6 /:19@1:7 b:51@1:9"},
        ScanCase{{"x = 1; // note"}, "x:51@1:2 =:23@1:3 1:1@1:6 ;:15@1:6"},
        ScanCase{{"//x = 1;"}, ""},
        // blank runs collapse everywhere, in literals too; a literal's column is before its quote
        ScanCase{{"s   =  \"a   b\";"}, "s:51@1:2 =:23@1:3 a b:39@1:8 ;:15@1:10"},
        // merging across blanks and lines; the walk goes on after a pair
        ScanCase{{"a = = b"}, "a:51@1:2 ==:24@1:3 b:51@1:8"},
        ScanCase{{"a+++b"}, "a:51@1:2 ++:32@1:2 +:16@1:4 b:51@1:6"},
        ScanCase{{"a ===", "b"}, "a:51@1:2 ==:24@1:3 =:23@1:5 b:51@2:2"},
        ScanCase{{"x<", "=y"}, "x:51@1:2 <=:30@1:2 y:51@2:3"},
        ScanCase{{"a[] !x"}, "a:51@1:2 []:57@1:2 !:27@1:5 x:51@1:7"},
        ScanCase{{"\"=\" ="}, "=:39@1:2 =:23@1:5"},
        // empty, blank and comment lines give nothing
        ScanCase{{"", "   ", "\t", "// only a note"}, ""},
        // character codes: decimal or "$", the low 8 bits
        ScanCase{{"#65 #321 #$41"}, "A:39@1:4 A:39@1:9 A:39@1:14"},
        // "$" numbers become decimal text of their low 32 bits, signed
        ScanCase{{"$10 $ $1F $FFFFFFFF $1FFFFFFFF $G1"},
                 "16:1@1:4 0:1@1:6 31:1@1:10 -1:1@1:20 -1:1@1:31 $G1:51@1:35"},
        ScanCase{{"007 1.5"}, "007:1@1:4 1.5:51@1:8"},
        // a name before "(" is a function name, also across a line break
        ScanCase{{"f", "(x)"}, "f:50@1:2 (:9@2:1 x:51@2:3 ):10@2:3"},
        ScanCase{{"f (x)"}, "f:50@1:2 (:9@1:3 x:51@1:5 ):10@1:5"},
        // a tab inside a word stays there; TYPEDEF and STRUCT are names
        ScanCase{{"INT\tx;"}, "INT\tx:51@1:6 ;:15@1:6"},
        ScanCase{{"typedef x"}, "TYPEDEF:51@1:1 x:51@1:10"},
        ScanCase{{"\tint\tx"}, "int\tx:51@1:6"},
        // keywords need a separator or blank after them
        ScanCase{{"while(x) Whilex RETURN1"},
                 "WHILE:6@1:1 (:9@1:6 x:51@1:8 ):10@1:8 Whilex:51@1:16 RETURN1:51@1:24"},
        ScanCase{{"a&&b a && b"}, "a&&b:51@1:5 a:51@1:7 &&:25@1:10 b:51@1:12"},
        // a literal still open at the line end is dropped with its word; the next line is fresh
        ScanCase{{"x = ab\"open", "y"}, "x:51@1:2 =:23@1:3 y:51@2:2"},
        ScanCase{{"true FALSE Int bool string void do for else"},
                 "TRUE:60@1:1 FALSE:61@1:6 INT:40@1:12 BOOL:41@1:16 STRING:42@1:21 VOID:52@1:28 "
                 "DO:59@1:33 FOR:7@1:36 ELSE:29@1:40"},
        ScanCase{{"{}%%=*=/=-=+=!=>=--"},
                 "{:11@1:1 }:12@1:2 %:53@1:3 %=:54@1:4 *=:36@1:6 /=:37@1:8 -=:35@1:10 "
                 "+=:33@1:12 !=:22@1:14 >=:31@1:16 --:34@1:18"}));

TEST(Scanner, EmptyScriptHoldsOnlyTheEndToken)
{
    Scanner scanner;
    scanner.scanSource({});
    ASSERT_NE(scanner.TokenList, nullptr);
    EXPECT_EQ(scanner.TokenList->kind, ckEnd);
    EXPECT_EQ(scanner.TokenList->text, "");
    EXPECT_EQ(scanner.TokenList->line, 0);
    EXPECT_EQ(scanner.TokenList->column, 0);
    EXPECT_EQ(scanner.TokenList->next, nullptr);
}

TEST(Scanner, EndTokenFollowsTheLastAndTokensAreNumbered)
{
    Scanner scanner;
    scanner.scanSource({"a = = b;"});
    int expected = 0;
    const TCToken* last = nullptr;
    for (const TCToken* t = scanner.TokenList; t; t = t->next) {
        EXPECT_EQ(t->index, expected++);
        last = t;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->kind, ckEnd);
    EXPECT_EQ(expected, 5);
}

TEST(Scanner, ALiteralOfMoreThan253CharactersIsNoLongerALiteral)
{
    const std::string fits = "\"" + std::string(253, 'x') + "\"";
    const std::string tooLong = "\"" + std::string(254, 'x') + "\"";
    Scanner scanner;
    scanner.scanSource({fits, tooLong});
    const TCToken* first = scanner.TokenList;
    EXPECT_EQ(first->kind, ckString);
    EXPECT_EQ(first->text, std::string(253, 'x'));
    const TCToken* second = first->next;
    EXPECT_EQ(second->kind, ckIdent);
    EXPECT_EQ(second->text.size(), MaxTextLength);
    EXPECT_EQ(second->text, "\"" + std::string(254, 'x'));
}

TEST(Scanner, LongNamesAreCutTo255Characters)
{
    Scanner scanner;
    scanner.scanSource({std::string(1000, 'n')});
    EXPECT_EQ(scanner.TokenList->text, std::string(255, 'n'));
}

TEST(Scanner, CharacterCodeWithoutIntegerIsAConversionError)
{
    struct Case {
        std::string line;
        std::string message;
    };
    for (const Case& c : {Case{"x = #x;", "'x' ist kein g\xFC" "ltiger Integerwert"},
                          Case{"#", "'' ist kein g\xFC" "ltiger Integerwert"},
                          Case{"#$", "'$' ist kein g\xFC" "ltiger Integerwert"},
                          Case{"#2147483648", "'2147483648' ist kein g\xFC" "ltiger Integerwert"},
                          Case{"#$100000000", "'$100000000' ist kein g\xFC" "ltiger Integerwert"}}) {
        Scanner scanner;
        try {
            scanner.scanSource({c.line});
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_STREQ(e.className(), "EConvertError");
        }
    }
}

TEST(Scanner, LargestCharacterCodesStillConvert)
{
    EXPECT_EQ(tokens({"#2147483647 #$FFFFFFFF #0"}),
              std::string("\xFF:39@1:12 \xFF:39@1:23 ") + std::string(1, '\0') + ":39@1:26");
}

TEST(Scanner, SplitsSourceLinesAtEveryKindOfLineBreak)
{
    const std::vector<std::string> expected = {"a", "b", "", "c", "d"};
    EXPECT_EQ(splitSourceLines("a\r\nb\r\rc\nd"), expected);
    EXPECT_EQ(splitSourceLines("a\nb\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(splitSourceLines(std::string("a\nb\0c\nd", 7)), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(splitSourceLines("").empty());
}

} // namespace
} // namespace vk::script
