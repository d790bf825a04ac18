// vkautoplay run as a program, each time in a fresh home: whole games of computer players end
// with a ranking whose totals are what the message line paid out, the highscore file of that home
// holds the new totals sorted in, the same arguments give the same bytes, and bad use is refused.
#include "autoplay.h"
#include "gamefiles/highscore.h"
#include "platform/text.h"
#include "puzzles/puzzlestore.h"
#include "platform/registry.h"
#include "rules/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace vk;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs vkautoplay with a home of its own: HOME and every XDG folder inside it.
Outcome runAutoplay(const QStringList& arguments, const QString& home, int timeoutMs = 20 * 60 * 1000)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        if (key.startsWith(QLatin1String("XDG_")))
            env.remove(key);
    env.remove(QStringLiteral("VK_MSGBOX_LOG"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VK_VKAUTOPLAY), arguments);
    Outcome run;
    if (!process.waitForFinished(timeoutMs)) { // a game under the sanitizers takes minutes
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "vkautoplay did not end";
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        out.push_back(line.substr(start, bar - start));
    out.push_back(line.substr(start));
    return out;
}

struct Ranked {
    std::string name;
    std::int64_t total = 0;
};

// What the message line paid out, followed player by player: the player named last in the line
// is the one the next amount belongs to. Round money starts at 0 with every round, grows with
// credits, shrinks with bought vowels, is lost on bankruptcy; at a won round's end the winner
// gets the prize and every player's round money goes into the totals.
std::map<std::string, std::int64_t> totalsFromMessages(const std::vector<std::string>& log,
                                                       const std::vector<std::string>& names)
{
    static const std::regex credit(R"(Es werden Dir (\d+) Euro gutgeschrieben!)");
    static const std::regex vowel(R"((\d+) Euro werden vom Konto abgezogen\.\.\.)");
    static const std::regex prize(R"(\.\.\.und bekommst noch (\d+) Euro dazu!!)");
    std::map<std::string, std::int64_t> round, total;
    for (const std::string& name : names)
        round[name] = total[name] = 0;
    std::string current;
    for (const std::string& line : log) {
        const std::vector<std::string> f = fields(line);
        if (f[0] == "runde") {
            for (auto& [name, money] : round)
                money = 0;
            continue;
        }
        if (f[0] != "zeile")
            continue;
        const std::string& text = f[1];
        for (const std::string& name : names)
            if (text.find(name) != std::string::npos)
                current = name;
        std::smatch m;
        if (std::regex_match(text, m, credit)) {
            round[current] += std::stoll(m[1]);
        } else if (std::regex_match(text, m, vowel)) {
            round[current] -= std::stoll(m[1]);
        } else if (text.rfind("Dein Konto wird jetzt gelöscht", 0) == 0) {
            round[current] = 0;
        } else if (std::regex_match(text, m, prize)) {
            round[current] += std::stoll(m[1]);
            for (const std::string& name : names)
                total[name] += round[name];
        }
    }
    return total;
}

class Autoplay : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    QTemporaryDir home;
};

