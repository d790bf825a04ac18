/*
 * Turns a parsed syntax tree into a short prefix text that tests can compare as strings.
 * renderTree first asks operatorText whether the node's kind is an operator, which gives a
 * parenthesized form with the operator first and the children after it separated by spaces. If
 * not, it asks typeText whether the kind is a type keyword, and otherwise it falls back to a
 * switch on the kind. children walks the first-child/next-sibling chain and renders each child by
 * recursing into renderTree, so nested expressions come out nested, for example "(+ a (== b c))".
 */
#include "script_fixtures.h"

namespace vk::script::test {

namespace {

const char* operatorText(TCKind kind)
{
    switch (kind) {
    case ckPlus: return "+";
    case ckMinus: return "-";
    case ckStar: return "*";
    case ckSlash: return "/";
    case ckPercent: return "%";
    case ckLess: return "<";
    case ckGreater: return ">";
    case ckNotEqual: return "!=";
    case ckEqual: return "==";
    case ckAnd: return "&&";
    case ckOr: return "||";
    case ckNot: return "!";
    case ckLessEqual: return "<=";
    case ckGreaterEqual: return ">=";
    case ckAssign: return "=";
    case ckPlusAssign: return "+=";
    case ckMinusAssign: return "-=";
    case ckStarAssign: return "*=";
    case ckSlashAssign: return "/=";
    case ckPercentAssign: return "%=";
    case ckIncrement: return "++";
    case ckDecrement: return "--";
    // A null result means "not an operator", which lets renderTree fall through to the type and
    // keyword checks.
    default: return nullptr;
    }
}

const char* typeText(TCKind kind)
{
    switch (kind) {
    case ckInt: return "int";
    case ckBool: return "bool";
    case ckStringType: return "string";
    case ckVoid: return "void";
    // A null result sends renderTree on to its own switch.
    default: return nullptr;
    }
}

std::string children(const TCNode* node, const char* separator)
{
    std::string out;
    for (const TCNode* c = node->child; c; c = c->next) {
        // The separator goes only between siblings, so one child gives no separator and a node
        // with no child gives an empty string.
        if (c != node->child)
            out += separator;
        out += renderTree(c);
    }
    return out;
}

} // namespace

std::string renderTree(const TCNode* node)
{
    if (!node)
        return "<none>";
    if (const char* op = operatorText(node->kind))
        return std::string("(") + op + " " + children(node, " ") + ")";
    if (const char* type = typeText(node->kind))
        return node->child ? std::string(type) + "[]" : type;
    switch (node->kind) {
    case ckNumber: return node->text;
    case ckString: return "\"" + node->text + "\"";
    case ckTrue: return "true";
    case ckFalse: return "false";
    // A name with a child is an indexed access, for example "a[(+ i 1)]"; a name without one stays
    // bare.
    case ckIdent: return node->child ? node->text + "[" + renderTree(node->child) + "]" : node->text;
    case ckCall: return node->text + "(" + children(node, ", ") + ")";
    case ckBlock: return "{" + children(node, " ") + "}";
    case ckReturn: return "return " + children(node, "");
    case ckIfStatement: return "if " + children(node, " ");
    case ckWhile: return "while " + children(node, " ");
    case ckDo: return "do " + children(node, " ");
    case ckFor: return "for " + children(node, " ");
    case ckDeclaration: return "decl " + children(node, " ");
    case ckParamList: return "params(" + children(node, ", ") + ")";
    case ckFunction: return "function " + node->text + " " + children(node, " ");
    case ckProgram: return "program[" + children(node, "; ") + "]";
    // An unknown kind shows as "?" followed by its number, so a failing comparison still shows
    // which kind was met.
    default: return "?" + std::to_string(node->kind);
    }
}

} // namespace vk::script::test
