// vkbonuswait: the game's main window on the real screen (whatever QT_QPA_PLATFORM and DISPLAY
// name), led into a bonus round that waits for the person to type the solution: the grid shown,
// its cursor blinking, the countdown running. Prints "bereit" once it waits and then runs the
// event loop until it is ended (SIGTERM), so that a script can measure the whole process from
// outside as a user's process runs (bench/bonus-round-cpu.sh). With the argument "buchstaben" it
// waits one step earlier, for the person to choose the bonus letters (no grid, no countdown).
#include "bench/game_bench.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication application(argc, argv);
    vk::setProgramFolder(QStringLiteral(VK_RUNTIME_DIR));
    vk::MessageBoxRecorder boxes; // a start-up hint must not wait for an answer
    const vk::bench::FirstStartWindow start;
    vk::bench::startWaitingGame(start, 900);
    const bool letters = argc > 1 && std::strcmp(argv[1], "buchstaben") == 0;
    if (letters)
        vk::bench::enterBonusLetters(start);
    else
        vk::bench::enterBonusSolution(start);
    if (start.window->game().state().Spielphase != (letters ? vk::PhaseBonusChoice : vk::PhaseBonusSolve)) {
        std::fputs("the bonus round did not wait for the person\n", stderr);
        return 1;
    }
    std::puts("bereit");
    std::fflush(stdout);
    return application.exec();
}
