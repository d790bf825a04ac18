// The parser: operator levels, tree shapes of statements, and which syntax error is reported where.
#include "script_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace vk::script::test {
namespace {

// The expression that 'int f() return ...;' returns.
std::string expressionTree(const std::string& expression)
{
    // Wraps the expression in a one-function script so that only the expression varies between
    // cases. On a failed parse the parser's error text is returned as the result, so a mismatch
    // prints the error that was reported.
    ParsedScript script("int f() return " + expression + ";");
    if (!script.ok)
        return "error: " + script.parser->ParseErrorText;
    // The function node is the program root's first child. The body is the sibling after the
    // function's first child, and the returned expression is the first child of the body's first
    // statement.
    const TCNode* function = script.root()->child;
    const TCNode* body = function->child->next;
    return renderTree(body->child->child);
}

// Pairs a source fragment with the exact text renderTree is expected to give for it. Both the
// expression suite and the statement suite use it.
struct TreeCase {
    std::string source;
    std::string expected;
};

class OperatorLevels : public ::testing::TestWithParam<TreeCase> {};

TEST_P(OperatorLevels, BindAsTheLanguageSays)
{
    // Any difference in nesting shows up as a string mismatch, because renderTree prints every
    // operator node as a prefix list.
    EXPECT_EQ(expressionTree(GetParam().source), GetParam().expected);
}

// Traced example: "a - b - c" gives "(- (- a b) c)", so equal operators group to the left. "a + b
// == c" puts + at the top with == beneath it, and "!a + b" puts ! over the whole sum. Literals are
// rendered in a normal form: TRUE becomes "true" and "$FF" becomes 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperatorLevels,
    ::testing::Values(TreeCase{"a + b == c", "(+ a (== b c))"},
                      TreeCase{"a < b + 1", "(+ (< a b) 1)"},
                      TreeCase{"a * b || c", "(* a (|| b c))"},
                      TreeCase{"a || b && c", "(|| a (&& b c))"},
                      TreeCase{"a && b || c", "(|| (&& a b) c)"},
                      TreeCase{"a - b - c", "(- (- a b) c)"},
                      TreeCase{"a / b % c * d", "(* (% (/ a b) c) d)"},
                      TreeCase{"a * b + c * d", "(+ (* a b) (* c d))"},
                      TreeCase{"a < b < c", "(< (< a b) c)"},
                      TreeCase{"a <= b != c >= d > e == f", "(== (> (>= (!= (<= a b) c) d) e) f)"},
                      TreeCase{"!a + b", "(! (+ a b))"},
                      TreeCase{"!a && b", "(! (&& a b))"},
                      TreeCase{"(a + b) * c", "(* (+ a b) c)"},
                      TreeCase{"a[i + 1] * f(x, y + 1, )", "(* a[(+ i 1)] f(x, (+ y 1)))"},
                      TreeCase{"f()", "f()"},
                      TreeCase{"g(a b)", "g(a, b)"},
                      TreeCase{"\"s\" + TRUE + false + $FF", "(+ (+ (+ \"s\" true) false) 255)"}));

// The body of 'void f() ...'.
std::string bodyTree(const std::string& body)
{
    // The body text is appended directly after the header. A bare statement such as "x = 1;" is
    // therefore accepted as a body and renders inside braces, the same as a block.
    ParsedScript script("void f() " + body);
    if (!script.ok)
        return "error: " + script.parser->ParseErrorText;
    // This follows the same path as expressionTree up to the body, but renders the whole body
    // instead of descending into a return statement.
    return renderTree(script.root()->child->child->next);
}

class StatementShapes : public ::testing::TestWithParam<TreeCase> {};

TEST_P(StatementShapes, BuildThisTree)
{
    EXPECT_EQ(bodyTree(GetParam().source), GetParam().expected);
}

// In "if (a) if (b) x = 1; else x = 2;" the else branch renders inside the inner if, so an else
// attaches to the nearest if. A do-while is accepted here without a trailing semicolon.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatementShapes,
    ::testing::Values(
        TreeCase{"{}", "{}"},
        TreeCase{"x = 1;", "{(= x 1)}"},
        TreeCase{"{ a[2] += 3; b--; c++; d -= 1; e *= 2; f /= 2; g %= 2; }",
                 "{(+= a[2] 3) (-- b) (++ c) (-= d 1) (*= e 2) (/= f 2) (%= g 2)}"},
        TreeCase{"if (a) if (b) x = 1; else x = 2;", "{if a {if b {(= x 1)} {(= x 2)}}}"},
        TreeCase{"{ if (a) { x = 1; } else { } }", "{if a {(= x 1)} {}}"},
        TreeCase{"while (i < 3) i++;", "{while (< i 3) {(++ i)}}"},
        TreeCase{"do { i++; } while (i < 3)", "{do {(++ i)} (< i 3)}"},
        TreeCase{"for (i = 0; i < 3; i++) s += i;", "{for (= i 0) (< i 3) (++ i) {(+= s i)}}"},
        TreeCase{"{ int a[], b; string s; return a; }",
                 "{decl int[] a b decl string s return a}"},
        TreeCase{"{ f(1); return g(); }", "{f(1) return g()}"}));

