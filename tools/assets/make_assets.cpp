// Paints the game's own pictures and writes them beside the game: the letter-tile container
// "animationen.str" and the picture files below bilder/. With --side-bar-wheel it writes only the
// wheel on a transparent ground that the install pages lay on their side bar.
//   make_assets <output folder>
//   make_assets --side-bar-wheel <png file>
#include "platform/safesave.h"
#include "tools/assets/pictureset.h"
#include "tools/assets/wheel.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <string_view>

int main(int argc, char** argv)
{
    const bool sideBarWheel = argc == 3 && std::string_view(argv[1]) == "--side-bar-wheel";
    if (argc != 2 && !sideBarWheel) {
        std::fprintf(stderr, "usage: make_assets <output folder> | make_assets --side-bar-wheel <png file>\n");
        return 2;
    }
    // Text needs a font database, hence an application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        if (sideBarWheel) {
            const QString file = QString::fromLocal8Bit(argv[2]);
            // Saved with its alpha channel (the game's pictures are written opaque).
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            vk::assets::transparentWheelImage().save(&buffer, "PNG");
            if (const vk::SaveResult saved = vk::saveFileSafely(file, png.toStdString()); !saved) {
                std::fprintf(stderr, "make_assets: cannot write %s: %s\n", qPrintable(file), saved.reason.c_str());
                return 1;
            }
            return 0;
        }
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
