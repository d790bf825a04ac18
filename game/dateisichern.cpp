#include "game/dateisichern.h"

#include <QSaveFile>

namespace vk {

namespace {

QString fehlerGrund(QFileDevice::FileError fehler)
{
    switch (fehler) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("Zugriff verweigert");
    case QFileDevice::ResourceError:
        return QStringLiteral("Der Datenträger ist voll");
    case QFileDevice::OpenError:
        return QStringLiteral("Die Datei konnte nicht angelegt werden");
    case QFileDevice::RenameError:
        return QStringLiteral("Die alte Datei konnte nicht ersetzt werden");
    case QFileDevice::WriteError:
        return QStringLiteral("Schreibfehler");
    default:
        return QStringLiteral("Unbekannter Fehler");
    }
}

} // namespace

bool SpeichereDateiSicher(const QString& pfad, std::string_view bytes, QString& grund)
{
    QSaveFile datei(pfad);
    // Never write through to the target: a failure must leave the old file whole.
    datei.setDirectWriteFallback(false);
    if (!datei.open(QIODevice::WriteOnly)) {
        grund = fehlerGrund(datei.error() == QFileDevice::NoError ? QFileDevice::OpenError : datei.error());
        return false;
    }
    const auto laenge = static_cast<qint64>(bytes.size());
    if (datei.write(bytes.data(), laenge) != laenge || !datei.flush()) {
        grund = fehlerGrund(datei.error() == QFileDevice::NoError ? QFileDevice::WriteError : datei.error());
        datei.cancelWriting();
        return false;
    }
    // commit() syncs the temporary file to the disk and renames it over the target.
    if (!datei.commit()) {
        grund = fehlerGrund(datei.error() == QFileDevice::NoError ? QFileDevice::RenameError : datei.error());
        return false;
    }
    return true;
}

} // namespace vk