TEST(Parser, FunctionsAndGlobalsInSourceOrder)
{
    // Global declarations and functions are mixed in one script to show that the program node
    // keeps them in source order rather than grouping them by kind.
    ParsedScript script("int g; bool h[], k;\n"
                        "void main() { }\n"
                        "string f(int a, bool b, string c) return c;\n"
                        "int one() return 1;");
    // ASSERT stops the test here on failure, so renderTree is never run on a script that failed to
    // parse.
    ASSERT_TRUE(script.ok);
    // Parameters render inside params(...). A function without parameters, such as main or one,
    // has no params entry at all.
    EXPECT_EQ(renderTree(script.root()),
              "program[decl int g; decl bool[] h k; function main void {}; "
              "function f string params(decl int a, decl bool b, decl string c) {return c}; "
              "function one int {return 1}]");
    // A successful parse must not show any message box.
    EXPECT_TRUE(script.log.boxes.empty());
}

TEST(Parser, OperatorNodesKeepTheirTokensPosition)
{
    ParsedScript script("int f()\n  return a +\n b;");
    ASSERT_TRUE(script.ok);
    // The path is function, body, return statement, returned operand; the operand here is the +
    // node.
    const TCNode* plus = script.root()->child->child->next->child->child;
    EXPECT_EQ(plus->kind, ckPlus);
    EXPECT_EQ(plus->line, 2);
    EXPECT_EQ(plus->column, 10);
}

TEST(Parser, EmptyScriptIsAnEmptyProgram)
{
    // Empty source is a successful parse whose root has no children. It is not a missing-program
    // error.
    ParsedScript script("");
    EXPECT_TRUE(script.ok);
    EXPECT_EQ(renderTree(script.root()), "program[]");
}

struct ErrorCase {
    std::string source;
    std::string error; // the kept error, "\r" before its position
};

class SyntaxErrors : public ::testing::TestWithParam<ErrorCase> {};

