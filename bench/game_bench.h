#pragma once
// What the game's benchmarks share: the process they run in (offscreen windows, no sound device,
// the built assets, a 96 dpi screen, message boxes answered at once) and a main window as on a
// first start.
#include "gameview/mainwindow.h"
#include "platform/widgets/display.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace vk::bench {

// The main window shown with a settings store of its own, empty as on the first start.
struct FirstStartWindow {
    FirstStartWindow()
    {
        setRegistryFolder(store.path());
        window = std::make_unique<Tformmain>(nullptr, puzzles);
        window->show();
        QApplication::processEvents();
    }

    QTemporaryDir store;
    PuzzleStore puzzles;
    std::unique_ptr<Tformmain> window; // goes before its store
};

// The whole of a game benchmark program's main().
inline int runGameBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication application(argc, argv);
    setProgramFolder(QStringLiteral(VK_RUNTIME_DIR));
    setDisplayFacts({32, 1920, 1080, 96});
    MessageBoxRecorder boxes; // a start-up hint must not wait for an answer
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setRegistryFolder({});
    return 0;
}

} // namespace vk::bench
