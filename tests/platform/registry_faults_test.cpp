// The settings store under faults: a full disk, a file too large to read, another program's lock,
// bytes that are no UTF-8, and many reads in a row.
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/safesave.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <csignal>
#include <sys/resource.h>

using namespace vk;
using namespace vk::literals;

namespace {

constexpr RegistryHive User = RegistryHive::CurrentUser;

std::string readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

void writeFile(const QString& path, std::string_view bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string errorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RegistryError& e) {
        return e.what();
    }
    return "(no error)";
}

class RegistryFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        setRegistryFolder(folder_.path() + "/reg");
    }
    void TearDown() override { setRegistryFolder({}); }
    QString hiveFile() const { return registryHiveFile(User); }
    std::optional<RegistryValue> read(std::string_view name) const { return readRegistryValue(User, "Software\\Spiel", name); }
    void write(std::string_view name, std::string_view text) const
    {
        writeRegistryValue(User, "Software\\Spiel", name, RegistryValue::text(text));
    }

    QTemporaryDir folder_;
    MessageBoxRecorder boxes_;
};

TEST_F(RegistryFaults, AFullDiskKeepsTheOldFileAndSaysSo)
{
    write("a", "1");
    const std::string before = readFile(hiveFile());
    {
        ScopedSaveFault full(SaveStep::Write, ENOSPC);
        EXPECT_EQ(errorText([&] { write("a", "2"); }),
                  "Die Einstellungen konnten nicht nach " + toAnsi(hiveFile())
                      + " geschrieben werden: " + std::string("Der Datenträger ist voll."_ansi));
        RegistryBatch batch(User);
        write("b", "3");
        EXPECT_NE(errorText([&] { batch.commit(); }).find("Der Datenträger ist voll."_ansi), std::string::npos);
    }
    EXPECT_EQ(readFile(hiveFile()), before);
    // What this process reads is what the file holds, not the change that failed.
    EXPECT_EQ(read("a"), RegistryValue::text("1"));
    EXPECT_EQ(read("b"), std::nullopt);
}

TEST_F(RegistryFaults, FailuresSayWhatFailed)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string expected;
    };
    const QString blocker = folder_.path() + "/datei";
    writeFile(blocker, "kein Ordner");
    const Case cases[] = {
        {"folder", [&] { setRegistryFolder(blocker + "/reg"); },
         "Der Ordner " + toAnsi(blocker) + std::string("/reg für die Einstellungen konnte nicht angelegt werden: "
                                                       "Ein Teil des Pfades ist eine Datei, kein Ordner."_ansi)},
        {"read-only", [] { setSaveFault([](SaveStep, std::size_t) { return EROFS; }); },
         std::string("geschrieben werden: Der Datenträger ist schreibgeschützt."_ansi)},
        {"lock folder", [&] { QDir().mkpath(hiveFile() + ".lock"); },
         std::string("current-user.reg.lock ist keine gewöhnliche Datei."_ansi)},
    };
    for (const Case& c : cases) {
        setRegistryFolder(folder_.path() + "/reg-" + c.name);
        c.prepare();
        const std::string text = errorText([&] { write("a", "1"); });
        setSaveFault({});
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << ": " << text;
    }
}

TEST_F(RegistryFaults, ALockFileThatCannotBeMadeSaysWhy)
{
    // No file of this process can take a byte, so the lock file cannot be made; what the disk
    // answers to a new file is set through the save's fault hook.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    const struct {
        const char* name;
        SaveStep step;
        int error;
        std::string reason;
    } cases[] = {{"full", SaveStep::Write, ENOSPC, std::string("Der Datenträger ist voll."_ansi)},
                 {"read-only mount", SaveStep::Create, EROFS, std::string("Der Datenträger ist schreibgeschützt."_ansi)}};
    std::vector<std::string> texts;
    for (const auto& c : cases) {
        ScopedSaveFault fault(c.step, c.error);
        texts.push_back(errorText([&] { write("a", "1"); }));
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], "Die Sperrdatei " + toAnsi(hiveFile()) + ".lock konnte nicht angelegt werden: " + cases[i].reason)
            << cases[i].name;
}

TEST_F(RegistryFaults, AnotherProgramsLockIsReportedAndNotRetriedAtTheBatchsEnd)
{
    write("a", "1");
    const std::string before = readFile(hiveFile());
    auto other = std::make_unique<QLockFile>(hiveFile() + ".lock");
    ASSERT_TRUE(other->tryLock(0));
    EXPECT_NE(errorText([&] { write("a", "2"); })
                  .find("werden gerade von einem anderen Programm geändert (die Datei ist gesperrt)."_ansi),
              std::string::npos);
    {
        RegistryBatch batch(User);
        write("a", "3");
        EXPECT_EQ(read("a"), RegistryValue::text("3"));
        EXPECT_NE(errorText([&] { batch.commit(); }).find("anderen Programm"), std::string::npos);
        other.reset(); // the other program is done before the batch ends
    }
    // The failed batch does not try again on its way out: the file is the old one.
    EXPECT_EQ(readFile(hiveFile()), before);
    EXPECT_EQ(read("a"), RegistryValue::text("1"));
}

