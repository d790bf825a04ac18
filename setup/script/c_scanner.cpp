/*
 * Turns the script's lines into one linked list of classified tokens in four passes. scanLine cuts
 * each normalised line into words, separators, quoted literals and upper-cased keywords.
 * mergeOperators joins adjacent one-character operators, and classify sets the kinds. finish
 * appends the end token, numbers the list and rewrites literals and names. The tokens live in a
 * deque so their addresses stay valid while the list links them, and last_ tracks the tail for
 * appending. The passes must run in this order, since classify relies on merged texts and finish
 * on classified kinds.
 */
#include "setup/script/c_scanner.h"

#include "platform/errors.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace vk::script {

namespace {

// Each of these ends the word before it and becomes a one-character token of its own. Quotes, "$"
// and "#" are not among them, so they stay inside words.
constexpr std::string_view SeparatorChars = "=(){}<>;,+-*/!%[]";

// Words that reach the classifier in upper case whatever case the script uses. TYPEDEF and
// STRUCT have no kind of their own and end up as names.
constexpr std::array<std::string_view, 14> Keywords = {
    "IF",  "DO",   "FOR",  "WHILE",  "ELSE",   "TRUE",    "FALSE",
    "INT", "BOOL", "VOID", "STRING", "RETURN", "TYPEDEF", "STRUCT"};

// Matched against the final token text, so keywords match only once scanLine has upper-cased them,
// and two-character operators only once mergeOperators has joined them.
constexpr std::pair<std::string_view, TCKind> ExactTexts[] = {
    {"WHILE", ckWhile},   {"FOR", ckFor},         {"RETURN", ckReturn},  {"(", ckOpenParen},
    {")", ckCloseParen},  {"{", ckOpenBrace},     {"}", ckCloseBrace},   {",", ckComma},
    {";", ckSemicolon},   {"+", ckPlus},          {"-", ckMinus},        {"*", ckStar},
    {"/", ckSlash},       {"<", ckLess},          {">", ckGreater},      {"!=", ckNotEqual},
    {"=", ckAssign},      {"==", ckEqual},        {"&&", ckAnd},         {"||", ckOr},
    {"!", ckNot},         {"IF", ckIf},           {"ELSE", ckElse},      {"<=", ckLessEqual},
    {">=", ckGreaterEqual}, {"++", ckIncrement},  {"+=", ckPlusAssign},  {"--", ckDecrement},
    {"-=", ckMinusAssign}, {"*=", ckStarAssign},  {"/=", ckSlashAssign}, {"INT", ckInt},
    {"BOOL", ckBool},     {"STRING", ckStringType}, {"VOID", ckVoid},    {"%", ckPercent},
    {"%=", ckPercentAssign}, {"[", ckOpenBracket}, {"]", ckCloseBracket}, {"[]", ckArrayBrackets},
    {"DO", ckDo},         {"TRUE", ckTrue},       {"FALSE", ckFalse},
};

// Length of TYPEDEF, the longest entry of Keywords; longer words are never checked against the
// list.
constexpr std::size_t LongestKeyword = 7;

bool isSeparator(char c) { return SeparatorChars.find(c) != std::string_view::npos; }

// Blanks and control characters, as trimming sees them.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<unsigned> hexDigit(char c)
{
    if (isDigit(c))
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlankOrControl(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlankOrControl(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string asciiUpperCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool isKeyword(std::string_view upper)
{
    for (std::string_view k : Keywords)
        if (k == upper)
            return true;
    return false;
}

// Step 1 of a line: ends trimmed, one blank appended, every run of blanks made one blank.
std::string normalised(std::string_view line)
{
    std::string out;
    out.reserve(line.size() + 1);
    for (char c : trimmed(line)) {
        if (c == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += c;
    }
    // The appended blank means scanLine always sees a blank after the last word and flushes it.
    out += ' ';
    return out;
}

// Only two one-character tokens merge, whatever blanks stood between them in the source: "<" then
// "=" gives "<=", and "++", "--" and "[]" form likewise.
bool isMergedPair(const std::string& first, const std::string& second)
{
    if (first.size() != 1 || second.size() != 1)
        return false;
    const char a = first[0];
    const char b = second[0];
    if (b == '=' && std::string_view("=!<>+-*/%").find(a) != std::string_view::npos)
        return true;
    return (a == '+' && b == '+') || (a == '-' && b == '-') || (a == '[' && b == ']');
}

TCKind exactKind(const std::string& text)
{
    for (const auto& [t, kind] : ExactTexts)
        if (t == text)
            return kind;
    return ckNone;
}

bool allDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// "$" and hexadecimal digits ("$" alone is 0): the low 32 bits read as a signed number.
std::optional<std::int32_t> dollarNumber(std::string_view s)
{
    if (s.empty() || s[0] != '$')
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : s.substr(1)) {
        const auto digit = hexDigit(c);
        if (!digit)
            return std::nullopt;
        // Digits beyond eight shift the high ones out, so "$123456789" reads as 0x23456789, and
        // "$FFFFFFFF" gives -1.
        value = (value << 4) | *digit;
    }
    return static_cast<std::int32_t>(value);
}

// The integer after "#": decimal within the signed 32-bit range, or "$" and hexadecimal digits
// worth at most 32 bits.
std::optional<std::int32_t> charCodeNumber(std::string_view s)
{
    if (s.empty())
        return std::nullopt;
    const bool hex = s[0] == '$';
    if (hex)
        s.remove_prefix(1);
    if (s.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : s) {
        const auto digit = hex ? hexDigit(c) : (isDigit(c) ? std::optional<unsigned>(c - '0') : std::nullopt);
        if (!digit)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + *digit;
        // Checked after each digit, so the 64-bit value cannot overflow before the limit refuses
        // it: "2147483648" fails while "$80000000" passes.
        if (value > (hex ? 0xFFFFFFFFull : 0x7FFFFFFFull))
            return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

std::vector<std::string> splitSourceLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string current;
    bool pending = false; // a line has begun that no line break has ended yet
    // A zero byte stops the text as if it ended there.
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        current += c;
        pending = true;
    }
    // A last line is added only if it has characters, so "a\n" gives one line and "a\n\n" gives
    // "a" and an empty line.
    if (pending)
        lines.push_back(std::move(current));
    return lines;
}

void Scanner::scanSource(const std::vector<std::string>& lines)
{
    // Resetting lets a Scanner scan again; the tokens of an earlier scan are destroyed here.
    tokens_.clear();
    TokenList = nullptr;
    last_ = nullptr;
    std::int32_t lineNumber = 0;
    for (const std::string& line : lines)
        scanLine(line, ++lineNumber);
    mergeOperators();
    classify();
    finish();
}

void Scanner::addToken(std::string_view text, std::int32_t line, std::int32_t column)
{
    text = trimmed(text);
    if (text.empty())
        return;
    TCToken& token = tokens_.emplace_back();
    // Texts longer than MaxTextLength are cut, not refused.
    token.text = std::string(text.substr(0, MaxTextLength));
    token.line = line;
    token.column = column;
    if (last_)
        last_->next = &token;
    else
        TokenList = &token;
    last_ = &token;
}

void Scanner::scanLine(std::string_view text, std::int32_t lineNumber)
{
    const std::string line = normalised(text);
    const std::size_t n = line.size();
    std::string word;
    bool inString = false;
    for (std::size_t p = 0; p < n; ++p) {
        const char c = line[p];
        const auto column = static_cast<std::int32_t>(p + 1);
        word += c;
        // A quote toggles string mode. The closing quote emits the whole word, quotes included,
        // which classify later recognises as a literal.
        if (c == '"') {
            inString = !inString;
            if (!inString) {
                addToken(word, lineNumber, column - 1);
                word.clear();
            }
        }
        // Inside a literal, separators and blanks stay part of the text.
        if (inString)
            continue;
        // "//" opens a comment only where its first "/" begins a word.
        if (word == "/" && p + 1 < n && line[p + 1] == '/')
            return;
        // The text gathered before the separator and the separator itself become two tokens, both
        // given the separator's column.
        if (isSeparator(c)) {
            if (word.size() > 1)
                addToken(std::string_view(word).substr(0, word.size() - 1), lineNumber, column);
            addToken(std::string_view(&c, 1), lineNumber, column);
            word.clear();
        }
        // The blank that normalised left between words, and at the end, flushes the word. addToken
        // drops the token when it is the blank alone.
        if (!word.empty() && word.back() == ' ') {
            addToken(std::string_view(word).substr(0, word.size() - 1), lineNumber, column);
            word.clear();
        }
        // A word of up to seven characters followed by a separator or blank is tried as a keyword
        // in upper case, so "While(" yields "WHILE" at the column of its "W". A word that is not a
        // keyword is left for the separator or blank rule on the next character.
        if (!word.empty() && word.size() <= LongestKeyword && p + 1 < n &&
            (isSeparator(line[p + 1]) || line[p + 1] == ' ')) {
            const std::string upper = asciiUpperCase(word);
            if (isKeyword(upper)) {
                addToken(upper, lineNumber, column - static_cast<std::int32_t>(word.size()) + 1);
                word.clear();
            }
        }
    }
    // A literal still open at the end of the line is dropped with the word it began in.
}

void Scanner::mergeOperators()
{
    // Once a pair merges, the loop continues after the absorbed token, so "+" "+" "+" yields "++"
    // and "+". The absorbed token stays in the deque unlinked and keeps index -1.
    for (TCToken* t = TokenList; t; t = t->next) {
        TCToken* second = t->next;
        if (second && isMergedPair(t->text, second->text)) {
            t->text += second->text;
            t->next = second->next;
            if (last_ == second)
                last_ = t;
        }
    }
}

void Scanner::classify()
{
    // The checks run in order and a later match overrides an earlier one, so a digit-only or "$"
    // text is a number whatever exactKind said. Texts are never empty here, since addToken drops
    // empty ones.
    for (TCToken* t = TokenList; t; t = t->next) {
        const std::string& text = t->text;
        t->kind = exactKind(text);
        // A lone quote also counts, its front and back being the same character; finish turns it
        // into an empty string.
        if (text.front() == '"' && text.back() == '"')
            t->kind = ckString;
        if (text.front() == '#')
            t->kind = ckCharCode;
        if (allDigits(text))
            t->kind = ckNumber;
        if (const auto value = dollarNumber(text)) {
            t->kind = ckNumber;
            // The number is stored as decimal text, so "$FF" becomes "255".
            t->text = std::to_string(*value);
        }
    }
}

void Scanner::finish()
{
    // The end token has empty text and line and column 0, so the list is never empty after a scan.
    TCToken& end = tokens_.emplace_back();
    end.kind = ckEnd;
    if (last_)
        last_->next = &end;
    else
        TokenList = &end;
    last_ = &end;

    // Indices count only linked tokens, the end token included.
    std::int32_t index = 0;
    for (TCToken* t = TokenList; t; t = t->next) {
        t->index = index++;
        switch (t->kind) {
        case ckString:
            t->text = t->text.size() >= 2 ? t->text.substr(1, t->text.size() - 2) : std::string();
            break;
        case ckCharCode: {
            // A decimal or "$"-hex code whose low byte becomes a one-character string: "#65" and
            // "#$41" give "A", and so does "#321" (0x141).
            const std::string rest = t->text.substr(1);
            const auto code = charCodeNumber(rest);
            if (!code)
                throw ConvertError("'" + rest + "' ist kein g\xFC" "ltiger Integerwert"); // gültiger
            t->text = std::string(1, static_cast<char>(*code & 0xFF));
            t->kind = ckString;
            break;
        }
        case ckNone:
            // A remaining name whose next token is "(" is a function name, for "foo (" as well as
            // "foo("; any other remaining name is an identifier.
            t->kind = t->next && t->next->kind == ckOpenParen ? ckFuncName : ckIdent;
            break;
        default:
            break;
        }
    }
}

} // namespace vk::script
