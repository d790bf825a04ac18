// Paints the game's own pictures and writes them beside the game: the letter-tile container
// "animationen.str" and the picture files below bilder/.
//   make_assets <output folder>
#include "tools/assets/pictureset.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets <output folder>\n");
        return 2;
    }
    // Text needs a font database, hence an application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        QString failure;
        if (!vk::assets::writeAll(QString::fromLocal8Bit(argv[1]), failure)) {
            std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(failure));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
