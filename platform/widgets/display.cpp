#include "platform/widgets/display.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <optional>

namespace vk {

namespace {

std::optional<DisplayFacts>& overriddenFacts()
{
    static std::optional<DisplayFacts> facts;
    return facts;
}

} // namespace

DisplayFacts displayFacts()
{
    if (overriddenFacts())
        return *overriddenFacts();
    DisplayFacts facts;
    // Without a GUI application (command-line tools, plain tests) there is no screen to ask;
    // the defaults describe an ordinary modern screen.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return facts;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return facts;
    facts.colorDepth = screen->depth();
    facts.screenWidth = screen->size().width();
    facts.screenHeight = screen->size().height();
    facts.fontDpi = static_cast<int>(std::lround(screen->logicalDotsPerInch()));
    return facts;
}

void setDisplayFacts(const DisplayFacts& facts)
{
    overriddenFacts() = facts;
}

void resetDisplayFacts()
{
    overriddenFacts().reset();
}

} // namespace vk
