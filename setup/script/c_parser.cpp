/*
 * Turns the token chain into a syntax tree by recursive descent, one method per grammar rule,
 * building nodes in nodes_ and linking children through child, next and lastChild. Every rule runs
 * through remembered, which rewinds the cursor and drops the nodes of a failed attempt, and
 * records that failure per start token and rule so that the many alternatives tried at one place
 * cost each rule only once there. A work counter and the Nesting guard bound the parse;
 * parseProgram catches their exceptions and turns them into an error at the token reached. Errors
 * keep the message of the furthest token, which parseProgram shows through the message hook.
 */
#include "setup/script/c_parser.h"

#include <algorithm>
#include <utility>

namespace vk::script {

namespace {

// Texts with umlauts are written as Windows-1252 bytes; the literal is split where a letter
// would otherwise extend the hexadecimal escape.
const char* const ReturnTypeExpected = "R\xFC" "ckgabetyp erwartet";                 // Rückgabetyp
const char* const LoopStepExpected = "Schleifenz\xE4" "hl-Anweisung erwartet";       // Schleifenzähl
const char* const NestingTooDeepText = "Verschachtelung zu tief";
const char* const TooComplexText = "Skript zu komplex";

// Only return types admit void; parameters and declarations take isDataType.
bool isReturnType(TCKind k) { return k == ckInt || k == ckBool || k == ckStringType || k == ckVoid; }
bool isDataType(TCKind k) { return k == ckInt || k == ckBool || k == ckStringType; }

bool isAssignmentOperator(TCKind k)
{
    return k == ckAssign || k == ckPlusAssign || k == ckMinusAssign || k == ckStarAssign ||
           k == ckSlashAssign || k == ckPercentAssign;
}

// The operators of each expression level, loosest first; the operands of the last level are
// factors.
bool isLevelOperator(int level, TCKind k)
{
    // Levels 0 to 4 bind ever tighter: + and -, then *, / and %, then ||, then &&, then
    // comparisons. So a + b < c parses as a + (b < c), and a * b || c as a * (b || c).
    switch (level) {
    case 0: return k == ckPlus || k == ckMinus;
    case 1: return k == ckStar || k == ckSlash || k == ckPercent;
    case 2: return k == ckOr;
    case 3: return k == ckAnd;
    default:
        return k == ckLess || k == ckGreater || k == ckNotEqual || k == ckEqual ||
               k == ckLessEqual || k == ckGreaterEqual;
    }
}
// The last level, whose operands are factors rather than another level (see parseOperand).
constexpr int ComparisonLevel = 4;

// Appended to every message, with a line break between the text and the position.
std::string position(const TCToken* token)
{
    return "\rZeile: " + std::to_string(token->line) + ", Spalte: " + std::to_string(token->column);
}

} // namespace

// Counts the nesting of statements and expressions, so that a script cannot drive the
// recursive descent into the native stack's limit.
class Parser::Nesting {
public:
    // The limit is checked before counting, so at most MaxParseNesting guards are live at once;
    // the peak is what remembered measures as a rule's depth.
    explicit Nesting(Parser& parser) : parser_(parser)
    {
        if (parser_.nesting_ >= MaxParseNesting)
            throw NestingTooDeep{parser_.current_};
        ++parser_.nesting_;
        parser_.peakNesting_ = std::max(parser_.peakNesting_, parser_.nesting_);
    }
    // Runs also when a rule throws, so the count stays exact while the stack unwinds.
    ~Nesting() { --parser_.nesting_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    Parser& parser_;
};

Parser::Parser(MessageHook showMessage) : showMessage_(std::move(showMessage)) {}

template <typename Body>
bool Parser::remembered(Rule rule, Body body)
{
    // Every rule attempt counts, whether it succeeds or not; past workLimit_ the whole parse stops
    // as too complex.
    if (++work_ > workLimit_)
        throw TooComplex{current_};
    TCToken* start = current_;
    // One key per start token and rule: token index 7 with rule r gives 7 * RuleCount + r.
    const std::uint64_t key =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(start->index)) * RuleCount + static_cast<int>(rule);
    // A failure is reused only when rerunning it at this nesting could not reach the limit, so the
    // cached answer is the one a fresh attempt would give; the peak is raised as if the attempt
    // had run.
    if (const auto known = failures_.find(key); known != failures_.end() && nesting_ + known->second <= MaxParseNesting) {
        peakNesting_ = std::max(peakNesting_, nesting_ + known->second);
        return false;
    }
    const std::size_t nodesBefore = nodes_.size();
    // The outer peak is set aside and the peak restarted at the current nesting, so needed
    // measures this attempt's own depth; the larger of both is restored afterwards.
    const int outerPeak = peakNesting_;
    peakNesting_ = nesting_;
    const bool parsed = body();
    const int needed = peakNesting_ - nesting_;
    peakNesting_ = std::max(outerPeak, peakNesting_);
    // A failure rewinds the cursor and discards every node the attempt created; successes are not
    // cached and run again each time.
    if (!parsed) {
        current_ = start;
        nodes_.resize(nodesBefore);
        failures_.try_emplace(key, needed);
    }
    return parsed;
}

// Unlike parseError, this overwrites any earlier message, since the parse ends at this token.
void Parser::failAt(const TCToken* token, const std::string& message)
{
    ParseErrorFlag = true;
    ParseErrorText = message + position(token);
    ParseErrorIndex = token->index;
}

TCNode* Parser::newNode(TCKind kind, std::string text)
{
    TCNode& node = nodes_.emplace_back();
    node.kind = kind;
    node.text = std::move(text);
    return &node;
}

// A null node is ignored, so optional parts such as an absent else can be passed without a check.
void Parser::addChild(TCNode* parent, TCNode* node)
{
    if (!node)
        return;
    if (parent->lastChild)
        parent->lastChild->next = node;
    else
        parent->child = node;
    parent->lastChild = node;
}

TCNode* Parser::addNewChild(TCNode* parent, TCKind kind, std::string text)
{
    TCNode* node = newNode(kind, std::move(text));
    addChild(parent, node);
    return node;
}

// Only operator nodes get a line and column, which the run-time errors report.
TCNode* Parser::operatorNode(const TCToken* token)
{
    TCNode* node = newNode(token->kind);
    node->line = token->line;
    node->column = token->column;
    return node;
}

// The cursor never moves past the end token: every rule fails on it.
TCToken* Parser::nextToken()
{
    TCToken* token = current_;
    if (token->kind != ckEnd && token->next)
        current_ = token->next;
    return token;
}

// Keeps the message of the furthest token reached; an error at an earlier or equal index sets the
// flag but keeps the earlier text.
void Parser::parseError(const std::string& message, const TCToken* token)
{
    ParseErrorFlag = true;
    if (token->index > ParseErrorIndex) {
        ParseErrorText = message + position(token);
        ParseErrorIndex = token->index;
    }
}

bool Parser::parseProgram(TCToken* firstToken)
{
    // -1 lets an error at token 0 be recorded as the first one.
    ParseErrorIndex = -1;
    ParseErrorText.clear();
    failures_.clear();
    work_ = 0;
    ProgramRoot = newNode(ckProgram);
    current_ = firstToken;
    nesting_ = 0;
    peakNesting_ = 0;
    try {
        while (true) {
            // Reset for each item, so errors left by alternatives tried and abandoned inside a
            // successful item do not fail the program.
            ParseErrorFlag = false;
            if (!current_ || current_->kind == ckEnd)
                break;
            TCNode* item = nullptr;
            // The function rule is tried first; it needs a function name after the type, so a
            // declaration fails it and is tried next.
            if (parseFunction(item)) {
                addChild(ProgramRoot, item);
                continue;
            }
            if (parseDeclaration(item) && consume(ckSemicolon, "Semikolon erwartet")) {
                addChild(ProgramRoot, item);
                continue;
            }
            ParseErrorFlag = true; // a failed item has always recorded its error
            break;
        }
    } catch (const NestingTooDeep& tooDeep) {
        failAt(tooDeep.token, NestingTooDeepText);
    } catch (const TooComplex& tooComplex) {
        failAt(tooComplex.token, TooComplexText);
    }
    if (!ParseErrorFlag)
        return true;
    if (showMessage_)
        showMessage_("Fehler", "Es ist ein Fehler aufgetreten:\r\r" + ParseErrorText, BoxIcon::None);
    return false;
}

// The token is consumed even on a mismatch; the enclosing remembered rewinds it when the rule
// fails.
TCToken* Parser::consume(TCKind kind, const char* message)
{
    TCToken* token = nextToken();
    if (token->kind == kind)
        return token;
    parseError(message, token);
    return nullptr;
}

TCToken* Parser::consume(bool (*accepts)(TCKind), const char* message)
{
    TCToken* token = nextToken();
    if (accepts(token->kind))
        return token;
    parseError(message, token);
    return nullptr;
}

bool Parser::parseFunction(TCNode*& node)
{
    return remembered(Rule::Function, [&] {
        TCToken* type = consume(isReturnType, ReturnTypeExpected);
        if (!type)
            return false;
        TCToken* name = consume(ckFuncName, "Funktionsbezeichner erwartet");
        if (!name)
            return false;
        TCNode* params = nullptr;
        TCNode* body = nullptr;
        if (!parseParameterList(params) || !parseBlock(body))
            return false;
        node = newNode(ckFunction, name->text);
        addNewChild(node, type->kind);
        // An empty parameter list adds no node, so a function's children are its return type, its
        // parameters if any, then its block.
        if (params->child)
            addChild(node, params);
        addChild(node, body);
        return true;
    });
}

bool Parser::parseParameterList(TCNode*& node)
{
    return remembered(Rule::ParameterList, [&] {
        if (!consume(ckOpenParen, "Klammer auf erwartet"))
            return false;
        node = newNode(ckParamList);
        // () gives an empty list; otherwise parameters are separated by commas, and each comma
        // must be followed by another parameter.
        if (peekKind() == ckCloseParen) {
            nextToken();
            return true;
        }
        while (true) {
            TCNode* param = nullptr;
            if (!parseParameter(param))
                return false;
            addChild(node, param);
            if (peekKind() == ckCloseParen) {
                nextToken();
                return true;
            }
            if (!consume(ckComma, "Klammer zu erwartet nach parameter-def-list"))
                return false;
        }
    });
}

bool Parser::parseParameter(TCNode*& node)
{
    return remembered(Rule::Parameter, [&] {
        TCToken* type = consume(isDataType, "Datentyp erwartet");
        if (!type)
            return false;
        TCToken* name = consume(ckIdent, "Bezeichner erwaret");
        if (!name)
            return false;
        node = newNode(ckDeclaration);
        addNewChild(node, type->kind);
        addNewChild(node, ckIdent, name->text);
        return true;
    });
}

bool Parser::parseDeclaration(TCNode*& node)
{
    return remembered(Rule::Declaration, [&] {
        TCToken* type = consume(isDataType, "Datentyp erwartet");
        if (!type)
            return false;
        TCToken* name = consume(ckIdent, "Bezeichner erwartet");
        if (!name)
            return false;
        node = newNode(ckDeclaration);
        TCNode* typeNode = addNewChild(node, type->kind);
        addNewChild(node, ckIdent, name->text);
        // [] is allowed only after the first name, and its marker goes under the type node, so
        // every name of the declaration becomes an array.
        if (peekKind() == ckArrayBrackets) {
            nextToken();
            addNewChild(typeNode, ckArrayMarker);
        }
        while (peekKind() == ckComma) {
            nextToken();
            TCToken* more = consume(ckIdent, "Bezeichner erwartet");
            if (!more)
                return false;
            addNewChild(node, ckIdent, more->text);
        }
        return true;
    });
}

bool Parser::parseBlock(TCNode*& node)
{
    return remembered(Rule::Block, [&] {
        TCNode* statement = nullptr;
        // A single statement without braces becomes a block of its own; otherwise statements are
        // read after { until one fails, and the next token must be }.
        if (parseStatement(statement)) {
            node = newNode(ckBlock);
            addChild(node, statement);
            return true;
        }
        if (nextTokenKind() != ckOpenBrace)
            return false;
        node = newNode(ckBlock);
        while (parseStatement(statement))
            addChild(node, statement);
        return nextTokenKind() == ckCloseBrace;
    });
}

bool Parser::parseStatement(TCNode*& node)
{
    return remembered(Rule::Statement, [&] {
        // Counts statement nesting, so deeply nested blocks reach the same limit as nested
        // expressions.
        Nesting nesting(*this);
        // An assignment, call or declaration that parsed but lacks its ";" fails the statement.
        auto semicolon = [&] { return consume(ckSemicolon, "Semikolon erwartet") != nullptr; };
        // Assignments start with an identifier, calls with a function name and declarations with a
        // data type; only these three need a ; here, the other forms take none.
        if (parseAssignment(node))
            return semicolon();
        if (parseIf(node))
            return true;
        if (parseCall(node))
            return semicolon();
        if (parseReturn(node) || parseWhile(node) || parseDoWhile(node) || parseFor(node))
            return true;
        if (parseDeclaration(node))
            return semicolon();
        return false;
    });
}

bool Parser::parseIndex(TCNode* target, TCToken*& bracket)
{
    // The [ is consumed here; the index expression becomes the target's child, which is how an
    // indexed variable looks in the tree.
    bracket = nextToken();
    TCNode* index = nullptr;
    if (!parseExpression(index)) {
        parseError("Ausdruck erwartet", bracket);
        return false;
    }
    if (!consume(ckCloseBracket, "Eckige Klammer zu erwartet"))
        return false;
    addChild(target, index);
    return true;
}

bool Parser::parseAssignment(TCNode*& node)
{
    return remembered(Rule::Assignment, [&] {
        TCToken* name = nextToken();
        if (name->kind != ckIdent)
            return false;
        TCNode* target = newNode(ckIdent, name->text);
        TCToken* bracket = nullptr;
        if (peekKind() == ckOpenBracket && !parseIndex(target, bracket))
            return false;
        // The node takes the operator's kind: target and value for = and the compound forms, the
        // target alone for ++ and --.
        TCToken* op = nextToken();
        if (isAssignmentOperator(op->kind)) {
            TCNode* value = nullptr;
            if (!parseExpression(value)) {
                parseError("Ausdruck erwartet", bracket ? bracket : op);
                return false;
            }
            node = operatorNode(op);
            addChild(node, target);
            addChild(node, value);
            return true;
        }
        if (op->kind == ckIncrement || op->kind == ckDecrement) {
            node = operatorNode(op);
            addChild(node, target);
            return true;
        }
        parseError("Zuweisungsoperator erwartet", op);
        return false;
    });
}

bool Parser::parseIf(TCNode*& node)
{
    return remembered(Rule::If, [&] {
        if (nextTokenKind() != ckIf)
            return false;
        TCNode* condition = nullptr;
        TCNode* thenBlock = nullptr;
        TCNode* elseBlock = nullptr;
        if (!consume(ckOpenParen, "Klammer auf erwartet") || !parseExpression(condition) ||
            !consume(ckCloseParen, "Klammer zu erwartet nach if-cond") || !parseBlock(thenBlock))
            return false;
        if (peekKind() == ckElse) {
            nextToken();
            if (!parseBlock(elseBlock))
                return false;
        }
        // Children are condition, then-block and else-block; without else there are only two.
        node = newNode(ckIfStatement);
        addChild(node, condition);
        addChild(node, thenBlock);
        addChild(node, elseBlock);
        return true;
    });
}

bool Parser::parseWhile(TCNode*& node)
{
    return remembered(Rule::While, [&] {
        TCNode* condition = nullptr;
        TCNode* body = nullptr;
        if (nextTokenKind() != ckWhile || !consume(ckOpenParen, "Klammer Auf erwartet") ||
            !parseExpression(condition) || !consume(ckCloseParen, "Klammer zu erwartet nach prewhile") ||
            !parseBlock(body))
            return false;
        node = newNode(ckWhile);
        addChild(node, condition);
        addChild(node, body);
        return true;
    });
}

bool Parser::parseDoWhile(TCNode*& node)
{
    return remembered(Rule::DoWhile, [&] {
        TCToken* doToken = nextToken();
        if (doToken->kind != ckDo)
            return false;
        TCNode* body = nullptr;
        if (!parseBlock(body)) {
            parseError("Anweisung(en) erwartet", doToken);
            return false;
        }
        TCToken* whileToken = consume(ckWhile, "\"while\" erwartet");
        if (!whileToken)
            return false;
        // A missing "(" is reported at the "while" before it.
        TCToken* open = nextToken();
        if (open->kind != ckOpenParen) {
            parseError("Klammer Auf erwartet", whileToken);
            return false;
        }
        TCNode* condition = nullptr;
        if (!parseExpression(condition)) {
            parseError("Bedingung erwartet", open);
            return false;
        }
        if (!consume(ckCloseParen, "Klammer zu erwartet nach postwhile cond"))
            return false;
        // Children are body then condition, the reverse of a while node.
        node = newNode(ckDo);
        addChild(node, body);
        addChild(node, condition);
        return true;
    });
}

bool Parser::parseFor(TCNode*& node)
{
    return remembered(Rule::For, [&] {
        if (nextTokenKind() != ckFor)
            return false;
        TCToken* open = consume(ckOpenParen, "Klammer auf erwartet");
        if (!open)
            return false;
        TCNode* init = nullptr;
        // Start and step must be assignments, ++ and -- included, while the condition is any
        // expression; the children are init, condition, step and body.
        if (!parseAssignment(init)) {
            parseError("Startbedingung erwartet", open);
            return false;
        }
        TCToken* firstSemicolon = consume(ckSemicolon, "Semikolon erwartet");
        if (!firstSemicolon)
            return false;
        TCNode* condition = nullptr;
        if (!parseExpression(condition)) {
            parseError("Abbruchbedinung erwartet", firstSemicolon);
            return false;
        }
        TCToken* secondSemicolon = consume(ckSemicolon, "Semikolon erwartet");
        if (!secondSemicolon)
            return false;
        TCNode* step = nullptr;
        if (!parseAssignment(step)) {
            parseError(LoopStepExpected, secondSemicolon);
            return false;
        }
        TCToken* close = consume(ckCloseParen, "Klammer zu erwartet nach for-dekl");
        if (!close)
            return false;
        TCNode* body = nullptr;
        if (!parseBlock(body)) {
            parseError("Anweisungsblock erwartet", close);
            return false;
        }
        node = newNode(ckFor);
        addChild(node, init);
        addChild(node, condition);
        addChild(node, step);
        addChild(node, body);
        return true;
    });
}

bool Parser::parseReturn(TCNode*& node)
{
    return remembered(Rule::Return, [&] {
        TCToken* returnToken = nextToken();
        if (returnToken->kind != ckReturn)
            return false;
        TCNode* value = nullptr;
        // A value is required, so return without an expression fails.
        if (!parseExpression(value)) {
            parseError("Ausdruck erwartet", returnToken);
            return false;
        }
        if (!consume(ckSemicolon, "Semikolon erwartet"))
            return false;
        node = newNode(ckReturn);
        addChild(node, value);
        return true;
    });
}

bool Parser::parseCall(TCNode*& node)
{
    return remembered(Rule::Call, [&] {
        TCToken* name = nextToken();
        if (name->kind != ckFuncName || !consume(ckOpenParen, "Klammer auf erwartet"))
            return false;
        TCNode* call = newNode(ckCall, name->text);
        TCNode* argument = nullptr;
        // Arguments are read until an expression fails; a comma after an argument is consumed when
        // present, then ) must follow.
        while (parseExpression(argument)) {
            addChild(call, argument);
            if (peekKind() == ckComma)
                nextToken();
        }
        if (!consume(ckCloseParen, "Klammer zu erwartet nach funktionsaufruf"))
            return false;
        node = call;
        return true;
    });
}

bool Parser::parseExpression(TCNode*& node)
{
    // Every expression, including one in parentheses, an index or after !, adds a nesting level.
    Nesting nesting(*this);
    return parseLevel(node, 0);
}

// One level of two-operand operators, left-associative: a loop, never a recursion over the
// length of the chain. An operator without a following operand is left to the caller.
bool Parser::parseLevel(TCNode*& node, int level)
{
    // The rule values of the levels follow Level0 in order, so each level has its own memo
    // entries. Example: a - b - c builds (a - b) - c.
    return remembered(static_cast<Rule>(static_cast<int>(Rule::Level0) + level), [&] {
        TCNode* left = nullptr;
        if (!parseOperand(left, level))
            return false;
        while (true) {
            TCToken* before = currentToken();
            TCToken* op = nextToken();
            if (!isLevelOperator(level, op->kind)) {
                setCurrentToken(before);
                break;
            }
            TCNode* right = nullptr;
            // An operator with no operand after it is given back: the cursor returns to it and the
            // chain so far is the result, leaving the caller to fail on that token.
            if (!parseOperand(right, level)) {
                if (level == 0)
                    parseError("T1 erwartet", op);
                setCurrentToken(before);
                break;
            }
            TCNode* combined = operatorNode(op);
            addChild(combined, left);
            addChild(combined, right);
            left = combined;
        }
        node = left;
        return true;
    });
}

bool Parser::parseOperand(TCNode*& node, int level)
{
    return level == ComparisonLevel ? parseFactor(node) : parseLevel(node, level + 1);
}

bool Parser::parseFactor(TCNode*& node)
{
    return remembered(Rule::Factor, [&] {
        TCToken* token = nextToken();
        switch (token->kind) {
        case ckNumber:
        case ckString:
            node = newNode(token->kind, token->text);
            return true;
        case ckTrue:
        case ckFalse:
            node = newNode(token->kind);
            return true;
        // A parenthesised expression yields its inner node; the parentheses leave no node.
        case ckOpenParen: {
            TCNode* inner = nullptr;
            if (!parseExpression(inner) || !consume(ckCloseParen, "Klammer zu erwartet bei t5"))
                return false;
            node = inner;
            return true;
        }
        case ckNot: {
            // "!" reaches as far as a whole expression goes.
            TCNode* operand = nullptr;
            // Example: !a && b parses as !(a && b).
            if (!parseExpression(operand))
                return false;
            node = operatorNode(token);
            addChild(node, operand);
            return true;
        }
        case ckFuncName:
            setCurrentToken(token); // the call rule reads the name again
            return parseCall(node);
        // A variable, with its index expression as its child when [ follows.
        case ckIdent: {
            TCNode* variable = newNode(ckIdent, token->text);
            TCToken* bracket = nullptr;
            if (peekKind() == ckOpenBracket && !parseIndex(variable, bracket))
                return false;
            node = variable;
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace vk::script
