// vkpaket: makes an install package, the tree file that the installer reads.
//
//   vkpaket PAKET SKRIPT [--datei PFAD DATEI] [--text PFAD TEXT] [--bild NAME BILD [BxH] [#RRGGBB]] ...
//
// SKRIPT (UTF-8) becomes the script text at "xml.program.text" (Windows-1252). --datei puts a
// file's bytes at a package path, --text a text (UTF-8 given, Windows-1252 stored). --bild adds a
// picture for the install dialogs as "xml.binfiles.file[n]" with "id" NAME and "bin" a BMP file
// of the picture, scaled to B x H when given and laid on the colour when given.
#include "components/memorystream.h"
#include "components/xml.h"
#include "platform/readfile.h"
#include "platform/text.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringConverter>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "vkpaket: %s\n", message.toLocal8Bit().constData());
    std::exit(1);
}

// The largest script, picture and payload file that goes into a package; the installer reads
// packages of up to 4 GB.
constexpr std::uint64_t MaxScriptBytes = 16 * 1024 * 1024;
constexpr std::uint64_t MaxPictureBytes = 64 * 1024 * 1024;
constexpr std::uint64_t MaxPayloadBytes = std::uint64_t{2} * 1024 * 1024 * 1024;

QByteArray readFile(const QString& path, std::uint64_t maxBytes)
{
    const vk::ReadResult read = vk::readFileLimited(path, maxBytes);
    if (!read)
        fail(QStringLiteral("%1 kann nicht gelesen werden: %2").arg(path, vk::fromAnsi(read.reason)));
    return QByteArray::fromStdString(read.bytes);
}

std::string ansiOfUtf8(const QByteArray& bytes, const QString& what)
{
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        fail(QStringLiteral("%1 ist kein UTF-8-Text").arg(what));
    return vk::toAnsi(text);
}

// The element the path's leading components name, made where missing ("[n]" makes elements of
// that name until there are n).
vk::TXMLNode* elementFor(vk::TXML& tree, const std::vector<std::string>& components)
{
    vk::TXMLNode* current = tree.Root();
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        const std::string name = vk::TXML::stripIndex(components[i]);
        const int n = vk::TXML::pathIndex(components[i]);
        if (n < 1)
            fail(QStringLiteral("ungültiger Pfadteil %1").arg(QString::fromStdString(components[i])));
        while (tree.countChildren(current, name) < n)
            tree.addElement(current, name);
        current = tree.findChild(current, name, n);
    }
    return current;
}

void store(vk::TXML& tree, const std::string& path, std::string bytes)
{
    const std::vector<std::string> components = vk::TXML::splitPath(path);
    if (components.size() < 2)
        fail(QStringLiteral("Pfad %1 nennt kein Element").arg(QString::fromStdString(path)));
    vk::TXMLNode* element = elementFor(tree, components);
    if (tree.findProp(element, components.back()))
        fail(QStringLiteral("Pfad %1 ist doppelt").arg(QString::fromStdString(path)));
    tree.addProp(element, components.back(), std::move(bytes));
}

std::string bmpOf(const QString& file, std::optional<QSize> size, std::optional<QColor> background)
{
    QImage picture = QImage::fromData(readFile(file, MaxPictureBytes));
    if (picture.isNull())
        fail(QStringLiteral("%1 ist kein Bild").arg(file));
    if (size)
        picture = picture.scaled(*size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage flat(picture.size(), QImage::Format_RGB888);
    flat.fill(background.value_or(QColor(Qt::white)));
    QPainter(&flat).drawImage(0, 0, picture);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!flat.save(&buffer, "BMP"))
        fail(QStringLiteral("%1 lässt sich nicht als BMP schreiben").arg(file));
    return buffer.data().toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2)
        fail(QStringLiteral("Aufruf: vkpaket PAKET SKRIPT [--datei PFAD DATEI] [--text PFAD TEXT] "
                            "[--bild NAME BILD [BxH] [#RRGGBB]] ..."));
    vk::TXML tree;
    tree.createRoot("paket");
    store(tree, "xml.program.text", ansiOfUtf8(readFile(args[1], MaxScriptBytes), args[1]));
    int pictures = 0;
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString option = args[i];
        auto next = [&]() -> QString {
            if (++i >= args.size())
                fail(QStringLiteral("%1 braucht mehr Angaben").arg(option));
            return args[i];
        };
        if (option == QLatin1String("--datei")) {
            const std::string path = vk::toAnsi(next());
            const QByteArray bytes = readFile(next(), MaxPayloadBytes);
            store(tree, path, bytes.toStdString());
        } else if (option == QLatin1String("--text")) {
            const std::string path = vk::toAnsi(next());
            store(tree, path, ansiOfUtf8(next().toUtf8(), option));
        } else if (option == QLatin1String("--bild")) {
            const QString id = next();
            const QString file = next();
            std::optional<QSize> size;
            std::optional<QColor> background;
            if (i + 1 < args.size()) {
                if (const auto m = sizePattern.match(args[i + 1]); m.hasMatch()) {
                    size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
                    ++i;
                }
            }
            if (i + 1 < args.size() && args[i + 1].startsWith(u'#') && QColor::isValidColorName(args[i + 1]))
                background = QColor::fromString(args[++i]);
            const std::string element = "xml.binfiles.file[" + std::to_string(++pictures) + "]";
            store(tree, element + ".id", vk::toAnsi(id));
            store(tree, element + ".bin", bmpOf(file, size, background));
        } else {
            fail(QStringLiteral("unbekannte Angabe %1").arg(option));
        }
    }
    if (!tree.saveToFile(args[0]))
        fail(QStringLiteral("%1 kann nicht geschrieben werden").arg(args[0]));
    return 0;
}
