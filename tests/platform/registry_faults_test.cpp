// The settings store under faults: a full disk, a file too large to read, a file that cannot be
// read at all, another program's lock, bytes that are no UTF-8, and many reads in a row.
#include "platform/msgbox.h"
#include "platform/keptfile.h"
#include "platform/registry.h"
#include "platform/safesave.h"
#include "platform/text.h"
#include "tests/support/syscall_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vk;
using namespace vk::literals;

namespace {

// Every test here works in the current user's hive.
constexpr RegistryHive User = RegistryHive::CurrentUser;

// A file that cannot be opened records a failure and gives an empty string.
std::string readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// Makes the parent folders first, so a hive file can be planted before the store has made its
// folder.
void writeFile(const QString& path, std::string_view bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Returns the message of a RegistryError, or the marker "(no error)" if the action succeeds. Tests
// can then compare text either way. Exceptions of other types are not caught.
std::string errorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RegistryError& e) {
        return e.what();
    }
    return "(no error)";
}

// Each test gets its own temporary registry folder, and TearDown passes {} to drop it again.
// boxes_ counts the message boxes the store shows.
class RegistryFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        setRegistryFolder(folder_.path() + "/reg");
    }
    void TearDown() override { setRegistryFolder({}); }
    QString hiveFile() const { return registryHiveFile(User); }
    // All reads and writes of the fixture go to the key Software\Spiel.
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
        // Within this block, the write step of every save fails with ENOSPC.
        ScopedSaveFault full(SaveStep::Write, ENOSPC);
        // The message names the hive file, converted with toAnsi, followed by the text for a full
        // disk.
        EXPECT_EQ(errorText([&] { write("a", "2"); }),
                  "Die Einstellungen konnten nicht nach " + toAnsi(hiveFile())
                      + " geschrieben werden: " + std::string("Der Datenträger ist voll."_ansi));
        RegistryBatch batch(User);
        // Inside the batch the write does not throw; only commit meets the fault.
        write("b", "3");
        EXPECT_NE(errorText([&] { batch.commit(); }).find("Der Datenträger ist voll."_ansi), std::string::npos);
    }
    // Neither the failed single write nor the failed commit changed the file.
    EXPECT_EQ(readFile(hiveFile()), before);
    // What this process reads is what the file holds, not the change that failed.
    EXPECT_EQ(read("a"), RegistryValue::text("1"));
    // The failed changes are also gone from what this process reads.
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
    // In the folder case, the registry folder would lie below a regular file. The read-only case
    // fails every save step with EROFS. The lock folder case puts a folder where the lock file
    // goes.
    const Case cases[] = {
        {"folder", [&] { setRegistryFolder(blocker + "/reg"); },
         "Der Ordner " + toAnsi(blocker) + std::string("/reg für die Einstellungen konnte nicht angelegt werden: "
                                                       "Ein Teil des Pfades ist eine Datei, kein Ordner."_ansi)},
        {"read-only", [] { setSaveFault([](SaveStep, std::size_t) { return EROFS; }); },
         std::string("geschrieben werden: Der Datenträger ist schreibgeschützt."_ansi)},
        {"lock folder", [&] { QDir().mkpath(hiveFile() + ".lock"); },
         std::string("current-user.reg.lock steht ein Ordner, keine gewöhnliche Datei."_ansi)},
    };
    for (const Case& c : cases) {
        // Each case works in a folder of its own, so the lock folder or hive of one case does not
        // meet the next. The folder case then moves the store again in prepare.
        setRegistryFolder(folder_.path() + "/reg-" + c.name);
        c.prepare();
        const std::string text = errorText([&] { write("a", "1"); });
        // The fault is cleared before checking, so a failed expectation cannot leave it in place
        // for later cases.
        setSaveFault({});
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << ": " << text;
    }
}

TEST_F(RegistryFaults, ADiskThatTakesNoByteStillLocksAndSaysWhyTheSaveFailed)
{
    // No file of this process can take a byte: the lock file needs none, the hive's does; what the
    // disk answers to a new file is set through the save's fault hook.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    // Each case injects its own errno at its own save step. The message must carry that reason
    // after the lock was taken.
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
        EXPECT_EQ(texts[i], "Die Einstellungen konnten nicht nach " + toAnsi(hiveFile()) + " geschrieben werden: "
                                + cases[i].reason)
            << cases[i].name;
}

