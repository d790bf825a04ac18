#pragma once
// Parser of the install scripts' language: a backtracking recursive-descent parser that reads the
// token list and builds one syntax tree under ProgramRoot. Its operator levels are its own
// (arithmetic binds looser than comparison and logic) and are part of the language.
//
// Backtracking stays linear: a rule that failed at a token is not tried there again (the
// failure is remembered), and the nodes of a failed attempt are dropped at once. A script that
// still needs more than MaxParseWork rule attempts is refused as too complex.
#include "setup/script/c_scanner.h"
#include "setup/script/script_host.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace vk::script {

struct TCNode {
    TCKind kind = ckNone;
    std::int32_t line = 0;   // of the operator or assignment token the node was made from
    std::int32_t column = 0; // likewise
    std::string text;        // name or literal; empty for other nodes
    TCNode* next = nullptr;  // next sibling
    TCNode* child = nullptr; // first child
    TCNode* lastChild = nullptr; // keeps appending a child constant-time

    // Filled in by the interpreter the first time it runs the node, so that names are not
    // looked up by text again on every pass.
    mutable std::uint64_t resolvedBy = 0; // serial number of the symbol table, 0 for none
    mutable std::int32_t symbol = -1;
    mutable std::int32_t number = 0;
    mutable std::uint8_t numberState = 0; // 0 not read yet, 1 valid, 2 outside 32 bits
};

// Deepest nesting of expressions and statements that a script may use.
inline constexpr int MaxParseNesting = 1000;
// Most rule attempts that parsing one script may take; a sound script needs a few dozen per token.
inline constexpr std::uint64_t MaxParseWork = 20'000'000;

class Parser {
public:
    explicit Parser(MessageHook showMessage = {});
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Parses the token list from firstToken. On a syntax error shows one box with the error at
    // the token furthest into the script and returns false.
    bool parseProgram(TCToken* firstToken);

    TCNode* ProgramRoot = nullptr;
    std::string ParseErrorText;
    std::int32_t ParseErrorIndex = -1;
    bool ParseErrorFlag = false;

    TCNode* newNode(TCKind kind, std::string text = {});
    static void addChild(TCNode* parent, TCNode* node);
    TCNode* addNewChild(TCNode* parent, TCKind kind, std::string text = {});

    // Rule attempts the last parseProgram took, and the nodes it keeps (for tests and benchmarks).
    std::uint64_t parseWork() const { return work_; }
    std::size_t nodeCount() const { return nodes_.size(); }
    // Lowers the work limit (tests show the refusal with small scripts).
    void setWorkLimit(std::uint64_t limit) { workLimit_ = limit; }

private:
    struct NestingTooDeep {
        TCToken* token;
    };
    struct TooComplex {
        TCToken* token;
    };
    class Nesting;

    enum class Rule : std::uint8_t {
        Function, ParameterList, Parameter, Declaration, Block, Statement, Assignment, If, While,
        DoWhile, For, Return, Call, Factor, Level0 // Level0 + n for expression level n
    };
    static constexpr int RuleCount = static_cast<int>(Rule::Level0) + 5;
    // Runs one rule at the current token unless it is known to fail there; a failure restores
    // the cursor (so a rule's body just returns false), drops the attempt's nodes and is
    // remembered.
    template <typename Body>
    bool remembered(Rule rule, Body body);
    void failAt(const TCToken* token, const std::string& message);

    TCToken* nextToken();
    TCKind nextTokenKind() { return nextToken()->kind; }
    TCToken* currentToken() const { return current_; }
    void setCurrentToken(TCToken* token) { current_ = token; }
    TCKind peekKind() const { return current_->kind; }
    void parseError(const std::string& message, const TCToken* token);
    TCNode* operatorNode(const TCToken* token);

    bool parseFunction(TCNode*& node);
    bool parseParameterList(TCNode*& node);
    bool parseParameter(TCNode*& node);
    bool parseDeclaration(TCNode*& node);
    bool parseBlock(TCNode*& node);
    bool parseStatement(TCNode*& node);
    bool parseAssignment(TCNode*& node);
    bool parseIf(TCNode*& node);
    bool parseWhile(TCNode*& node);
    bool parseDoWhile(TCNode*& node);
    bool parseFor(TCNode*& node);
    bool parseReturn(TCNode*& node);
    bool parseCall(TCNode*& node);
    // Expressions: level 0 ("+", "-"), 1 ("*", "/", "%"), 2 ("||"), 3 ("&&"), 4 (comparisons),
    // then the factors.
    bool parseExpression(TCNode*& node);
    bool parseLevel(TCNode*& node, int level);
    bool parseOperand(TCNode*& node, int level);
    bool parseFactor(TCNode*& node);
    bool parseIndex(TCNode* target, TCToken*& bracket);
    // The expect-or-fail step of a rule: takes the next token and returns it when it is of the
    // kind wanted, else records message at it and returns nullptr. A rule that then fails gets
    // its cursor back from remembered().
    TCToken* consume(TCKind kind, const char* message);
    TCToken* consume(bool (*accepts)(TCKind), const char* message);

    MessageHook showMessage_;
    std::deque<TCNode> nodes_;
    TCToken* current_ = nullptr;
    int nesting_ = 0;
    // Deepest nesting reached since the rule attempt now running began.
    int peakNesting_ = 0;
    std::uint64_t work_ = 0;
    std::uint64_t workLimit_ = MaxParseWork;
    // Failed attempts by token index and rule: the nesting depth each one needed beyond its start
    // (a replay deeper down might have reached the limit instead of failing).
    std::unordered_map<std::uint64_t, int> failures_;
};

} // namespace vk::script