// The parser tries several alternatives, and many of them fail, yet exactly one box must appear.
// It carries the error at the furthest position reached.
TEST_P(SyntaxErrors, ReportTheFurthestError)
{
    ParsedScript script(GetParam().source);
    EXPECT_FALSE(script.ok);
    ASSERT_EQ(script.log.boxes.size(), 1u);
    EXPECT_EQ(script.log.boxes[0].caption, "Fehler");
    EXPECT_EQ(script.log.boxes[0].icon, BoxIcon::None);
    // The box text is a fixed header, two carriage returns, and then the expected error with its
    // position.
    EXPECT_EQ(script.log.boxes[0].text, "Es ist ein Fehler aufgetreten:\r\r" + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyntaxErrors,
    ::testing::Values(
        ErrorCase{"int x = 1;", "Semikolon erwartet\rZeile: 1, Spalte: 7"},
        ErrorCase{"int x", "Semikolon erwartet\rZeile: 0, Spalte: 0"},
        ErrorCase{"void main() {\n x = -1;\n}", "Ausdruck erwartet\rZeile: 2, Spalte: 3"},
        ErrorCase{"void main() {\n return;\n}", "Ausdruck erwartet\rZeile: 2, Spalte: 1"},
        ErrorCase{"void main() { do { x = 1; } while (x); }",
                  "Datentyp erwartet\rZeile: 1, Spalte: 38"},
        ErrorCase{"void main() { { } }", "Datentyp erwartet\rZeile: 1, Spalte: 15"},
        ErrorCase{"void main() { f(,a); }",
                  "Klammer zu erwartet nach funktionsaufruf\rZeile: 1, Spalte: 17"},
        ErrorCase{"int a, b[];", "Semikolon erwartet\rZeile: 1, Spalte: 9"},
        ErrorCase{"void f(int a[]) { }",
                  "Klammer zu erwartet nach parameter-def-list\rZeile: 1, Spalte: 13"},
        ErrorCase{"void main() {\n x = 1;\n", "Datentyp erwartet\rZeile: 0, Spalte: 0"},
        ErrorCase{"void main() { x = a + ; }", "T1 erwartet\rZeile: 1, Spalte: 21"},
        ErrorCase{"void main() { x = (a + b; }", "Klammer zu erwartet bei t5\rZeile: 1, Spalte: 25"},
        ErrorCase{"void main() { x = a[1; }", "Eckige Klammer zu erwartet\rZeile: 1, Spalte: 22"},
        ErrorCase{"void main() { x[] = 1; }", "Zuweisungsoperator erwartet\rZeile: 1, Spalte: 16"},
        ErrorCase{"void main() { x[1] = ; }", "Ausdruck erwartet\rZeile: 1, Spalte: 16"},
        ErrorCase{"void main() { x 1; }", "Zuweisungsoperator erwartet\rZeile: 1, Spalte: 18"},
        ErrorCase{"void main() { f() }", "Semikolon erwartet\rZeile: 1, Spalte: 19"},
        ErrorCase{"void main() { if x { } }", "Klammer auf erwartet\rZeile: 1, Spalte: 19"},
        ErrorCase{"void main() { if (x x = 1; }", "Klammer zu erwartet nach if-cond\rZeile: 1, Spalte: 22"},
        ErrorCase{"void main() { while x; }", "Klammer Auf erwartet\rZeile: 1, Spalte: 22"},
        ErrorCase{"void main() { while (x; }", "Klammer zu erwartet nach prewhile\rZeile: 1, Spalte: 23"},
        // the body's own attempt reads further than the DO, so its error is the one kept
        ErrorCase{"void main() { do ; }", "Datentyp erwartet\rZeile: 1, Spalte: 18"},
        ErrorCase{"void main() { do x++; until (x) }", "\"while\" erwartet\rZeile: 1, Spalte: 28"},
        ErrorCase{"void main() { do x++; while x }", "Klammer Auf erwartet\rZeile: 1, Spalte: 23"},
        ErrorCase{"void main() { do x++; while () }", "Bedingung erwartet\rZeile: 1, Spalte: 29"},
        ErrorCase{"void main() { do x++; while (x; }",
                  "Klammer zu erwartet nach postwhile cond\rZeile: 1, Spalte: 31"},
        ErrorCase{"void main() { for i = 0; }", "Klammer auf erwartet\rZeile: 1, Spalte: 20"},
        ErrorCase{"void main() { for (; i < 1; i++) x++; }", "Startbedingung erwartet\rZeile: 1, Spalte: 19"},
        ErrorCase{"void main() { for (i = 0, i < 1; i++) x++; }", "Semikolon erwartet\rZeile: 1, Spalte: 25"},
        ErrorCase{"void main() { for (i = 0;; i++) x++; }", "Abbruchbedinung erwartet\rZeile: 1, Spalte: 25"},
        ErrorCase{"void main() { for (i = 0; i < 1;) x++; }",
                  "Schleifenz\xE4" "hl-Anweisung erwartet\rZeile: 1, Spalte: 32"},
        ErrorCase{"void main() { for (i = 0; i < 1; i++ x++; }",
                  "Klammer zu erwartet nach for-dekl\rZeile: 1, Spalte: 39"},
        ErrorCase{"void main() { for (i = 0; i < 1; i++) }",
                  "Datentyp erwartet\rZeile: 1, Spalte: 39"},
        ErrorCase{"void main() { return 1 }", "Semikolon erwartet\rZeile: 1, Spalte: 24"},
        ErrorCase{"x;", "R\xFC" "ckgabetyp erwartet\rZeile: 1, Spalte: 2"},
        ErrorCase{"void 1", "Funktionsbezeichner erwartet\rZeile: 1, Spalte: 7"},
        ErrorCase{"void f int", "Funktionsbezeichner erwartet\rZeile: 1, Spalte: 7"},
        ErrorCase{"void f(int) {}", "Bezeichner erwaret\rZeile: 1, Spalte: 11"},
        ErrorCase{"void f(x) {}", "Datentyp erwartet\rZeile: 1, Spalte: 9"},
        ErrorCase{"void f() { int a, 1; }", "Bezeichner erwartet\rZeile: 1, Spalte: 20"},
        ErrorCase{"void f() { int 1; }", "Bezeichner erwartet\rZeile: 1, Spalte: 17"},
        ErrorCase{"void f() { bool b[] 1; }", "Semikolon erwartet\rZeile: 1, Spalte: 22"},
        ErrorCase{"void main() { for (i = 0; i < 1, i++) x++; }", "Semikolon erwartet\rZeile: 1, Spalte: 32"},
        ErrorCase{"void main() { x = a[;]; }", "Ausdruck erwartet\rZeile: 1, Spalte: 20"},
        ErrorCase{"void main() { a[; }", "Ausdruck erwartet\rZeile: 1, Spalte: 16"},
        ErrorCase{"void main() { do", "Datentyp erwartet\rZeile: 0, Spalte: 0"},
        ErrorCase{"void main() { for (i = 0; i < 1; i++)", "Datentyp erwartet\rZeile: 0, Spalte: 0"},
        ErrorCase{"void main() { while (x) }", "Datentyp erwartet\rZeile: 1, Spalte: 25"},
        ErrorCase{"void main() { if (x) }", "Datentyp erwartet\rZeile: 1, Spalte: 22"},
        ErrorCase{"string s() return \"a\" x", "Semikolon erwartet\rZeile: 1, Spalte: 24"},
        ErrorCase{"void main() { f(a; }", "Klammer zu erwartet nach funktionsaufruf\rZeile: 1, Spalte: 18"},
        ErrorCase{"void f(int a b) { }", "Klammer zu erwartet nach parameter-def-list\rZeile: 1, Spalte: 15"},
        ErrorCase{"void f(int a,) { }", "Datentyp erwartet\rZeile: 1, Spalte: 14"},
        ErrorCase{"bool; int x;", "Funktionsbezeichner erwartet\rZeile: 1, Spalte: 5"}));

TEST(Parser, DeepNestingIsRefusedNotOverflowed)
{
    // Each opener is repeated 20000 times with nothing to close it. This exercises the nesting
    // limit for parentheses, negation and indexing separately.
    for (const std::string& open : {std::string("("), std::string("!"), std::string("a[")}) {
        std::string source = "int f() return ";
        for (int i = 0; i < 20000; ++i)
            source += open;
        ParsedScript script(source);
        EXPECT_FALSE(script.ok);
        ASSERT_EQ(script.log.boxes.size(), 1u);
        // Only the line is checked, because the column depends on where the depth check trips. The
        // first 80 characters of the box text are printed to help diagnose a failure.
        EXPECT_NE(script.log.boxes[0].text.find("Verschachtelung zu tief\rZeile: 1"), std::string::npos)
            << script.log.boxes[0].text.substr(0, 80);
    }
    // Nested ifs reach the limit through statement parsing rather than expression parsing. Here
    // only ParseErrorText is checked.
    std::string ifs = "void f() ";
    for (int i = 0; i < 20000; ++i)
        ifs += "if (a) ";
    ParsedScript script(ifs + "x = 1;");
    EXPECT_FALSE(script.ok);
    EXPECT_NE(script.parser->ParseErrorText.find("Verschachtelung zu tief"), std::string::npos);
}

TEST(Parser, NestingWithinTheLimitParses)
{
    std::string source = "int f() return ";
    // Staying ten levels below MaxParseNesting shows that depths just under the limit still parse.
    // It also keeps the test from depending on how many levels the surrounding return statement
    // uses.
    for (int i = 0; i < MaxParseNesting - 10; ++i)
        source += "(";
    source += "1";
    for (int i = 0; i < MaxParseNesting - 10; ++i)
        source += ")";
    ParsedScript script(source + ";");
    EXPECT_TRUE(script.ok) << script.parser->ParseErrorText;
}

// Parsing 50000 chained sums and 50000 statements must succeed. Sums and statement lists are
// handled by iteration, so their length is not limited by the nesting limit.
TEST(Parser, LongListsAreLoopsNotRecursion)
{
    std::string sum = "int f() return 1";
    std::string block = "void g() {";
    for (int i = 0; i < 50000; ++i) {
        sum += " + 1";
        block += " x = 1;";
    }
    ParsedScript sums(sum + ";");
    EXPECT_TRUE(sums.ok);
    ParsedScript blocks(block + " }");
    EXPECT_TRUE(blocks.ok);
}


// Failing operands that every enclosing "!" used to parse again: the work grows with the script,
// not exponentially, and the reported error is the one the grammar gives.
struct BacktrackCase {
    std::string prefix;
    std::string repeated;
    std::string suffix;
    // This is how many times repeated is appended between prefix and suffix.
    int count;
    std::string expectedError; // empty: the script parses
};

class Backtracking : public ::testing::TestWithParam<BacktrackCase> {};

TEST_P(Backtracking, StaysLinearAndKeepsTheGrammarsVerdict)
{
    // The source is built as prefix, then count copies of repeated, then suffix.
    const BacktrackCase& c = GetParam();
    std::string source = c.prefix;
    for (int i = 0; i < c.count; ++i)
        source += c.repeated;
    ParsedScript script(source + c.suffix);
    EXPECT_EQ(script.ok, c.expectedError.empty()) << script.parser->ParseErrorText;
    if (!c.expectedError.empty()) {
        EXPECT_EQ(script.parser->ParseErrorText, c.expectedError);
    }
    // The count includes the end token, because the loop runs until next is null.
    std::uint64_t tokens = 0;
    for (const TCToken* token = script.scanner.TokenList; token; token = token->next)
        ++tokens;
    // Parse work may grow by at most 60 units per token plus 100. Re-parsing the same operand once
    // for each enclosing level would exceed this bound.
    EXPECT_LE(script.parser->parseWork(), 60 * tokens + 100) << tokens << " tokens";
}

std::string columnText(int column)
{
    return "\rZeile: 1, Spalte: " + std::to_string(column);
}

// For these cases the expected column is the prefix length plus count times the repeat length. For
// example, "void m() f(" is 11 characters and "(!!!!a>" is 7, so 8 repeats give column 7 * 8 + 11
// = 67. The if case instead expects column 19, which is 11 + 8, the end of the first repetition.
// The last case closes all 100 parentheses and parses.
INSTANTIATE_TEST_SUITE_P(
    Cases, Backtracking,
    ::testing::Values(
        BacktrackCase{"void m() f(", "(!!!!a>", "", 8, "Klammer zu erwartet bei t5" + columnText(7 * 8 + 11)},
        BacktrackCase{"void m() f(", "(!!!!a>", "", 10, "Klammer zu erwartet bei t5" + columnText(7 * 10 + 11)},
        BacktrackCase{"void m() f(", "(!!!!a>", "", 20, "Klammer zu erwartet bei t5" + columnText(7 * 20 + 11)},
        BacktrackCase{"void m() f(", "(!!!!a>", "", 100, "Klammer zu erwartet bei t5" + columnText(7 * 100 + 11)},
        BacktrackCase{"int f() return ", "!(a>", "", 100, "Klammer zu erwartet bei t5" + columnText(4 * 100 + 15)},
        BacktrackCase{"int f() return ", "(!a<", ";", 100, "Klammer zu erwartet bei t5" + columnText(4 * 100 + 15)},
        BacktrackCase{"void m() { ", "if (!(a>", ") ;", 100, "Klammer zu erwartet bei t5" + columnText(19)},
        BacktrackCase{"int f() return ", "(!!!!a>", "1" + std::string(100, ')') + ";", 100, ""}));

TEST(Parser, FailedAttemptsLeaveNoNodesBehind)
{
    // This is the same failing input as the first Backtracking case with 8 repeats.
    std::string source = "void m() f(";
    for (int i = 0; i < 8; ++i)
        source += "(!!!!a>";
    ParsedScript failed(source);
    EXPECT_FALSE(failed.ok);
    // Nodes built by abandoned attempts are not kept, so at most the program root remains.
    EXPECT_LE(failed.parser->nodeCount(), 1u); // the program root
}

TEST(Parser, TooMuchWorkIsRefusedAtItsPosition)
{
    BoxLog log;
    Scanner scanner;
    // The scanner and parser are built directly instead of through ParsedScript, so that the work
    // limit can be set before parsing.
    scanner.scanSource(splitSourceLines("int f() return 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8;"));
    Parser parser(log.hook());
    // A limit of 20 units is too small for this eight-term sum, so parsing has to stop with a
    // refusal.
    parser.setWorkLimit(20);
    EXPECT_FALSE(parser.parseProgram(scanner.TokenList));
    ASSERT_EQ(log.boxes.size(), 1u);
    // Using rfind with start position 0 is a starts-with test. The column is left open because it
    // depends on where the budget ran out.
    EXPECT_EQ(log.boxes[0].text.rfind("Es ist ein Fehler aufgetreten:\r\rSkript zu komplex\rZeile: 1, Spalte: ", 0), 0u)
        << log.boxes[0].text;

    // Raising the limit to MaxParseWork and reusing the same parser and token list must succeed.
    // This shows that a refused parse leaves both reusable.
    parser.setWorkLimit(MaxParseWork);
    EXPECT_TRUE(parser.parseProgram(scanner.TokenList)) << parser.ParseErrorText;
}

} // namespace
} // namespace vk::script::test