TEST_F(RegistryFaults, AnotherProgramsLockIsReportedAndNotRetriedAtTheBatchsEnd)
{
    write("a", "1");
    const std::string before = readFile(hiveFile());
    // A second FileLock on the same hive plays the other program. It must succeed before the store
    // tries to lock.
    auto other = std::make_unique<FileLock>(hiveFile());
    ASSERT_TRUE(other->ok());
    EXPECT_NE(errorText([&] { write("a", "2"); })
                  .find(toAnsi(QStringLiteral("Die Sperrdatei %1.lock wird von einem anderen Programm gehalten").arg(hiveFile()))),
              std::string::npos);
    {
        RegistryBatch batch(User);
        write("a", "3");
        // Inside the batch the change is visible at once, although the file is locked by the other
        // program.
        EXPECT_EQ(read("a"), RegistryValue::text("3"));
        EXPECT_NE(errorText([&] { batch.commit(); }).find("anderen Programm"), std::string::npos);
        // Releasing the lock here means the batch could write when it ends. The checks below show
        // that it does not try.
        other.reset(); // the other program is done before the batch ends
    }
    // The failed batch does not try again on its way out: the file is the old one.
    EXPECT_EQ(readFile(hiveFile()), before);
    // The value written in the failed batch is dropped, and the file's value shows again.
    EXPECT_EQ(read("a"), RegistryValue::text("1"));
}

TEST_F(RegistryFaults, EachCauseIsNewOnceUntilTheStoreWritesAgain)
{
    write("a", "1");
    // Returns a copy of the caught error, so isNewRegistryFailure can be asked about it after the
    // try block. If nothing was thrown, it records a failure and returns nullopt.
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
        // The order of checks matters: the first failure of a cause is new, the same cause again
        // is not, and another cause is new.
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
    // A successful write resets what has been seen. The same ENOSPC cause below counts as new
    // again.
    write("a", "5"); // the store writes again
    ScopedSaveFault full(SaveStep::Write, ENOSPC);
    const auto later = failure([&] { write("a", "6"); });
    ASSERT_TRUE(later);
    EXPECT_TRUE(isNewRegistryFailure(*later)) << "after a good write the old cause is news again";
}

TEST_F(RegistryFaults, AFileTooLargeToReadIsPutAsideWholeAndReportedOnce)
{
    std::string huge = "[Software\\Spiel]\n\"a\"=\"1\"\n";
    // The loop only stops once the text exceeds 16 MiB. Each padding line has a unique name and
    // 200 bytes of filler.
    while (huge.size() <= 16 * 1024 * 1024)
        huge += "\"fuellwert" + std::to_string(huge.size()) + "\"=\"" + std::string(200, 'x') + "\"\n";
    writeFile(hiveFile(), huge);

    // The file is not read at all, so even "a" from its first lines is absent.
    EXPECT_EQ(read("a"), std::nullopt); // the defaults, not the file's beginning
    EXPECT_EQ(read("a"), std::nullopt);
    write("b", "2");
    write("c", "3");
    // Two reads and two writes over the oversized file show a single box.
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_TRUE(boxes_.boxes()[0].text.contains(QStringLiteral("ist zu groß und damit beschädigt")))
        << boxes_.boxes()[0].text.toStdString();
    EXPECT_TRUE(boxes_.boxes()[0].text.contains(hiveFile() + ".damaged"));
    // The original is moved aside whole to .damaged, and the store starts a new, sound hive
    // holding the new values.
    EXPECT_EQ(readFile(hiveFile() + ".damaged"), huge);
    const RegistryTree written = RegistryTree::parse(readFile(hiveFile()));
    EXPECT_FALSE(written.damaged());
    EXPECT_NE(written.value("Software\\Spiel", "c"), nullptr);
}

TEST_F(RegistryFaults, ADamagedFileIsReportedOnceAndItsOriginalKept)
{
    // The value of "b" has no closing quote, so the file is damaged after "a".
    const std::string damaged = "[Software\\Spiel]\n\"a\"=\"1\"\n\"b\"=\"kaputt\n";
    writeFile(hiveFile(), damaged);
    // What came before the damage is still read.
    EXPECT_EQ(read("a"), RegistryValue::text("1"));
    write("c", "3");
    write("d", "4");
    // The first write keeps the damaged original under .damaged before the hive is replaced.
    EXPECT_EQ(readFile(hiveFile() + ".damaged"), damaged);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_TRUE(boxes_.boxes()[0].text.contains(QStringLiteral("beschädigt. Was sich lesen ließ, gilt weiter")));
}

