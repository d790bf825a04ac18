// Runs scripts through the whole engine and reports statements per second and heap allocations
// per statement (counted by replacing the global operator new in this program).
#include "setup/script/c_interpreter.h"
#include "setup/script/c_parser.h"
#include "setup/script/c_scanner.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

// The replacement pair below is matched (malloc with free); GCC cannot see that through the
// replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<std::uint64_t> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace vk::script;

// A parsed script whose "main" each benchmark iteration runs from a fresh preparation.
class Script {
public:
    explicit Script(const std::string& source)
    {
        scanner_.scanSource(splitSourceLines(source));
        if (!parser_.parseProgram(scanner_.TokenList))
            std::abort();
    }

    void runMain()
    {
        TCInterpreterEx interpreter;
        interpreter.Prepare(parser_.ProgramRoot);
        TCVariable* out = nullptr;
        interpreter.CallFunction(interpreter.FindFunction("main"), nullptr, out);
    }

private:
    Scanner scanner_;
    Parser parser_;
};

void runCounted(benchmark::State& state, Script& script, double statementsPerRun)
{
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocations.load();
        script.runMain();
        allocated += allocations.load() - before;
    }
    const double statements = statementsPerRun * static_cast<double>(state.iterations());
    state.counters["statements/s"] = benchmark::Counter(statements, benchmark::Counter::kIsRate);
    state.counters["allocs/statement"] = static_cast<double>(allocated) / statements;
}

// 10,000,000 passes of a body with two assignments, plus the loop's own step: three simple
// statements per pass.
void IntegerLoop(benchmark::State& state)
{
    Script script("void main() {\n"
                  "  int i, s, t;\n"
                  "  for (i = 0; i < 10000000; i++) {\n"
                  "    s = s + i * 3 - i / 7;\n"
                  "    t = (t + s) % 1000;\n"
                  "  }\n"
                  "}\n");
    runCounted(state, script, 3.0 * 10000000);
}
BENCHMARK(IntegerLoop)->Unit(benchmark::kMillisecond);

// fib(25): 242,785 calls, each running one IF and one RETURN.
void Fib25(benchmark::State& state)
{
    Script script("int r;\n"
                  "int fib(int n) {\n"
                  "  if (n < 2) return n; else return fib(n - 1) + fib(n - 2);\n"
                  "}\n"
                  "void main() { r = fib(25); }\n");
    runCounted(state, script, 2.0 * 242785);
}
BENCHMARK(Fib25)->Unit(benchmark::kMillisecond);

// The same loop over a global declared after 1,000 others: lookup does not walk the globals.
void LoopOverTheLastOfManyGlobals(benchmark::State& state)
{
    std::string globals;
    for (int i = 0; i < 1000; ++i)
        globals += "int g" + std::to_string(i) + ";\n";
    Script script(globals + "int i, s;\n"
                            "void main() {\n"
                            "  for (i = 0; i < 1000000; i++) s = s + i;\n"
                            "}\n");
    runCounted(state, script, 2.0 * 1000000);
}
BENCHMARK(LoopOverTheLastOfManyGlobals)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
