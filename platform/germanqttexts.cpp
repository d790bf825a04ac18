/*
 * Installs a translator for Qt's German qtbase texts, owned by the running application.
 */
#include "platform/germanqttexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vk {

bool installGermanQtTexts()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    auto* translator = new QTranslator(application);
    // Looks for qtbase in the German locale in Qt's translations folder; when that fails, the
    // unused translator is deleted.
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace vk
