#pragma once
// The run-time errors of the interpreter, in one place so that their texts stay alike.
#include "setup/script/c_parser.h"
#include "setup/script/script_host.h"

#include <string>

namespace vk::script::errors {

inline const std::string RuntimePrefix = "Laufzeitfehler im C-Interpreter:\r";

inline std::string at(const TCNode* node)
{
    return " (Zeile " + std::to_string(static_cast<std::uint32_t>(node->line)) + ", Spalte " +
           std::to_string(static_cast<std::uint32_t>(node->column)) + ").";
}

inline ScriptError arithmetic(const TCNode* op)
{
    return ScriptError(RuntimePrefix + "Parameter in arithmetischer Anweisung nicht kompatibel" + at(op));
}

inline ScriptError comparison(const TCNode* op)
{
    return ScriptError(RuntimePrefix + "Parameter in Vergleich nicht kompatibel" + at(op));
}

// An operand, condition, index, argument or assigned value that has no value.
inline ScriptError noValue(const TCNode* node)
{
    std::string what = "Ausdruck";
    if (node && (node->kind == ckCall || node->kind == ckNone))
        what = "Funktion " + node->text;
    else if (node && node->kind == ckIdent)
        what = "Variable " + node->text;
    return ScriptError(RuntimePrefix + "Ausdruck ohne Wert (" + what + ").");
}

inline ScriptError callsTooDeep(const std::string& name)
{
    return ScriptError(RuntimePrefix + "Zu viele verschachtelte Funktionsaufrufe (Funktion " + name +
                       "): der Speicher reicht nicht aus.");
}

inline ScriptError stackExhausted()
{
    return ScriptError(RuntimePrefix + "Ausf\xFC" "hrung zu tief verschachtelt."); // Ausführung
}

inline ScriptError stepBudgetSpent()
{
    return ScriptError(RuntimePrefix + "Schrittbudget ersch\xF6pft."); // erschöpft
}

inline ScriptError badArraySize(const std::string& name, std::int32_t size)
{
    // "Ungültige Arraygröße ... für Variable ..."
    return ScriptError(RuntimePrefix + "Ung\xFC" "ltige Arraygr\xF6\xDF" "e " + std::to_string(size) +
                       " f\xFC" "r Variable " + name + ".");
}

// An array that memory cannot hold: "Zu wenig Arbeitsspeicher für ... Elemente der Variable ...".
inline ScriptError arrayTooLarge(const std::string& name, std::int32_t size)
{
    return ScriptError(RuntimePrefix + "Zu wenig Arbeitsspeicher f\xFC" "r " + std::to_string(size) +
                       " Elemente der Variable " + name + ".");
}

} // namespace vk::script::errors

namespace vk::script {

// Where the native stack of the calling thread stands now.
inline std::uintptr_t currentStackPosition()
{
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

} // namespace vk::script
