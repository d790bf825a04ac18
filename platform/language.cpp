/*
 * Loads Qt's German base translations into the running application and keeps the program's title
 * as a dynamic property of the application object, falling back to the application name.
 */
#include "platform/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVariant>

namespace vk {

namespace {

// Kept on the application object, so it lives and dies with it.
constexpr const char* titleProperty = "vkApplicationTitle";

} // namespace

bool installGermanQtTexts()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // Parented to the application, which then owns it; a failed load deletes it at once instead.
    auto* translator = new QTranslator(application);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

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
    // Also reached when no application exists; setApplicationTitle then does nothing, so a title
    // set that early is lost.
    return QCoreApplication::applicationName();
}

} // namespace vk