TEST_F(RegistryFaults, EachCauseIsNewOnceUntilTheStoreWritesAgain)
{
    write("a", "1");
    const auto failure = [&](std::function<void()> action) -> std::optional<RegistryError> {
        try {
            action();
        } catch (const RegistryError& e) {
            return e;
        }
        ADD_FAILURE() << "no error";
        return std::nullopt;
    };
    {
        ScopedSaveFault full(SaveStep::Write, ENOSPC);
        const auto first = failure([&] { write("a", "2"); });
        ASSERT_TRUE(first);
        EXPECT_TRUE(isNewRegistryFailure(*first));
        const auto again = failure([&] { write("b", "3"); });
        ASSERT_TRUE(again);
        EXPECT_FALSE(isNewRegistryFailure(*again)) << "the same cause is shown once";
    }
    {
        ScopedSaveFault refused(SaveStep::Create, EROFS);
        const auto other = failure([&] { write("a", "4"); });
        ASSERT_TRUE(other);
        EXPECT_TRUE(isNewRegistryFailure(*other)) << "another cause is news";
    }
    write("a", "5"); // the store writes again
    ScopedSaveFault full(SaveStep::Write, ENOSPC);
    const auto later = failure([&] { write("a", "6"); });
    ASSERT_TRUE(later);
    EXPECT_TRUE(isNewRegistryFailure(*later)) << "after a good write the old cause is news again";
}

TEST_F(RegistryFaults, AFileTooLargeToReadIsPutAsideWholeAndReportedOnce)
{
    std::string huge = "[Software\\Spiel]\n\"a\"=\"1\"\n";
    while (huge.size() <= 16 * 1024 * 1024)
        huge += "\"fuellwert" + std::to_string(huge.size()) + "\"=\"" + std::string(200, 'x') + "\"\n";
    writeFile(hiveFile(), huge);

    EXPECT_EQ(read("a"), std::nullopt); // the defaults, not the file's beginning
    EXPECT_EQ(read("a"), std::nullopt);
    write("b", "2");
    write("c", "3");
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_TRUE(boxes_.boxes()[0].text.contains(QStringLiteral("zu groß oder nicht lesbar")))
        << boxes_.boxes()[0].text.toStdString();
    EXPECT_TRUE(boxes_.boxes()[0].text.contains(hiveFile() + ".damaged"));
    EXPECT_EQ(readFile(hiveFile() + ".damaged"), huge);
    const RegistryTree written = RegistryTree::parse(readFile(hiveFile()));
    EXPECT_FALSE(written.damaged());
    EXPECT_NE(written.value("Software\\Spiel", "c"), nullptr);
}

TEST_F(RegistryFaults, ADamagedFileIsReportedOnceAndItsOriginalKept)
{
    const std::string damaged = "[Software\\Spiel]\n\"a\"=\"1\"\n\"b\"=\"kaputt\n";
    writeFile(hiveFile(), damaged);
    EXPECT_EQ(read("a"), RegistryValue::text("1"));
    write("c", "3");
    write("d", "4");
    EXPECT_EQ(readFile(hiveFile() + ".damaged"), damaged);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_TRUE(boxes_.boxes()[0].text.contains(QStringLiteral("beschädigt. Was sich lesen ließ, gilt weiter")));
}

TEST_F(RegistryFaults, ManyReadsParseTheFileOnceUntilItChanges)
{
    for (int i = 0; i < 50; ++i)
        write("w" + std::to_string(i), "x");
    const std::uint64_t before = registryFileReadCount();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(read("w" + std::to_string(i)), RegistryValue::text("x"));
    EXPECT_LE(registryFileReadCount() - before, 1u);

    // Another program's changes are seen: a rename over the file, and a write in place.
    writeFile(folder_.path() + "/neu.reg", "[Software\\Spiel]\n\"w0\"=\"y\"\n");
    ASSERT_TRUE(QFile::remove(hiveFile()));
    ASSERT_TRUE(QFile::rename(folder_.path() + "/neu.reg", hiveFile()));
    EXPECT_EQ(read("w0"), RegistryValue::text("y"));
    writeFile(hiveFile(), "[Software\\Spiel]\n\"w0\"=\"zz\"\n");
    EXPECT_EQ(read("w0"), RegistryValue::text("zz"));
}

TEST_F(RegistryFaults, BytesThatAreNoUtf8AreReadAsTheyStand)
{
    writeFile(hiveFile(), "[Software\\Spiel]\n\"roh\"=\"Gr\xF6\xDF" "e\"\n\"utf8\"=\"Gr\xC3\xB6\xC3\x9F" "e\"\n"
                          "\"kurz\"=\"a\xC3\"\n\"ueberlang\"=\"\xC0\xAF\xED\xA0\x80\"\n");
    EXPECT_EQ(read("roh"), RegistryValue::text("Gr\xF6\xDF" "e"));
    EXPECT_EQ(read("utf8"), RegistryValue::text("Gr\xF6\xDF" "e"));
    EXPECT_EQ(read("kurz"), RegistryValue::text("a\xC3"));
    EXPECT_EQ(read("ueberlang"), RegistryValue::text("\xC0\xAF\xED\xA0\x80"));
    EXPECT_EQ(boxes_.count(), 0u);
}

} // namespace
