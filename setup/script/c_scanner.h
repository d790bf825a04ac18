#pragma once
// Scanner of the install scripts' language: turns the script's lines into one linked list of
// classified tokens. Scanning fails only on a malformed character code ("#x"); whatever else it
// cannot place becomes a name token and is left for the parser to reject.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vk::script {

// One numbering for token kinds, syntax-node kinds and value kinds. Values 2, 3, 5, 13 and 48
// are not used.
enum TCKind : std::int32_t {
    ckNone = 0, // unclassified token; as a node: a call made by a control event
    ckNumber = 1,
    ckCall = 4,
    ckWhile = 6,
    ckFor = 7,
    ckReturn = 8,
    ckOpenParen = 9,
    ckCloseParen = 10,
    ckOpenBrace = 11,
    ckCloseBrace = 12,
    ckComma = 14,
    ckSemicolon = 15,
    ckPlus = 16,
    ckMinus = 17,
    ckStar = 18,
    ckSlash = 19,
    ckLess = 20,
    ckGreater = 21,
    ckNotEqual = 22,
    ckAssign = 23,
    ckEqual = 24,
    ckAnd = 25,
    ckOr = 26,
    ckNot = 27,
    ckIf = 28,
    ckElse = 29,
    ckLessEqual = 30,
    ckGreaterEqual = 31,
    ckIncrement = 32,
    ckPlusAssign = 33,
    ckDecrement = 34,
    ckMinusAssign = 35,
    ckStarAssign = 36,
    ckSlashAssign = 37,
    ckProgram = 38,
    ckString = 39,
    ckInt = 40,
    ckBool = 41,
    ckStringType = 42,
    ckParamList = 43,
    ckDeclaration = 44,
    ckFunction = 45,
    ckEnd = 46,
    ckBlock = 47,
    ckIfStatement = 49,
    ckFuncName = 50,
    ckIdent = 51,
    ckVoid = 52,
    ckPercent = 53,
    ckPercentAssign = 54,
    ckOpenBracket = 55,
    ckCloseBracket = 56,
    ckArrayBrackets = 57,
    ckArrayMarker = 58,
    ckDo = 59,
    ckTrue = 60,
    ckFalse = 61,
    ckCharCode = 62,
};

// Texts of tokens, names and literals hold at most this many characters.
inline constexpr std::size_t MaxTextLength = 255;

struct TCToken {
    std::string text;
    TCKind kind = ckNone;
    std::int32_t line = 0;   // 1-based source line; 0 for the end token
    std::int32_t column = 0; // 1-based position in the normalised line; 0 for the end token
    TCToken* next = nullptr;
    std::int32_t index = -1; // position in the finished token list, counted from 0
};

// The script text cut into lines as the installer reads it: a line ends at CR LF, at a lone CR
// or at a lone LF; a zero byte ends the text.
std::vector<std::string> splitSourceLines(std::string_view text);

class Scanner {
public:
    Scanner() = default;
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Scans the whole script (line 1 first). Afterwards TokenList holds at least the end token.
    // Throws vk::ConvertError for a "#" that is not followed by an integer.
    void scanSource(const std::vector<std::string>& lines);

    // Head of the token list; nullptr before the first scan.
    TCToken* TokenList = nullptr;

private:
    void scanLine(std::string_view text, std::int32_t lineNumber);
    void addToken(std::string_view text, std::int32_t line, std::int32_t column);
    void mergeOperators();
    void classify();
    void finish();

    std::deque<TCToken> tokens_; // stable addresses; the list links them
    TCToken* last_ = nullptr;
};

} // namespace vk::script
