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
constexpr int ComparisonLevel = 4;

std::string position(const TCToken* token)
{
    return "\rZeile: " + std::to_string(token->line) + ", Spalte: " + std::to_string(token->column);
}

} // namespace

// Counts the nesting of statements and expressions, so that a script cannot drive the
// recursive descent into the native stack's limit.
class Parser::Nesting {
public:
    explicit Nesting(Parser& parser) : parser_(parser)
    {
        if (parser_.nesting_ >= MaxParseNesting)
            throw NestingTooDeep{parser_.current_};
        ++parser_.nesting_;
        parser_.peakNesting_ = std::max(parser_.peakNesting_, parser_.nesting_);
    }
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
    if (++work_ > workLimit_)
        throw TooComplex{current_};
    TCToken* start = current_;
    const std::uint64_t key =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(start->index)) * RuleCount + static_cast<int>(rule);
    if (const auto known = failures_.find(key); known != failures_.end() && nesting_ + known->second <= MaxParseNesting) {
        peakNesting_ = std::max(peakNesting_, nesting_ + known->second);
        return false;
    }
    const std::size_t nodesBefore = nodes_.size();
    const int outerPeak = peakNesting_;
    peakNesting_ = nesting_;
    const bool parsed = body();
    const int needed = peakNesting_ - nesting_;
    peakNesting_ = std::max(outerPeak, peakNesting_);
    if (!parsed) {
        current_ = start;
        nodes_.resize(nodesBefore);
        failures_.try_emplace(key, needed);
    }
    return parsed;
}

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
            ParseErrorFlag = false;
            if (!current_ || current_->kind == ckEnd)
                break;
            TCNode* item = nullptr;
            if (parseFunction(item)) {
                addChild(ProgramRoot, item);
                continue;
            }
            if (parseDeclaration(item)) {
                TCToken* token = nextToken();
                if (token->kind == ckSemicolon) {
                    addChild(ProgramRoot, item);
                    continue;
                }
                parseError("Semikolon erwartet", token);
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

bool Parser::expect(TCKind kind, const char* message)
{
    TCToken* token = nextToken();
    if (token->kind == kind)
        return true;
    if (message)
        parseError(message, token);
    return false;
}

bool Parser::parseFunction(TCNode*& node)
{
    return remembered(Rule::Function, [&] {
        TCToken* start = currentToken();
        auto fail = [&] {
            setCurrentToken(start);
            return false;
        };
        TCToken* type = nextToken();
        if (!isReturnType(type->kind)) {
            parseError(ReturnTypeExpected, type);
            return fail();
        }
        TCToken* name = nextToken();
        if (name->kind != ckFuncName) {
            parseError("Funktionsbezeichner erwartet", name);
            return fail();
        }
        TCNode* params = nullptr;
        TCNode* body = nullptr;
        if (!parseParameterList(params) || !parseBlock(body))
            return fail();
        node = newNode(ckFunction, name->text);
        addNewChild(node, type->kind);
        if (params->child)
            addChild(node, params);
        addChild(node, body);
        return true;
    });
}

bool Parser::parseParameterList(TCNode*& node)
{
    return remembered(Rule::ParameterList, [&] {
        TCToken* start = currentToken();
        auto fail = [&] {
            setCurrentToken(start);
            return false;
        };
        if (!expect(ckOpenParen, "Klammer auf erwartet"))
            return fail();
        node = newNode(ckParamList);
        if (peekKind() == ckCloseParen) {
            nextToken();
            return true;
        }
        while (true) {
            TCNode* param = nullptr;
            if (!parseParameter(param))
                return fail();
            addChild(node, param);
            TCToken* token = nextToken();
            if (token->kind == ckCloseParen)
                return true;
            if (token->kind != ckComma) {
                parseError("Klammer zu erwartet nach parameter-def-list", token);
                return fail();
            }
        }
    });
}

bool Parser::parseParameter(TCNode*& node)
{
    return remembered(Rule::Parameter, [&] {
        TCToken* start = currentToken();
        TCToken* type = nextToken();
        if (!isDataType(type->kind)) {
            parseError("Datentyp erwartet", type);
            setCurrentToken(start);
            return false;
        }
        TCToken* name = nextToken();
        if (name->kind != ckIdent) {
            parseError("Bezeichner erwaret", name);
            setCurrentToken(start);
            return false;
        }
        node = newNode(ckDeclaration);
        addNewChild(node, type->kind);
        addNewChild(node, ckIdent, name->text);
        return true;
    });
}

bool Parser::parseDeclaration(TCNode*& node)
{
    return remembered(Rule::Declaration, [&] {
        TCToken* start = currentToken();
        auto fail = [&] {
            setCurrentToken(start);
            return false;
        };
        TCToken* type = nextToken();
        if (!isDataType(type->kind)) {
            parseError("Datentyp erwartet", type);
            return fail();
        }
        TCToken* name = nextToken();
        if (name->kind != ckIdent) {
            parseError("Bezeichner erwartet", name);
            return fail();
        }
        node = newNode(ckDeclaration);
        TCNode* typeNode = addNewChild(node, type->kind);
        addNewChild(node, ckIdent, name->text);
        if (peekKind() == ckArrayBrackets) {
            nextToken();
            addNewChild(typeNode, ckArrayMarker);
        }
        while (peekKind() == ckComma) {
            nextToken();
            TCToken* more = nextToken();
            if (more->kind != ckIdent) {
                parseError("Bezeichner erwartet", more);
                return fail();
            }
            addNewChild(node, ckIdent, more->text);
        }
        return true;
    });
}

bool Parser::parseBlock(TCNode*& node)
{
    return remembered(Rule::Block, [&] {
        TCToken* start = currentToken();
        TCNode* statement = nullptr;
        if (parseStatement(statement)) {
            node = newNode(ckBlock);
            addChild(node, statement);
            return true;
        }
        if (nextTokenKind() != ckOpenBrace) {
            setCurrentToken(start);
            return false;
        }
        node = newNode(ckBlock);
        while (parseStatement(statement))
            addChild(node, statement);
        if (nextTokenKind() != ckCloseBrace) {
            setCurrentToken(start);
            return false;
        }
        return true;
    });
}

bool Parser::parseStatement(TCNode*& node)
{
    return remembered(Rule::Statement, [&] {
        Nesting nesting(*this);
        TCToken* start = currentToken();
        // An assignment, call or declaration that parsed but lacks its ";" fails the statement.
        auto semicolon = [&] {
            TCToken* token = nextToken();
            if (token->kind == ckSemicolon)
                return true;
            parseError("Semikolon erwartet", token);
            setCurrentToken(start);
            return false;
        };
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
    bracket = nextToken();
    TCNode* index = nullptr;
    if (!parseExpression(index)) {
        parseError("Ausdruck erwartet", bracket);
        return false;
    }
    if (!expect(ckCloseBracket, "Eckige Klammer zu erwartet"))
        return false;
    addChild(target, index);
    return true;
}

bool Parser::parseAssignment(TCNode*& node)
{
    return remembered(Rule::Assignment, [&] {
        TCToken* start = currentToken();
        auto fail = [&] {
            setCurrentToken(start);
            return false;
        };
        TCToken* name = nextToken();
        if (name->kind != ckIdent)
            return fail();
        TCNode* target = newNode(ckIdent, name->text);
        TCToken* bracket = nullptr;
        if (peekKind() == ckOpenBracket && !parseIndex(target, bracket))
            return fail();
        TCToken* op = nextToken();
        if (isAssignmentOperator(op->kind)) {
            TCNode* value = nullptr;
            if (!parseExpression(value)) {
                parseError("Ausdruck erwartet", bracket ? bracket : op);
                return fail();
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
        return fail();
    });
}

bool Parser::parseIf(TCNode*& node)
{
    return remembered(Rule::If, [&] {
        TCToken* start = currentToken();
        auto fail = [&] {
            setCurrentToken(start);
            return false;
        };
        if (nextTokenKind() != ckIf)
            return fail();
        TCNode* condition = nullptr;
        TCNode* thenBlock = nullptr;
        TCNode* elseBlock = nullptr;
        if (!expect(ckOpenParen, "Klammer auf erwartet") || !parseExpression(condition) ||
            !expect(ckCloseParen, "Klammer zu erwartet nach if-cond") || !parseBlock(thenBlock))
            return fail();
        if (peekKind() == ckElse) {
            nextToken();
            if (!parseBlock(elseBlock))
                return fail();
        }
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
        TCToken* start = currentToken();
        TCNode* condition = nullptr;
        TCNode* body = nullptr;
        if (nextTokenKind() != ckWhile || !expect(ckOpenParen, "Klammer Auf erwartet") ||
            !parseExpression(condition) || !expect(ckCloseParen, "Klammer zu erwartet nach prewhile") ||
            !parseBlock(body)) {
            setCurrentToken(start);
            return false;
        }
        node = newNode(ckWhile);
        addChild(node, condition);
        addChild(node, body);
        return true;
    });
}

bool Parser::parseDoWhile(TCNode*& node)
{
    return remembered(Rule::DoWhile, [&] {
        TCToken* start = currentToken();
        auto fail = [&] {
            setCurrentToken(start);
            return false;
        };
        TCToken* doToken = nextToken();
        if (doToken->kind != ckDo)
            return fail();
        TCNode* body = nullptr;
        if (!parseBlock(body)) {
            parseError("Anweisung(en) erwartet", doToken);
            return fail();
        }
        TCToken* whileToken = nextToken();
        if (whileToken->kind != ckWhile) {
            parseError("\"while\" erwartet", whileToken);
            return fail();
        }
        TCToken* open = nextToken();
        if (open->kind != ckOpenParen) {
            parseError("Klammer Auf erwartet", whileToken);
            return fail();
        }
        TCNode* condition = nullptr;
        if (!parseExpression(condition)) {
            parseError("Bedingung erwartet", open);
            return fail();
        }
        if (!expect(ckCloseParen, "Klammer zu erwartet nach postwhile cond"))
            return fail();
        node = newNode(ckDo);
        addChild(node, body);
        addChild(node, condition);
        return true;
    });
}

bool Parser::parseFor(TCNode*& node)
{
    return remembered(Rule::For, [&] {
        TCToken* start = currentToken();
        auto fail = [&] {
            setCurrentToken(start);
            return false;
        };
        if (nextTokenKind() != ckFor)
            return fail();
        TCToken* open = nextToken();
        if (open->kind != ckOpenParen) {
            parseError("Klammer auf erwartet", open);
            return fail();
        }
        TCNode* init = nullptr;
        if (!parseAssignment(init)) {
            parseError("Startbedingung erwartet", open);
            return fail();
        }
        TCToken* firstSemicolon = nextToken();
        if (firstSemicolon->kind != ckSemicolon) {
            parseError("Semikolon erwartet", firstSemicolon);
            return fail();
        }
        TCNode* condition = nullptr;
        if (!parseExpression(condition)) {
            parseError("Abbruchbedinung erwartet", firstSemicolon);
            return fail();
        }
        TCToken* secondSemicolon = nextToken();
        if (secondSemicolon->kind != ckSemicolon) {
            parseError("Semikolon erwartet", secondSemicolon);
            return fail();
        }
        TCNode* step = nullptr;
        if (!parseAssignment(step)) {
            parseError(LoopStepExpected, secondSemicolon);
            return fail();
        }
        TCToken* close = nextToken();
        if (close->kind != ckCloseParen) {
            parseError("Klammer zu erwartet nach for-dekl", close);
            return fail();
        }
        TCNode* body = nullptr;
        if (!parseBlock(body)) {
            parseError("Anweisungsblock erwartet", close);
            return fail();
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
        TCToken* start = currentToken();
        auto fail = [&] {
            setCurrentToken(start);
            return false;
        };
        TCToken* returnToken = nextToken();
        if (returnToken->kind != ckReturn)
            return fail();
        TCNode* value = nullptr;
        if (!parseExpression(value)) {
            parseError("Ausdruck erwartet", returnToken);
            return fail();
        }
        if (!expect(ckSemicolon, "Semikolon erwartet"))
            return fail();
        node = newNode(ckReturn);
        addChild(node, value);
        return true;
    });
}

bool Parser::parseCall(TCNode*& node)
{
    return remembered(Rule::Call, [&] {
        TCToken* start = currentToken();
        auto fail = [&] {
            setCurrentToken(start);
            return false;
        };
        TCToken* name = nextToken();
        if (name->kind != ckFuncName)
            return fail();
        if (!expect(ckOpenParen, "Klammer auf erwartet"))
            return fail();
        TCNode* call = newNode(ckCall, name->text);
        TCNode* argument = nullptr;
        while (parseExpression(argument)) {
            addChild(call, argument);
            if (peekKind() == ckComma)
                nextToken();
        }
        if (!expect(ckCloseParen, "Klammer zu erwartet nach funktionsaufruf"))
            return fail();
        node = call;
        return true;
    });
}

bool Parser::parseExpression(TCNode*& node)
{
    Nesting nesting(*this);
    return parseLevel(node, 0);
}

// One level of two-operand operators, left-associative: a loop, never a recursion over the
// length of the chain. An operator without a following operand is left to the caller.
bool Parser::parseLevel(TCNode*& node, int level)
{
    return remembered(static_cast<Rule>(static_cast<int>(Rule::Level0) + level), [&] {
        TCToken* start = currentToken();
        TCNode* left = nullptr;
        if (!parseOperand(left, level)) {
            setCurrentToken(start);
            return false;
        }
        while (true) {
            TCToken* before = currentToken();
            TCToken* op = nextToken();
            if (!isLevelOperator(level, op->kind)) {
                setCurrentToken(before);
                break;
            }
            TCNode* right = nullptr;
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
        TCToken* start = currentToken();
        auto fail = [&] {
            setCurrentToken(start);
            return false;
        };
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
        case ckOpenParen: {
            TCNode* inner = nullptr;
            if (!parseExpression(inner) || !expect(ckCloseParen, "Klammer zu erwartet bei t5"))
                return fail();
            node = inner;
            return true;
        }
        case ckNot: {
            // "!" reaches as far as a whole expression goes.
            TCNode* operand = nullptr;
            if (!parseExpression(operand))
                return fail();
            node = operatorNode(token);
            addChild(node, operand);
            return true;
        }
        case ckFuncName:
            setCurrentToken(start);
            return parseCall(node) || fail();
        case ckIdent: {
            TCNode* variable = newNode(ckIdent, token->text);
            TCToken* bracket = nullptr;
            if (peekKind() == ckOpenBracket && !parseIndex(variable, bracket))
                return fail();
            node = variable;
            return true;
        }
        default:
            return fail();
        }
    });
}

} // namespace vk::script
