// Damaged and hostile scripts: truncated files, random bytes, deep nesting and huge literals.
// Every one must end with a status and a message, never with a crash or a hang.
#include "tests/support/script_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vk::script {
namespace {

namespace fs = std::filesystem;

// A small budget, so endless loops end in well under a second.
constexpr std::uint64_t StepBudget = 200000;
// Enough for every case; endless recursion ends at the budget or the stack, whichever comes first.
constexpr std::size_t StackBytes = std::size_t{16} << 20;

// Output is optional; pass a string only where the printed text is checked.
RunStatus run(const std::string& source, std::string* output = nullptr)
{
    std::ostringstream out;
    const RunStatus status = runScript(source, out, {StepBudget, StackBytes});
    if (output)
        *output = out.str();
    return status;
}

// Every regular file under cases is used, not only .vks files, so data files are damaged too.
// Folders open as failed streams and are skipped.
std::vector<std::string> caseSources()
{
    std::vector<std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VK_TEST_DATA) / "cases")) {
        std::ifstream file(entry.path(), std::ios::binary);
        if (entry.is_regular_file())
            sources.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return sources;
}

// A small linear congruential generator, so that every run sees the same inputs.
struct Dice {
    std::uint32_t state;
    std::uint32_t next(std::uint32_t below)
    {
        state = state * 134775813u + 1u;
        // The top 32 bits of state times below fall in 0 to below minus 1. With state 0x80000000
        // and below 256 the result is 128.
        return static_cast<std::uint32_t>((std::uint64_t{state} * below) >> 32);
    }
};

// Every fifth prefix of every case, starting with the empty one, is run. A run that does not reach
// the end of main must print why.
TEST(DamagedInput, TruncatedScriptsEndCleanly)
{
    for (const std::string& source : caseSources())
        for (std::size_t cut = 0; cut < source.size(); cut += 5) {
            std::string output;
            const RunStatus status = run(source.substr(0, cut), &output);
            // Only the three endings are allowed; any other status counts as a failure.
            EXPECT_TRUE(status == MainReturned || status == PreparationFailed || status == RuntimeError);
            if (status != MainReturned) {
                EXPECT_FALSE(output.empty()) << source.substr(0, cut);
            }
        }
}

// 3000 inputs: every third is raw bytes, the rest are token soup after an open main.
TEST(DamagedInput, RandomBytesAndRandomTokensEndCleanly)
{
    const std::vector<std::string> words = {
        "int ", "bool ", "string ", "void ", "main", "f", "x", "a", "(", ")", "{", "}", "[", "]", "[]",
        ";", ",", "=", "==", "+", "-", "*", "/", "%", "<", ">", "!", "&&", "||", "++", "--", "+=",
        "if ", "else ", "while ", "do ", "for ", "return ", "true ", "false ", "0", "1", "256", "$FF",
        "#65", "\"s\"", "\n", " ", "//", "\"", "#", "messageBox", "inttostr", "setArraySize"};
    // A fixed seed gives the same 3000 inputs in every run, so a failure can be repeated.
    Dice dice{12345};
    for (int i = 0; i < 3000; ++i) {
        std::string source;
        // A length of 1 to 400 bytes or tokens.
        const std::uint32_t length = 1 + dice.next(400);
        const bool bytes = i % 3 == 0;
        if (!bytes)
            source = "void main() { ";
        for (std::uint32_t k = 0; k < length; ++k) {
            if (bytes)
                source += static_cast<char>(dice.next(256));
            else
                source += words[dice.next(static_cast<std::uint32_t>(words.size()))];
        }
        std::string output;
        const RunStatus status = run(source, &output);
        if (status != MainReturned) {
            EXPECT_FALSE(output.empty()) << source;
        }
    }
}

// 20,000 repeats of each opener must be refused while preparing, before they run, with a message.
TEST(DamagedInput, DeepNestingIsRefused)
{
    for (const char* open : {"(", "{", "if (a) ", "!", "a[", "f(", "while (1) ", "do "}) {
        std::string source = "void main() ";
        for (int i = 0; i < 20000; ++i)
            source += open;
        std::string output;
        EXPECT_EQ(run(source, &output), PreparationFailed) << open;
        EXPECT_FALSE(output.empty());
    }
}

// Huge strings, numbers, names, blank runs, unclosed quotes, comment runs and leading NUL bytes.
TEST(DamagedInput, HugeLiteralsAndLinesAreHandled)
{
    const std::vector<std::string> sources = {
        "void main() { messageBox(\"" + std::string(100000, 'x') + "\"); }",
        "void main() { messageBox(inttostr(" + std::string(10000, '9') + ")); }",
        "void main() { messageBox(inttostr($" + std::string(100, 'F') + ")); }",
        "void main() { messageBox(#" + std::string(1000, '1') + "); }",
        "void main() { int " + std::string(100000, 'n') + "; }",
        std::string(1000000, ' ') + "void main() { }",
        "void main() {" + std::string(100000, '\n') + "}",
        std::string(200000, '"'),
        std::string(200000, '/'),
        std::string(1000, '\0') + "void main() { }",
    };
    for (const std::string& source : sources) {
        std::string output;
        const RunStatus status = run(source, &output);
        EXPECT_TRUE(status == MainReturned || status == PreparationFailed || status == RuntimeError);
        // At most 2000 bytes of output, so no message repeats a huge input in full.
        EXPECT_LE(output.size(), 2000u);
    }
}

// Endless loops, endless recursion and memory growth all end as run-time errors.
TEST(DamagedInput, RunawayScriptsStop)
{
    const std::vector<std::string> sources = {
        "void main() { while (true) { } }",
        "void main() { do { } while (1) }",
        "int f(int n) { f(n); } void main() { f(1); }",
        "void main() { int i; for (i = 0; i < 1; i = i) { string s[]; setArraySize(\"s\", 65536); } }",
        "void main() { string s; while (1) s += s + \"x\"; }",
        "string s[], t; void main() { setArraySize(\"s\", 65536); while (1) t = s; }",
    };
    for (const std::string& source : sources) {
        std::string output;
        EXPECT_EQ(run(source, &output), RuntimeError) << source;
        // The error is printed as a box line with the vkscript tag.
        EXPECT_NE(output.find("vkscript|"), std::string::npos);
    }
}

} // namespace
} // namespace vk::script