TEST_F(RegistryFaults, ManyReadsParseTheFileOnceUntilItChanges)
{
    for (int i = 0; i < 50; ++i)
        write("w" + std::to_string(i), "x");
    // Counts actual file reads. Fifty reads of an unchanged file may parse it at most once.
    const std::uint64_t before = registryFileReadCount();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(read("w" + std::to_string(i)), RegistryValue::text("x"));
    EXPECT_LE(registryFileReadCount() - before, 1u);

    // Another program's changes are seen: a rename over the file, and a write in place.
    writeFile(folder_.path() + "/neu.reg", "[Software\\Spiel]\n\"w0\"=\"y\"\n");
    ASSERT_TRUE(QFile::remove(hiveFile()));
    ASSERT_TRUE(QFile::rename(folder_.path() + "/neu.reg", hiveFile()));
    EXPECT_EQ(read("w0"), RegistryValue::text("y"));
    // Writing in place keeps the same file but changes its bytes, and this must be noticed too.
    writeFile(hiveFile(), "[Software\\Spiel]\n\"w0\"=\"zz\"\n");
    EXPECT_EQ(read("w0"), RegistryValue::text("zz"));
}

TEST_F(RegistryFaults, BytesThatAreNoUtf8AreReadAsTheyStand)
{
    // The same text stands once as raw bytes and once as its UTF-8 spelling. Two further values
    // are byte sequences that are not valid UTF-8.
    writeFile(hiveFile(), "[Software\\Spiel]\n\"roh\"=\"Gr\xF6\xDF" "e\"\n\"utf8\"=\"Gr\xC3\xB6\xC3\x9F" "e\"\n"
                          "\"kurz\"=\"a\xC3\"\n\"ueberlang\"=\"\xC0\xAF\xED\xA0\x80\"\n");
    EXPECT_EQ(read("roh"), RegistryValue::text("Gr\xF6\xDF" "e"));
    // The UTF-8 spelling reads back as the same bytes as the raw value.
    EXPECT_EQ(read("utf8"), RegistryValue::text("Gr\xF6\xDF" "e"));
    EXPECT_EQ(read("kurz"), RegistryValue::text("a\xC3"));
    EXPECT_EQ(read("ueberlang"), RegistryValue::text("\xC0\xAF\xED\xA0\x80"));
    // None of this counts as damage, so no box is shown.
    EXPECT_EQ(boxes_.count(), 0u);
}

// A read that fails says nothing about the bytes: the file is the user's settings all the same.
// Two such failures in a row (two runs, say) once cost every setting.
TEST_F(RegistryFaults, AFileThatCannotBeReadIsReportedOnceLeftAloneAndNeverWrittenOver)
{
    // Each case makes a given system call fail with a given errno, and names the reason the
    // message must give.
    struct Case {
        const char* name;
        vk::testing::FailingCall call;
        int error;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"input/output error", vk::testing::FailingCall::Read, EIO,
         std::string("Beim Lesen vom Datenträger ist ein Ein-/Ausgabefehler aufgetreten."_ansi)},
        {"no permission", vk::testing::FailingCall::Open, EACCES, std::string("Es fehlt die Berechtigung, die Datei zu lesen."_ansi)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works in its own folder, so the file and the reported failure of one case do
        // not carry over to the next.
        setRegistryFolder(folder_.path() + "/" + c.name);
        const std::string settings = "[Software\\Spiel]\n\"a\"=\"1\"\n\"b\"=\"2\"\n";
        writeFile(hiveFile(), settings);
        // Clears the boxes, so the count below holds per case.
        boxes_.clear();
        // Compared after the runs, this proves the injected fault was actually hit and the test
        // did not pass by chance.
        const int failedBefore = vk::testing::injectedCallFailures();
        // Two runs stand for two starts of the game. Neither may write over the file it could not
        // read.
        for (int run = 0; run < 2; ++run) {
            // Within each run, the chosen call fails with the chosen errno for files named
            // current-user.reg.
            const vk::testing::ScopedCallFault fault(c.call, "current-user.reg", c.error);
            EXPECT_EQ(read("a"), std::nullopt); // the defaults, for now
            const std::string refused = errorText([&] { write("c", "3"); });
            EXPECT_NE(refused.find("konnte nicht gelesen werden: " + c.reason), std::string::npos) << refused;
            // A batch commit is refused too, not only a single write.
            EXPECT_NE(errorText([&] { RegistryBatch batch(User); write("d", "4"); batch.commit(); }), "(no error)");
        }
        EXPECT_GT(vk::testing::injectedCallFailures(), failedBefore) << "the fault was never met";
        // Both runs together show one box.
        ASSERT_EQ(boxes_.count(), 1u);
        const QString text = boxes_.boxes()[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("Die Einstellungsdatei \"%1\" konnte nicht gelesen werden: ").arg(hiveFile())
                                  + fromAnsi(c.reason)))
            << text.toStdString();
        // An unreadable file is not reported as damaged.
        EXPECT_FALSE(text.contains(QStringLiteral("beschädigt"))) << text.toStdString();
        EXPECT_EQ(readFile(hiveFile()), settings) << "the settings are gone";
        // Nothing was read, so no copy is made.
        EXPECT_FALSE(QFileInfo::exists(hiveFile() + ".damaged"));
        // Once the file can be read again (after a change to it), it is the settings again.
        writeFile(hiveFile(), settings + "\"e\"=\"5\"\n");
        EXPECT_EQ(read("a"), RegistryValue::text("1"));
    }
}