TEST_P(Autoplay, AWholeComputerGameEndsWithTheTotalsPaidOutAndEnteredInTheHighscore)
{
    const auto [seed, players] = GetParam();
    const Outcome run = runAutoplay({"--seed", QString::number(seed), "--spieler", QString::number(players)}, home.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> log = lines(run.out);
    ASSERT_GT(log.size(), static_cast<std::size_t>(players));

    static const std::regex form(R"((box|zeile|blase|kommentar|runde|ergebnis)\|.*)");
    for (const std::string& line : log)
        EXPECT_TRUE(std::regex_match(line, form)) << line;

    // Rounds 1, 2, 3, ... in order, the last one the bonus round.
    int round = 0;
    for (const std::string& line : log) {
        if (fields(line)[0] == "runde") {
            EXPECT_EQ(fields(line)[1], std::to_string(++round));
        }
    }
    EXPECT_GE(round, 4);

    // The ranking closes the output, after the game's end.
    const std::size_t first = log.size() - static_cast<std::size_t>(players);
    EXPECT_EQ(log[first - 1], "zeile|Das war's! Game over...");
    std::vector<std::string> names;
    for (int p = 1; p <= players; ++p)
        names.push_back("Computer " + std::to_string(p));
    std::vector<Ranked> ranking;
    for (std::size_t i = first; i < log.size(); ++i) {
        const std::vector<std::string> f = fields(log[i]);
        ASSERT_EQ(f.size(), 4u) << log[i];
        ASSERT_EQ(f[0], "ergebnis");
        EXPECT_EQ(f[1], std::to_string(i - first + 1));
        ranking.push_back({f[2], std::stoll(f[3])});
    }
    for (std::size_t i = 1; i < ranking.size(); ++i)
        EXPECT_GE(ranking[i - 1].total, ranking[i].total); // ranked by money, the default rule
    std::vector<std::string> ranked;
    for (const Ranked& r : ranking)
        ranked.push_back(r.name);
    std::sort(ranked.begin(), ranked.end());
    EXPECT_EQ(ranked, names);

    const std::map<std::string, std::int64_t> paid = totalsFromMessages(log, names);
    for (const Ranked& r : ranking)
        EXPECT_EQ(r.total, paid.at(r.name)) << r.name;

    // The highscore file of that home: the new totals sorted into the default table.
    QFile file(home.path() + QStringLiteral("/Documents/Lunara Kreis/highscore.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray bytes = file.readAll();
    QString failure;
    const std::optional<HighscoreTable> table = HighscoreFromBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), failure);
    ASSERT_TRUE(table) << failure.toStdString();
    std::vector<std::pair<std::string, std::int32_t>> entered;
    for (const Ranked& r : ranking)
        entered.emplace_back(r.name, static_cast<std::int32_t>(r.total));
    const auto expected = autoplay::highscoreAfter(entered);
    for (int k = 1; k <= 24; ++k) {
        EXPECT_EQ(fromAnsi((*table)[k].Name).toStdString(), expected[static_cast<std::size_t>(k - 1)].first) << "entry " << k;
        EXPECT_EQ((*table)[k].Score, expected[static_cast<std::size_t>(k - 1)].second) << "entry " << k;
    }
}

#ifdef VK_SANITIZED
// Under the sanitizers a game runs some fifty times slower: one seed for each number of players.
INSTANTIATE_TEST_SUITE_P(SeedsAndPlayers, Autoplay,
                         ::testing::Values(std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 4}));
const QString PlayersOfTheRepeatedGame = QStringLiteral("2");
#else
INSTANTIATE_TEST_SUITE_P(SeedsAndPlayers, Autoplay,
                         ::testing::Values(std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2},
                                           std::pair{1, 4}, std::pair{4, 4}, std::pair{5, 4}));
const QString PlayersOfTheRepeatedGame = QStringLiteral("4");
#endif

TEST(AutoplayRuns, TheSameArgumentsGiveTheSameBytesAndAnotherSeedAnotherGame)
{
    QTemporaryDir first, second, third;
    const QStringList args{"--seed", "11", "--spieler", PlayersOfTheRepeatedGame};
    const Outcome a = runAutoplay(args, first.path());
    const Outcome b = runAutoplay(args, second.path());
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    const Outcome c = runAutoplay({"--seed", "12", "--spieler", PlayersOfTheRepeatedGame}, third.path());
    ASSERT_EQ(c.exitCode, 0) << c.err;
    EXPECT_NE(a.out, c.out);
}

