// vkblinkfloor: what any Qt program pays on the same screen for a box that blinks as the bonus
// grid's cursor does, for bench/bonus-round-cpu.sh to measure beside the game. A bare window of the
// main window's size; with the argument "timer" its timer only fires, with "box" (the default) each
// firing also puts a 24 x 24 box in its other colour on screen through the event loop.
// Prints "bereit" once it runs.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

class BlinkingBox : public QWidget {
public:
    bool lit = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xC0C0C0));
        painter.fillRect(box(), lit ? QColor(0xFFFF00) : QColor(0x808080));
    }

public:
    static QRect box() { return {1, 1, 24, 24}; }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool paints = argc < 2 || std::strcmp(argv[1], "timer") != 0;
    BlinkingBox window;
    window.resize(800, 600);
    window.show();
    QTimer blink;
    QObject::connect(&blink, &QTimer::timeout, &window, [&] {
        if (!paints)
            return;
        window.lit = !window.lit;
        window.update(BlinkingBox::box());
    });
    blink.start(150);
    std::puts("bereit");
    std::fflush(stdout);
    return application.exec();
}