// A FIFO, a socket or a folder where the settings file should be, or at the end of the user's
// link to it, cannot be read and is never turned into a regular file.
TEST_F(RegistryFaults, SomethingOtherThanAFileInItsPlaceIsReportedAndStaysWhatItIs)
{
    // throughLink places the FIFO or folder elsewhere and puts a symbolic link in the hive's
    // place. folder chooses a folder over a FIFO.
    struct Case {
        const char* name;
        bool throughLink;
        bool folder;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"fifo", false, false, std::string("An der Stelle der Datei steht keine gewöhnliche Datei."_ansi)},
        {"link to a fifo", true, false, std::string("An der Stelle der Datei steht keine gewöhnliche Datei."_ansi)},
        {"folder", false, true, std::string("An der Stelle der Datei steht ein Ordner."_ansi)},
        {"link to a folder", true, true, std::string("An der Stelle der Datei steht ein Ordner."_ansi)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the things made by earlier cases out of the way.
        setRegistryFolder(folder_.path() + "/" + c.name);
        // The folder must exist before the FIFO, folder or link is placed inside it.
        ASSERT_TRUE(QDir().mkpath(registryFolder()));
        // Through a link, the thing lies outside the registry folder; otherwise it stands at the
        // hive path itself.
        const QString thing = c.throughLink ? folder_.path() + "/" + c.name + "-ziel" : hiveFile();
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(thing));
        } else {
            ASSERT_EQ(::mkfifo(QFile::encodeName(thing).constData(), 0600), 0);
        }
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(thing, hiveFile()));
        }
        boxes_.clear();
        // Reads give the defaults, and both writes are refused.
        EXPECT_EQ(read("a"), std::nullopt);
        EXPECT_NE(errorText([&] { write("a", "1"); }), "(no error)");
        EXPECT_NE(errorText([&] { write("b", "2"); }), "(no error)");
        // Two refused writes still show one box.
        ASSERT_EQ(boxes_.count(), 1u) << "reported like the other files, once";
        EXPECT_TRUE(boxes_.boxes()[0].text.contains("konnte nicht gelesen werden: " + fromAnsi(c.reason)))
            << boxes_.boxes()[0].text.toStdString();
        struct stat info {};
        // lstat does not follow links, so it checks that the thing itself is still a folder or a
        // FIFO.
        ASSERT_EQ(::lstat(QFile::encodeName(thing).constData(), &info), 0);
        EXPECT_TRUE(c.folder ? S_ISDIR(info.st_mode) : S_ISFIFO(info.st_mode));
        // The hive path is still a link exactly when it was made as one.
        EXPECT_EQ(QFileInfo(hiveFile()).isSymLink(), c.throughLink);
    }
}

// Two damaged versions of the file, one after the other: each keeps a copy of its own.
TEST_F(RegistryFaults, ASecondDamagedVersionNeverReplacesTheFirstOnesCopy)
{
    // Each version keeps "a" readable and ends in a line the parser does not understand.
    const std::string first = "[Software\\Spiel]\n\"a\"=\"1\"\nkaputt eins\n";
    const std::string second = "[Software\\Spiel]\n\"a\"=\"2\"\nkaputt zwei\n";
    writeFile(hiveFile(), first);
    // The first read already keeps a copy of the first version under .damaged.
    EXPECT_EQ(read("a"), RegistryValue::text("1"));
    writeFile(hiveFile() + ".neu", second);
    // rename puts a new file in place, which the store must notice on the next read.
    ASSERT_EQ(::rename(QFile::encodeName(hiveFile() + ".neu").constData(), QFile::encodeName(hiveFile()).constData()), 0);
    EXPECT_EQ(read("a"), RegistryValue::text("2"));
    // The second version gets .damaged-2, and the first copy stays as it was.
    EXPECT_EQ(readFile(hiveFile() + ".damaged"), first);
    EXPECT_EQ(readFile(hiveFile() + ".damaged-2"), second);
    ASSERT_EQ(boxes_.count(), 2u);
    // The second box names the new copy's path in quotes.
    EXPECT_TRUE(boxes_.boxes()[1].text.contains("\"" + hiveFile() + ".damaged-2\"")) << boxes_.boxes()[1].text.toStdString();
}

} // namespace

