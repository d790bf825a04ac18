#include "tools/assets/bildersatz.h"

#include "tools/assets/containerschreiber.h"
#include "tools/assets/kacheln.h"
#include "tools/assets/malen.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace vk::assets {

const std::vector<BildAuftrag>& bildAuftraege()
{
    static const std::vector<BildAuftrag> auftraege = {};
    return auftraege;
}

QByteArray animationsContainer()
{
    ContainerSchreiber container;
    container.fuegeHinzu(bilder::kachelGrau, kachelGrau());
    container.fuegeHinzu(bilder::kachelGelb, kachelGelb());
    for (char zeichen : bilder::kachelZeichen)
        for (int n = 1; n <= bilder::umdrehBilder; ++n)
            container.fuegeHinzu(bilder::animationsName(zeichen, n), umdrehBild(zeichen, n));
    return container.bytes();
}

namespace {

bool schreibeDatei(const QString& pfad, const QByteArray& bytes, QString& fehler)
{
    if (!QDir().mkpath(QFileInfo(pfad).absolutePath())) {
        fehler = QFileInfo(pfad).absolutePath();
        return false;
    }
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit()) {
        fehler = pfad;
        return false;
    }
    return true;
}

QString pfadIn(const QString& ordner, std::string_view relativ)
{
    return QDir(ordner).filePath(QString::fromLatin1(relativ.data(), static_cast<qsizetype>(relativ.size())));
}

} // namespace

bool schreibeAlles(const QString& ordner, QString& fehler)
{
    if (!schreibeDatei(pfadIn(ordner, bilder::animationsDatei), animationsContainer(), fehler))
        return false;
    for (const BildAuftrag& auftrag : bildAuftraege())
        if (!schreibeDatei(pfadIn(ordner, auftrag.bild.datei), alsPng(auftrag.malen()), fehler))
            return false;
    return true;
}

} // namespace vk::assets
