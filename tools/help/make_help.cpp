// Builds the help pages: make_help <source folder> <target folder>.
// Reads inhalt.txt (the pages in order), one <name>.txt per page and hilfe.css from the source
// folder, checks every link and writes <name>.html and hilfe.css into the target folder.
#include "tools/help/helpsource.h"
#include "platform/safesave.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

// Decodes the file as UTF-8. A file that cannot be opened becomes a SourceError, so main reports
// it like a fault in a source.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vk::help::SourceError(QStringLiteral("cannot read %1").arg(path).toStdString());
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Hands the QByteArray's bytes over as a string_view of exactly its size; a false return
    // becomes a SourceError.
    if (!vk::saveFileSafely(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        throw vk::help::SourceError(QStringLiteral("cannot write %1").arg(path).toStdString());
}

} // namespace

// Every page is converted and every link checked before the target folder is created, so a fault
// in any source writes nothing. A write fault partway through can leave earlier files written. The
// exit code is 2 for wrong usage and 1 for any SourceError.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_help <source folder> <target folder>\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir target(QString::fromLocal8Bit(argv[2]));
    try {
        const auto contents = vk::help::parseContents(readText(source.filePath(QStringLiteral("inhalt.txt"))));
        std::vector<vk::help::Page> pages;
        for (const auto& entry : contents)
            pages.push_back(vk::help::convertPage(entry.name, readText(source.filePath(entry.name + QStringLiteral(".txt")))));
        vk::help::checkLinks(pages);

        // mkpath(".") creates the target folder together with any missing parents, and succeeds
        // when it already exists.
        if (!target.mkpath(QStringLiteral(".")))
            throw vk::help::SourceError(QStringLiteral("cannot create %1").arg(target.path()).toStdString());
        for (std::size_t i = 0; i < pages.size(); ++i)
            writeFile(target.filePath(pages[i].name + QStringLiteral(".html")), vk::help::pageDocument(pages, contents, i).toUtf8());
        // The stylesheet is read as UTF-8 text and written back as UTF-8.
        writeFile(target.filePath(QStringLiteral("hilfe.css")), readText(source.filePath(QStringLiteral("hilfe.css"))).toUtf8());
    } catch (const vk::help::SourceError& e) {
        std::fprintf(stderr, "make_help: %s\n", e.what());
        return 1;
    }
    return 0;
}