namespace {

// A value the programs never set, in characters that Windows-1252 lacks.
const std::string ForeignLine = "\"Ort\"=\"\xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x98\x80\"";

} // namespace

TEST_F(RegistryFaults, AValueTheProgramsDoNotOwnIsKeptByteForByte)
{
    // The foreign value lies under another key, Software\Fremd, which the game's writes do not
    // touch.
    writeFile(hiveFile(), "[Software\\Fremd]\n" + ForeignLine + "\n");
    // This write rewrites the hive, and the foreign line must come out with the same bytes.
    write("a", "1"); // a write of the game's own, elsewhere in the hive
    const std::string after = readFile(hiveFile());
    EXPECT_NE(after.find("[Software\\Fremd]\n" + ForeignLine + "\n"), std::string::npos) << after;
    EXPECT_EQ(read("a"), RegistryValue::text("1"));
    // Once the game sets it itself, it holds what the game set.
    writeRegistryValue(User, "Software\\Fremd", "Ort", RegistryValue::text("Berlin"));
    EXPECT_NE(readFile(hiveFile()).find("\"Ort\"=\"Berlin\""), std::string::npos);
}

TEST_F(RegistryFaults, ADamagedFileThatCannotBeRewrittenKeepsOneCopyOverManyStarts)
{
    const std::string damaged = "[Software\\Spiel]\n\"a\"=\"1\"\nkeine Zeile des Speichers\n";
    writeFile(hiveFile(), damaged);
    // With only the owner's read permission, the file can be read but no write reaches it in
    // place.
    ASSERT_TRUE(QFile::setPermissions(hiveFile(), QFileDevice::ReadOwner));
    const QString otherFolder = folder_.path() + "/anderswo";
    // Three rounds stand for three starts of the game.
    for (int start = 0; start < 3; ++start) {
        // Each start reads the file afresh and tries to write.
        setRegistryFolder(otherFolder);
        readRegistryValue(User, "Software\\Spiel", "a");
        setRegistryFolder(folder_.path() + "/reg");
        EXPECT_EQ(read("a"), RegistryValue::text("1"));
        // The write is expected to fail; its message is not checked here.
        errorText([&] { write("b", "2"); });
    }
    // However many starts meet the damaged file, a single copy is kept.
    const QStringList copies = QDir(folder_.path() + "/reg").entryList({"current-user.reg.damaged*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1) << copies.join(' ').toStdString();
    EXPECT_EQ(readFile(folder_.path() + "/reg/" + copies[0]), damaged);
    // The hive itself is unchanged after all three rounds.
    EXPECT_EQ(readFile(hiveFile()), damaged);
}

TEST_F(RegistryFaults, ADamagedFileWhoseCopyCannotBeMadeIsNotWrittenOver)
{
    const std::string damaged = "[Software\\Spiel]\n\"a\"=\"1\"\nkeine Zeile des Speichers\n";
    writeFile(hiveFile(), damaged);
    // The counter is captured by reference: the first Create step, the copy, gets ENOSPC, and
    // later Create steps succeed.
    int creates = 0; // the disk is full for the copy, and has room afterwards
    setSaveFault([&creates](SaveStep step, std::size_t) { return step == SaveStep::Create && creates++ == 0 ? ENOSPC : 0; });
    EXPECT_EQ(read("a"), RegistryValue::text("1"));
    const std::string refused = errorText([&] { write("b", "2"); });
    setSaveFault({});
    // The store refuses to replace a damaged file it could not copy first.
    EXPECT_EQ(readFile(hiveFile()), damaged);
    // Both the error and the one box say that no copy could be made.
    EXPECT_NE(refused.find("keine Kopie"), std::string::npos) << refused;
    ASSERT_EQ(boxes_.count(), 1u) << "told once";
    EXPECT_TRUE(boxes_.boxes()[0].text.contains("keine Kopie")) << boxes_.boxes()[0].text.toStdString();
}
