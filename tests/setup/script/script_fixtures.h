#pragma once
// Helpers shared by the engine's tests: scan and parse a script in one go, keep the boxes the
// engine shows, and write a syntax tree as a short readable text.
#include "setup/script/c_parser.h"
#include "setup/script/c_scanner.h"
#include "setup/script/script_host.h"

#include <memory>
#include <string>
#include <vector>

namespace vk::script::test {

struct Box {
    std::string caption;
    std::string text;
    BoxIcon icon;
};

// Every box the engine shows, in order.
struct BoxLog {
    std::vector<Box> boxes;
    MessageHook hook()
    {
        return [this](const std::string& caption, const std::string& text, BoxIcon icon) {
            boxes.push_back({caption, text, icon});
        };
    }
};

// A scanned and parsed script; the tokens and the tree live as long as this.
struct ParsedScript {
    BoxLog log;
    Scanner scanner;
    std::unique_ptr<Parser> parser;
    bool ok = false;

    explicit ParsedScript(const std::string& source)
    {
        scanner.scanSource(splitSourceLines(source));
        parser = std::make_unique<Parser>(log.hook());
        ok = parser->parseProgram(scanner.TokenList);
    }
    TCNode* root() const { return parser->ProgramRoot; }
};

// "(+ a (== b c))" for operators, names and literals as they stand, "\"text\"" for strings,
// "f(args)" for calls, "{...}" for blocks; statements by keyword.
std::string renderTree(const TCNode* node);

} // namespace vk::script::test
