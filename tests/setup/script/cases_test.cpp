// Runs every script under cases/<feature>/ and compares its output with the "// expect: " lines
// of the file (one per output line, in order, in UTF-8 as the runner prints them) and its exit
// status with "// exit: N" (0 when the file names none).
#include "platform/text.h"
#include "tests/support/script_runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vk::script {
namespace {

namespace fs = std::filesystem;

// Shared by the parameterised suite and the runner tests, so each script named below must lie
// under this folder.
const fs::path CasesFolder = fs::path(VK_TEST_DATA) / "cases";

// Reads in binary mode so that carriage returns survive and the expectation parser sees them. A
// file that cannot be opened gives an empty string and so an empty expectation.
std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The expected output is every expect line joined, each followed by a newline. The status stays 0
// unless an exit line sets it.
struct Expectation {
    std::string output;
    int exitStatus = 0;
};

// Scans every line for its first "// ". The marker may therefore follow code, as in "f(); //
// expect: 3". Only that first comment on a line is checked.
Expectation expectationOf(const std::string& source)
{
    static const std::string expectMark = "// expect:";
    static const std::string exitMark = "// exit:";
    Expectation expected;
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        // Strips the carriage return of CRLF files, so the same case compares alike whether it was
        // saved with CRLF or LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t at = line.find("// ");
        if (at == std::string::npos)
            continue;
        const std::string comment = line.substr(at);
        // rfind with position 0 is a prefix test: the comment must start with the marker itself.
        if (comment.rfind(expectMark, 0) == 0) {
            std::string text = comment.substr(expectMark.size());
            // Only one separating space is dropped, so "// expect:  a" expects " a" and a line may
            // begin with spaces.
            if (!text.empty() && text[0] == ' ')
                text.erase(0, 1);
            // Lines "1" and "2" build "1\n2\n". A script that prints nothing needs no expect line.
            expected.output += text + "\n";
        } else if (comment.rfind(exitMark, 0) == 0) {
            // std::stoi skips leading blanks. An exit line without digits throws, which fails the
            // case instead of expecting 0. A later exit line overrides an earlier one.
            expected.exitStatus = std::stoi(comment.substr(exitMark.size()));
        }
    }
    // The files are Windows-1252 like every script; the runner prints UTF-8.
    expected.output = fromAnsi(expected.output).toStdString();
    // Converted once after joining, so the comparison is with the UTF-8 the runner prints.
    return expected;
}

// Only regular files ending in .vks count. Sorting keeps test order and names the same from run to
// run.
std::vector<fs::path> caseFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(CasesFolder))
        if (entry.is_regular_file() && entry.path().extension() == ".vks")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The name is folder, underscore, file stem. Every character that is not a letter or digit becomes
// '_', so "calls/recursion.vks" becomes "calls_recursion", a valid test name.
std::string caseName(const ::testing::TestParamInfo<fs::path>& info)
{
    std::string name = info.param.parent_path().filename().string() + "_" + info.param.stem().string();
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class ScriptCase : public ::testing::TestWithParam<fs::path> {};

TEST_P(ScriptCase, GivesTheExpectedOutput)
{
    // The expectations are read from the same bytes that are run, so the file is read only once.
    const std::string source = readFile(GetParam());
    const Expectation expected = expectationOf(source);
    std::ostringstream out;
    // A stack small enough that endless recursion ends quickly.
    const RunStatus status = runScript(source, out, {50'000'000, std::size_t{16} << 20});
    EXPECT_EQ(out.str(), expected.output);
    // RunStatus is compared by its numeric value with the exit line's number.
    EXPECT_EQ(static_cast<int>(status), expected.exitStatus);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptCase, ::testing::ValuesIn(caseFiles()), caseName);

// The runner program itself: reads the file, prints and exits like the in-process run.
TEST(Vkscript, RunsAFileAndReportsItsStatus)
{
    // A few cases run again through the separate program, to check that it prints and exits like
    // the in-process run.
    for (const char* name : {"calls/recursion.vks", "errors/arithmetic_kinds.vks", "errors/precheck.vks"}) {
        const fs::path file = CasesFolder / name;
        const Expectation expected = expectationOf(readFile(file));
        // The path is put in single quotes for the shell. Without 2>&1 only standard output is
        // compared.
        const std::string command = std::string(VK_VKSCRIPT) + " '" + file.string() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        // Reads until end of file; fread returns 0 at the end and ends the loop.
        while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        // pclose gives the wait status. WIFEXITED must hold before WEXITSTATUS means anything,
        // since a signal would end the process otherwise.
        const int status = pclose(pipe);
        EXPECT_EQ(output, expected.output) << name;
        ASSERT_TRUE(WIFEXITED(status)) << name;
        EXPECT_EQ(WEXITSTATUS(status), expected.exitStatus) << name;
    }
}

TEST(Vkscript, RefusesWhatIsNoRegularFileWithoutWaitingForItAndSaysWhy)
{
    // The process id in the folder name keeps parallel runs from sharing a FIFO.
    const fs::path folder = fs::temp_directory_path() / ("vkscript-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path pipe = folder / "rohr.vks";
    // A FIFO is a file that is not regular; opening it for reading would block while no writer
    // exists.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The message goes to standard error, so it is merged into the pipe here.
    const std::string command = std::string(VK_VKSCRIPT) + " '" + pipe.string() + "' 2>&1";
    FILE* output = popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string text;
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, output))
        text.append(buffer, n);
    const int status = pclose(output); // a FIFO without writer is never waited for
    // Removed before the checks, so a failed ASSERT below leaves nothing behind.
    fs::remove_all(folder);
    EXPECT_EQ(text, "vkscript: " + pipe.string()
                        + " kann nicht gelesen werden: An der Stelle der Datei steht keine gew\u00F6hnliche Datei.\n");
    ASSERT_TRUE(WIFEXITED(status));
    // Refusing the file ends the program with status 1.
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(Vkscript, ShowsLineBreaksOfBoxesAsBackslashN)
{
    // CRLF, a lone CR and a lone LF each become a literal backslash-n. The first argument stands
    // before '|' and the second after it.
    EXPECT_EQ(boxLine("a\r\nb", "c\rd\ne\r\n"), "a\\nb|c\\nd\\ne\\n");
}

} // namespace
} // namespace vk::script
