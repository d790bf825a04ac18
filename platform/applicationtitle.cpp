#include "platform/applicationtitle.h"

#include <QCoreApplication>
#include <QVariant>

namespace vk {

namespace {

// Kept on the application object, so it lives and dies with it.
constexpr const char* titleProperty = "vkApplicationTitle";

} // namespace

void setApplicationTitle(const QString& title)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->setProperty(titleProperty, title);
}

QString applicationTitle()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        const QVariant title = application->property(titleProperty);
        if (title.isValid())
            return title.toString();
    }
    return QCoreApplication::applicationName();
}

} // namespace vk
