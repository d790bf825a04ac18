#pragma once
// Parser of the install scripts' language: a backtracking recursive-descent parser that reads the
// token list and builds one syntax tree under ProgramRoot. Its operator levels are its own
// (arithmetic binds looser than comparison and logic) and are part of the language.
#include "setup/script/c_scanner.h"
#include "setup/script/script_host.h"

#include <cstdint>
#include <deque>
#include <string>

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
    mutable std::uint64_t resolvedBy = 0; // serial number of the interpreter, 0 for none
    mutable std::int32_t symbol = -1;
    mutable std::int32_t number = 0;
    mutable std::uint8_t numberState = 0; // 0 not read yet, 1 valid, 2 outside 32 bits
};

// Deepest nesting of expressions and statements that a script may use.
inline constexpr int MaxParseNesting = 1000;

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

private:
    struct NestingTooDeep {
        TCToken* token;
    };
    class Nesting;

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
    bool expect(TCKind kind, const char* message);

    MessageHook showMessage_;
    std::deque<TCNode> nodes_;
    TCToken* current_ = nullptr;
    int nesting_ = 0;
};

} // namespace vk::script
