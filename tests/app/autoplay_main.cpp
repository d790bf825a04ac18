// vkautoplay: one whole game of computer players through the real main window, offscreen in
// virtual time, printed event by event (see autoplay.h for the lines), and at the end the ranking:
//   ergebnis|place|name|total
//
//   vkautoplay [--seed N] [--spieler K] [--raetsel FILE]
//
// Exit 0 when the game reached its end, 1 when not, 2 on bad use. Settings, highscore and the
// other files of the game go where the game puts them, so a caller may give it a fresh HOME.
#include "autoplay.h"

#include "components/float.h"
#include "app/start.h"
#include "app/forms.h"
#include "gameview/mainwindow.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"
#include "platform/widgets/messagedialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <exception>
#include <optional>

namespace vk {

// The window's components, for the person's clicks.
class MainWindowProbe {
public:
    static TFloat* newGameButton(Tformmain& w) { return w.ui_.Float1; }
};

} // namespace vk

namespace {

using namespace vk;

constexpr std::uint32_t StartTick = 1000;
// The welcome on the board runs this long before the person starts a game.
constexpr std::uint32_t WelcomeMs = 60 * 9 * 40 + 1000;
// A game that has not ended after two hours of game time never will.
constexpr std::uint32_t BudgetMs = 2u * 60u * 60u * 1000u;

const char* const Usage = "usage: vkautoplay [--seed N] [--spieler K] [--raetsel FILE]  (K 1..4)\n";

struct Arguments {
    std::uint32_t seed = 0;
    int players = 4;
    QString puzzleFile;
};

std::optional<std::uint32_t> number(const QString& text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    if (!ok || text.isEmpty() || !text.at(0).isDigit() || value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// The arguments, or the reason why they are bad.
std::optional<Arguments> parse(const QStringList& args, std::string& error)
{
    Arguments result;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& name = args.at(i);
        if (name != QLatin1String("--seed") && name != QLatin1String("--spieler") && name != QLatin1String("--raetsel")) {
            error = "unknown argument " + name.toStdString();
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = name.toStdString() + " needs a value";
            return std::nullopt;
        }
        const QString value = args.at(++i);
        if (name == QLatin1String("--raetsel")) {
            result.puzzleFile = value;
            continue;
        }
        const std::optional<std::uint32_t> n = number(value);
        if (!n) {
            error = name.toStdString() + ": not a number: " + value.toStdString();
            return std::nullopt;
        }
        if (name == QLatin1String("--seed")) {
            result.seed = *n;
        } else if (*n < 1 || *n > static_cast<std::uint32_t>(MaxPlayers)) {
            error = "--spieler must be 1..4";
            return std::nullopt;
        } else {
            result.players = static_cast<int>(*n);
        }
    }
    if (result.puzzleFile.isEmpty())
        result.puzzleFile = QDir(programFolder()).filePath(QStringLiteral("begriffe.wbr"));
    const QFileInfo file(result.puzzleFile);
    if (!file.isFile()) {
        error = "no puzzle file " + result.puzzleFile.toStdString();
        return std::nullopt;
    }
    // The game's chooser lists puzzle files by their extension only.
    if (file.suffix().compare(QLatin1String("wbr"), Qt::CaseInsensitive) != 0) {
        error = "the game chooses only *.wbr puzzle files: " + result.puzzleFile.toStdString();
        return std::nullopt;
    }
    result.puzzleFile = file.absoluteFilePath();
    return result;
}

// Qt's own notes (the offscreen platform's missing window masks and the like) are not events of
// the game; stderr keeps only the reasons of this program and Qt's serious errors.
void onlySeriousQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void print(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// Plays the game; the exit code.
int play(const Arguments& args)
{
    std::vector<autoplay::Seat> seats;
    for (int p = 1; p <= args.players; ++p)
        seats.push_back({QStringLiteral("Computer %1").arg(p), true});

    // Every box is answered and printed from the first moment: one shown while the forms are made
    // would otherwise wait for a person.
    autoplay::EventLog log(print);
    useVirtualTime(StartTick);
    // Every form of the game, made as at the program start.
    GameForms forms;
    forms.CreateForms({});
    Tformmain& window = *forms.formmain;
    // Making the window seeds the generator from the clock; the game starts from the seed asked.
    randomSeed(args.seed);
    log.follow(window.game().state());
    window.game().setDisplayObserver(&log);
    autoplay::DialogAnswers answers(seats, args.puzzleFile);

    window.show();
    advanceVirtualTime(WelcomeMs);
    autoplay::click(MainWindowProbe::newGameButton(window));
    const GameState& state = window.game().state();
    std::string failure;
    if (answers.puzzleFileMissed())
        failure = "the game did not get the puzzle file";
    else if (!state.SpielLaeuft && !log.firstBoxText().empty())
        // The chooser takes any existing file; the game's load then says why it cannot play it.
        failure = "the game cannot load " + args.puzzleFile.toStdString() + ": " + log.firstBoxText();
    else if (!state.SpielLaeuft)
        failure = "the game did not start";
    while (failure.empty() && !log.gameOver()) {
        if (!state.SpielLaeuft)
            failure = "the game stopped before its end";
        else if (ticksSince(StartTick) > BudgetMs)
            failure = "no end after two hours of game time";
        else
            advanceVirtualTime(1000);
    }
    if (log.gameOver())
        for (int place = 1; place <= state.SpielerAnzahl; ++place)
            print("ergebnis|" + std::to_string(place) + "|" + autoplay::logText(fromAnsi(state.Rangliste[place].Name))
                  + "|" + std::to_string(state.Rangliste[place].Gesamtgeld));
    window.close(); // as a person ends the program: the settings are written
    window.game().setDisplayObserver(nullptr);
    std::fflush(stdout);
    for (const std::string& problem : answers.problems())
        std::fprintf(stderr, "vkautoplay: %s\n", problem.c_str());
    if (!failure.empty()) {
        std::fprintf(stderr, "vkautoplay: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    qInstallMessageHandler(onlySeriousQtMessages);
    QApplication application(argc, argv);
    vk::installMessageBoxDialogs(); // boxes are dialogs on the screen
    QApplication::setApplicationName(QStringLiteral("wirbelrund"));
    SetUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    // The game's files beside the program are those of the game's own folder.
    setProgramFolder(QStringLiteral(VK_GAME_FOLDER));

    std::string error;
    const std::optional<Arguments> args = parse(QCoreApplication::arguments(), error);
    if (!args) {
        std::fprintf(stderr, "vkautoplay: %s\n%s", error.c_str(), Usage);
        return 2;
    }
    int result = 1;
    try {
        result = play(*args);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "vkautoplay: %s\n", e.what());
        result = 1;
    }
    closeAudioOutput();
    return result;
}