TEST(AutoplayRuns, APuzzleFileOfItsOwnIsPlayed)
{
    QTemporaryDir home;
    const QString path = home.path() + QStringLiteral("/eigene.wbr");
    {
        PuzzleStore store;
        const char* const texts[] = {"HALLO WELT", "GUTEN MORGEN", "FROHE OSTERN", "SCHOENE FERIEN", "ALLES GUTE", "VIEL GLUECK"};
        SetPuzzleCount(6, store);
        for (int n = 1; n <= 6; ++n) {
            SetPuzzleText(n, texts[n - 1], store);
            SetSachgebiet(n, "Gruss", store);
            SetKommentar(n, "Kommentar zu Nummer " + std::to_string(n), store);
        }
        ASSERT_TRUE(SavePuzzleFile(path, store));
    }
    const Outcome run = runAutoplay({"--raetsel", path, "--spieler", "1", "--seed", "3"}, home.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int comments = 0;
    for (const std::string& line : lines(run.out))
        if (line.rfind("kommentar|", 0) == 0) {
            EXPECT_EQ(line.rfind("kommentar|Kommentar zu Nummer ", 0), 0u) << line;
            ++comments;
        }
    EXPECT_GE(comments, 4); // every solved puzzle of the game: three rounds and the bonus round
}

// Think, input and solving time at their shortest (2 s): a computer never runs out of time through
// the game's own animations, also when one call uncovers several letters whose turning outlasts
// the limit (seed 900001 with one computer buys such a vowel).
TEST(AutoplayRuns, AtTheShortestLimitsNoComputerRunsOutOfTime)
{
    for (const QString& seed : {QStringLiteral("900001"), QStringLiteral("900002")}) {
        SCOPED_TRACE(seed.toStdString());
        QTemporaryDir home;
        setRegistryFolder(home.path() + QStringLiteral("/.config/wirbelrund"));
        for (const char* limit : {"TimBedenk", "TimEingabe", "TimLoesen"})
            WriteSettingInt(limit, 2);
        setRegistryFolder({});
        const Outcome run = runAutoplay({"--seed", seed, "--spieler", "1"}, home.path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.find("zeile|Das dauert aber viel zu lange!"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("zeile|300 Euro werden vom Konto abgezogen..."), std::string::npos)
            << "no vowel was bought";
    }
}

// A box shown while the forms are made, before any game, is answered with its default and
// printed like every other box; the game is then played to its end.
TEST(AutoplayRuns, ABoxBeforeTheGameIsAnsweredAndPrinted)
{
    struct Case {
        const char* name;
        QString file; // inside the home
        QString caption;
        QString text; // the start of the box text
    };
    const std::vector<Case> cases = {
        {"damaged highscore", QStringLiteral("/Documents/Lunara Kreis/highscore.dat"), QStringLiteral("Fehler"),
         QStringLiteral("Die Highscoredatei ist beschädigt:")},
        {"damaged settings", QStringLiteral("/.config/wirbelrund/current-user.reg"), QStringLiteral("Einstellungen"),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString damaged = home.path() + c.file;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(damaged).absolutePath()));
        {
            QFile f(damaged);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kaputt\r\n\x01\x02\x03");
        }
        const Outcome run = runAutoplay({"--seed", "2", "--spieler", "1"}, home.path(), 10 * 60 * 1000);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> out = lines(run.out);
        ASSERT_FALSE(out.empty());
        // The box comes first, before the first round.
        const std::string expected = "box|" + c.caption.toStdString() + "|" + autoplay::logText(c.text);
        EXPECT_EQ(out.front().rfind(expected, 0), 0u) << out.front();
        EXPECT_EQ(out.back().rfind("ergebnis|1|Computer 1|", 0), 0u) << out.back();
    }
}

// A puzzle file that the game cannot play ends the run with the reason, not with a game of
// another file; the user's link to a puzzle file elsewhere is played.
TEST(AutoplayRuns, APuzzleFileThatCannotBePlayedEndsWithItsReason)
{
    QTemporaryDir home;
    const QString folder = home.path() + QStringLiteral("/raetsel");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString damaged = folder + QStringLiteral("/kaputt.wbr");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vkwbr1.11 das ist keine Raetseldatei");
    }
    const Outcome run = runAutoplay({"--raetsel", damaged, "--spieler", "1", "--seed", "3"}, home.path(), 5 * 60 * 1000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("vkautoplay: the game cannot load " + damaged.toStdString()
                           + ": Falsches Format der R\xC3\xA4tseldatei oder defekte Datei"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("runde|"), std::string::npos) << "a game was played:\n" << run.out;
    EXPECT_EQ(run.out.find("ergebnis|"), std::string::npos);

    // A good puzzle file, reached through the user's link from another folder.
    const QString good = home.path() + QStringLiteral("/gut.wbr");
    {
        PuzzleStore store;
        SetPuzzleCount(1, store);
        SetPuzzleText(1, "HALLO WELT", store);
        ASSERT_TRUE(SavePuzzleFile(good, store));
    }
    const QString link = folder + QStringLiteral("/verweis.wbr");
    ASSERT_TRUE(QFile::link(good, link));
    const Outcome linked = runAutoplay({"--raetsel", link, "--spieler", "1", "--seed", "3"}, home.path(), 5 * 60 * 1000);
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_NE(linked.out.find("ergebnis|1|Computer 1|"), std::string::npos) << linked.out;
}

TEST(AutoplayRuns, BadUseEndsWith2AndTheUsage)
{
    QTemporaryDir home;
    const QString textfile = home.path() + QStringLiteral("/raetsel.txt");
    {
        QFile f(textfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vkwbr");
    }
    const std::vector<QStringList> cases = {
        {"--tempo", "3"},
        {"--spieler", "0"},
        {"--spieler", "5"},
        {"--spieler", "zwei"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed"},
        {"--raetsel", home.path() + QStringLiteral("/fehlt.wbr")},
        {"--raetsel", textfile},
    };
    for (const QStringList& args : cases) {
        const Outcome run = runAutoplay(args, home.path());
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_NE(run.err.find("usage: vkautoplay"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
