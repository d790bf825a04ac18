// Built-ins bound to their own handlers, and the control table with the events of script controls.
#include "script_fixtures.h"

#include "setup/script/c_interpreter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vk::script::test {
namespace {

// Members are set up in declaration order, so the parsed script and its log exist before the
// interpreter takes the log's hook.
struct Prepared {
    ParsedScript script;
    TCInterpreterEx interpreter;
    std::vector<std::string> fallbackCalls;

    // Both callbacks are set before Prepare, the last step. The fallback captures this, so a
    // Prepared must stay where it was built.
    Prepared(const std::string& source, std::function<void(TCInterpreterEx&)> registerBuiltIns)
        : script(source), interpreter(script.log.hook())
    {
        EXPECT_TRUE(script.ok) << script.parser->ParseErrorText;
        interpreter.OnInitialize = std::move(registerBuiltIns);
        // Each name that reaches the fallback is recorded in call order. It returns no result, so
        // a void call ends normally.
        interpreter.OnExecuteCustomFunction = [this](TCInterpreterEx&, const std::string& name, TCVariable*) {
            fallbackCalls.push_back(name);
            return std::unique_ptr<TCVariable>();
        };
        interpreter.Prepare(script.root());
    }
    // Calls main with no arguments and ignores its result and out list.
    void runMain()
    {
        TCVariable* out = nullptr;
        interpreter.CallFunction(interpreter.FindFunction("main"), nullptr, out);
    }
    // A global that cannot be read leaves s empty, so the call returns "".
    std::string globalString(const std::string& name)
    {
        std::string s;
        interpreter.GetString(interpreter.Globals(), name, s);
        return s;
    }
};

// Only the TCValue part is assigned; the variable's name and link stay default.
std::unique_ptr<TCVariable> stringResult(const std::string& text)
{
    auto v = std::make_unique<TCVariable>();
    static_cast<TCValue&>(*v) = makeString(text);
    return v;
}

// twice and chr run through their bound handlers. unbound is registered without one, so only it
// reaches the fallback, and twice runs exactly once.
TEST(BuiltInHandlers, BoundHandlerAnswersAndTheEventIsOnlyTheFallback)
{
    int twiceCalls = 0;
    Prepared p("string a, b; void main() { a = twice(\"ab\"); b = chr(65); unbound(); }",
               [&](TCInterpreterEx& i) {
                   i.registerFunction("twice", ckStringType, {makeParam("s1", ckStringType)},
                                      [&](TCInterpreterEx& sender, TCVariable* args) {
                                          ++twiceCalls;
                                          std::string s;
                                          sender.GetString(args, "s1", s);
                                          return stringResult(s + s);
                                      });
                   i.registerFunction("chr", ckStringType, {makeParam("i1", ckInt)},
                                      [](TCInterpreterEx& sender, TCVariable* args) {
                                          return stringResult(std::string(1, char(sender.GetInt(args, "i1"))));
                                      });
                   i.registerFunction("unbound", ckVoid);
               });
    // Every name main calls is registered, so the pre-check passes.
    ASSERT_TRUE(p.interpreter.PreCheck());
    p.runMain();
    EXPECT_EQ(p.globalString("a"), "abab");
    EXPECT_EQ(p.globalString("b"), "A");
    EXPECT_EQ(twiceCalls, 1);
    EXPECT_EQ(p.fallbackCalls, (std::vector<std::string>{"unbound"}));
}

// The script defines twice itself, so its body runs and the bound handler never does.
TEST(BuiltInHandlers, AScriptFunctionOfTheSameNameHidesTheBoundBuiltIn)
{
    bool builtInRan = false;
    Prepared p("string a; string twice(string s1) { return \"script\"; } void main() { a = twice(\"x\"); }",
               [&](TCInterpreterEx& i) {
                   i.registerFunction("twice", ckStringType, {makeParam("s1", ckStringType)},
                                      [&](TCInterpreterEx&, TCVariable*) {
                                          builtInRan = true;
                                          return stringResult("builtin");
                                      });
               });
    p.runMain();
    EXPECT_EQ(p.globalString("a"), "script");
    EXPECT_FALSE(builtInRan);
}

// Controls stand in as numbers; freeing records them.
struct Table {
    ControlTable table;
    // Eight ints whose addresses stand for controls; control(n) needs n below 8.
    std::vector<int> controls = std::vector<int>(8);
    std::vector<void*> freed;
    Table()
    {
        // Records each control the table frees, in order, so a test can check which were freed and
        // how often.
        table.freeControl = [this](void* c) { freed.push_back(c); };
    }
    // The address of element n serves as a distinct control pointer.
    void* control(int n) { return &controls[static_cast<std::size_t>(n)]; }
};

// Table indexes start at 1 and 0 means not found. Removing entry 2 of A, B, C moves C from index 3
// to 2 and frees only B's control.
TEST(ControlTable, RemovingAnEntryClosesTheGapAndFreesOnlyItsControl)
{
    Table t;
    ASSERT_TRUE(t.table.add(t.control(1), "onA", "A"));
    ASSERT_TRUE(t.table.add(t.control(2), "onB", "B"));
    ASSERT_TRUE(t.table.add(t.control(3), "onC", "C"));
    t.table.RemoveControl(2);
    EXPECT_EQ(t.table.ControlCount(), 2);
    EXPECT_EQ(t.freed, (std::vector<void*>{t.control(2)}));
    EXPECT_EQ(t.table.controlIndexByName("C"), 2);
    EXPECT_EQ(t.table.entry(2).handler, "onC");
    EXPECT_EQ(t.table.controlIndexOf(t.control(3)), 2);
    // A removed control is no longer found.
    EXPECT_EQ(t.table.controlIndexOf(t.control(2)), 0);
    // Indexes outside the table remove nothing.
    t.table.RemoveControl(0);
    // After the removal the count is 2, so index 3 lies past the end.
    t.table.RemoveControl(3);
    EXPECT_EQ(t.table.ControlCount(), 2);
    EXPECT_EQ(t.freed.size(), 1u);
}

// Lookup is case sensitive. With two "Weiter" entries the first, index 1, is found; after removing
// it the second moves up to index 1.
TEST(ControlTable, NamesAreExactAndTheFirstOfTwoIsFound)
{
    Table t;
    t.table.add(t.control(1), "", "Weiter");
    t.table.add(t.control(2), "", "Weiter");
    EXPECT_EQ(t.table.controlIndexByName("Weiter"), 1);
    EXPECT_EQ(t.table.controlIndexByName("weiter"), 0);
    t.table.RemoveControl(1);
    EXPECT_EQ(t.table.controlIndexByName("Weiter"), 1);
    EXPECT_EQ(t.table.entry(1).control, t.control(2));
}

// control(i % 8) repeats addresses, so the table accepts one control in several entries.
TEST(ControlTable, AFullTableTakesNoMoreEntries)
{
    Table t;
    for (int i = 0; i < ControlTable::Capacity; ++i)
        ASSERT_TRUE(t.table.add(t.control(i % 8), "", "c" + std::to_string(i)));
    EXPECT_TRUE(t.table.full());
    // A full table refuses the entry with false and keeps its count.
    EXPECT_FALSE(t.table.add(t.control(0), "", "one more"));
    EXPECT_EQ(t.table.ControlCount(), ControlTable::Capacity);
}

// ControlEvent finds the entry by control pointer and calls its handler with the entry's name.
// onPlain takes no parameter and still runs.
TEST(ControlTable, EventsCallTheEntrysHandlerWithTheControlsName)
{
    Prepared p("string got; int plain;\n"
               "void onOk(string name) { got = name; }\n"
               "void onPlain() { plain++; }\n"
               "void main() { }",
               [](TCInterpreterEx&) {});
    int ok = 0, plain = 0, nowhere = 0, outside = 0;
    p.interpreter.controls().add(&ok, "onOk", "ButtonOk");
    p.interpreter.controls().add(&plain, "onPlain", "Label1");
    p.interpreter.controls().add(&nowhere, "nowhere", "Panel1");
    // Each ControlEvent below runs the handler of the matching entry.
    p.interpreter.ControlEvent(&ok);
    p.interpreter.ControlEvent(&plain);
    p.interpreter.ControlEvent(&nowhere);
    // outside was never added: nothing runs, and the fallback does not see it either.
    p.interpreter.ControlEvent(&outside);
    EXPECT_EQ(p.globalString("got"), "ButtonOk");
    // plain was incremented once, by the Label1 event.
    EXPECT_EQ(p.interpreter.GetInt(p.interpreter.Globals(), "plain"), 1);
    // A handler that names no function goes to the fallback and does nothing there.
    EXPECT_EQ(p.fallbackCalls, (std::vector<std::string>{"nowhere"}));
    // Neither the missing handler nor the unknown control shows a message box.
    EXPECT_TRUE(p.script.log.boxes.empty());
}

// The handler frees its own control while its event still runs; the count drops to 0 and the
// control is freed once.
TEST(ControlTable, AHandlerMayRemoveTheControlWhoseEventRuns)
{
    int button = 0;
    Prepared p("string got; void onOk(string name) { got = name; drop(); } void main() { }",
               [&](TCInterpreterEx& i) {
                   i.registerFunction("drop", ckVoid, {}, [](TCInterpreterEx& sender, TCVariable*) {
                       // controlIndexByName gives 1 for the only entry, and RemoveControl takes
                       // that index.
                       sender.RemoveControl(sender.controls().controlIndexByName("Ok"));
                       return std::unique_ptr<TCVariable>();
                   });
               });
    std::vector<void*> freed;
    // Replaced before add, so the freed control is recorded here and not lost.
    p.interpreter.controls().freeControl = [&](void* c) { freed.push_back(c); };
    p.interpreter.controls().add(&button, "onOk", "Ok");
    p.interpreter.ControlEvent(&button);
    EXPECT_EQ(p.globalString("got"), "Ok");
    EXPECT_EQ(p.interpreter.controls().ControlCount(), 0);
    EXPECT_EQ(freed, (std::vector<void*>{&button}));
}

} // namespace
} // namespace vk::script::test
