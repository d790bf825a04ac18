// vkrealclick: a form of two guarded fields, one below the other, on a real X display. A
// character the upper field refuses is typed, then the pointer clicks into the lower field
// where the hint lies, through the X server (XTest), as a user's hand would. Prints the name of
// the field that has the focus afterwards and where the hint was ("upper" when the click was
// lost to the hint). Exit status 0 when it ran to the end.
#include "platform/widgets/ansifield.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <X11/Xlib.h>
#include <cstdio>
#include <dlfcn.h>

namespace {

// XTest has no headers on every machine; its two calls are found in the library itself.
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);

QLabel* shownHint()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == QLatin1String(vk::RefusalTipName))
            return qobject_cast<QLabel*>(window);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("QTipLabel"))
            return qobject_cast<QLabel*>(window);
    return nullptr;
}

} // namespace

// The system's D-Bus library keeps a buffer to the end of a process that talks to an X server; the
// leak checker of a sanitizer build is told so (the hook is read only there).
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    void* xtest = ::dlopen("libXtst.so.6", RTLD_NOW);
    auto* fakeMotion = xtest ? reinterpret_cast<FakeMotion>(::dlsym(xtest, "XTestFakeMotionEvent")) : nullptr;
    auto* fakeButton = xtest ? reinterpret_cast<FakeButton>(::dlsym(xtest, "XTestFakeButtonEvent")) : nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!fakeMotion || !fakeButton || !display) {
        std::puts("no XTest or no display");
        return 2;
    }

    QWidget form;
    form.setGeometry(100, 100, 240, 90);
    auto* upper = new QLineEdit(&form);
    upper->setObjectName(QStringLiteral("upper"));
    upper->setGeometry(10, 10, 220, 22);
    auto* lower = new QLineEdit(&form);
    lower->setObjectName(QStringLiteral("lower"));
    lower->setGeometry(10, 36, 220, 22);
    vk::guardAnsi(upper);
    vk::guardAnsi(lower);
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::puts("the form never became active");
        return 2;
    }
    // Twice: a hint shown a second time must let clicks through as well.
    for (int round = 1; round <= 2; ++round) {
        upper->setFocus();
        QTest::qWait(100);
        QTest::sendKeyEvent(QTest::Press, upper, Qt::Key_unknown, QStringLiteral("Ł"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, upper, Qt::Key_unknown, QStringLiteral("Ł"), Qt::NoModifier);
        QTest::qWait(300);
        QLabel* hint = shownHint();
        if (!hint) {
            std::puts("no hint");
            return 2;
        }
        const QRect hintArea(hint->mapToGlobal(QPoint(0, 0)), hint->size());
        const QRect lowerArea(lower->mapToGlobal(QPoint(0, 0)), lower->size());
        const QPoint aim = hintArea.intersected(lowerArea).center();
        std::printf("hint over the lower field: %s\n", hintArea.intersects(lowerArea) ? "yes" : "no");
        fakeMotion(display, -1, aim.x(), aim.y(), 0);
        fakeButton(display, 1, True, 0);
        fakeButton(display, 1, False, 0);
        XFlush(display);
        QTest::qWait(500);
        const QWidget* focus = QApplication::focusWidget();
        std::printf("round %d: focus %s\n", round, focus ? qPrintable(focus->objectName()) : "none");
    }
    XCloseDisplay(display);
    return 0;
}
