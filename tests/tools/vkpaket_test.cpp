// vkpaket: a script, payload files, texts and pictures in, a package tree file out.
#include "components/xml.h"
#include "tests/support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Creates or truncates the file. A failed ASSERT here only leaves this helper, and the calling
// test goes on.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(Vkpaket, PacksScriptPayloadTextsAndPicturesWhereTheScriptLooks)
{
    QTemporaryDir dir;
    write(dir.filePath("s.vks"), "void main() { messageBox(\"Grüße\"); }");
    // The explicit length keeps the NUL byte, so the payload must come back byte for byte as
    // binary.
    write(dir.filePath("spiel"), QByteArray("\x7f" "ELF\0\1", 6));
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    ASSERT_TRUE(picture.save(dir.filePath("bild.png")));
    // --text puts a text at a tree path, --datei stores a file's bytes at a path, and --bild adds
    // a picture under an id with an optional size and colour. The UTF-8 script and text come back
    // in the tree's single-byte form.
    ASSERT_TRUE(vk::testtools::runTool(VK_VKPAKET,
                                       {dir.filePath("paket"), dir.filePath("s.vks"), "--text",
                                        "xml.dateien.datei[2].name", "Spaß", "--datei", "xml.dateien.datei[2].bin",
                                        dir.filePath("spiel"), "--bild", "rad", dir.filePath("bild.png"), "5x4",
                                        "#ff0000", "--bild", "zwei", dir.filePath("bild.png")}));
    vk::TXML tree;
    ASSERT_TRUE(tree.loadFromFile(dir.filePath("paket")));
    EXPECT_EQ(tree.getProp(tree.Root(), "xml.program.text"), "void main() { messageBox(\"Gr\xFC\xDF" "e\"); }");
    EXPECT_EQ(tree.countElements(tree.Root(), "xml.dateien.datei"), 2);
    EXPECT_EQ(tree.getProp(tree.Root(), "xml.dateien.datei[2].name"), "Spa\xDF");
    const auto payload = tree.getBinaryProp(tree.Root(), "xml.dateien.datei[2].bin");
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->bytes(), std::string("\x7f" "ELF\0\1", 6));
    EXPECT_EQ(tree.countElements(tree.Root(), "xml.binfiles.file"), 2);
    EXPECT_EQ(tree.getProp(tree.Root(), "xml.binfiles.file[1].id"), "rad");
    const auto wheelImage = tree.getBitmapProp(tree.Root(), "xml.binfiles.file[1].bin");
    ASSERT_TRUE(wheelImage.has_value());
    // The 20×10 picture is scaled to 5×4 and laid on #ff0000, so the fully transparent source
    // turns red; "zwei" has no size and keeps its own 20×10.
    EXPECT_EQ(wheelImage->size(), QSize(5, 4));
    EXPECT_EQ(wheelImage->pixelColor(2, 2), QColor(Qt::red)); // transparent parts lie on the colour
    EXPECT_EQ(tree.getBitmapProp(tree.Root(), "xml.binfiles.file[2].bin")->size(), QSize(20, 10));
}

TEST(Vkpaket, RefusesAScriptThatIsNotUtf8AndDoublePaths)
{
    QTemporaryDir dir;
    write(dir.filePath("s.vks"), "messageBox(\"Gr\xFC\xDF" "e\");");
    write(dir.filePath("gut.vks"), "void main() { }");
    write(dir.filePath("a"), "a");
    // The first script holds non-UTF-8 bytes and the second call names path x.a.b twice; both runs
    // fail and leave no package file behind.
    EXPECT_FALSE(vk::testtools::runTool(VK_VKPAKET, {dir.filePath("p1"), dir.filePath("s.vks")}));
    EXPECT_FALSE(vk::testtools::runTool(VK_VKPAKET, {dir.filePath("p2"), dir.filePath("gut.vks"), "--datei", "x.a.b",
                                                     dir.filePath("a"), "--datei", "x.a.b", dir.filePath("a")}));
    EXPECT_FALSE(QFile::exists(dir.filePath("p1")));
    EXPECT_FALSE(QFile::exists(dir.filePath("p2")));
}

TEST(Vkpaket, RefusesWhatIsNoRegularFileWithoutWaitingForItAndSaysWhy)
{
    QTemporaryDir dir;
    write(dir.filePath("gut.vks"), "void main() { }");
    const QString pipe = dir.filePath("rohr");
    // A FIFO with no writer would block a plain open for reading. Each call must refuse it as no
    // regular file instead of waiting, and the 20 s bound turns a hang into a failure.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString package = dir.filePath("p");
    const QStringList calls[] = {
        {package, pipe},
        {package, dir.filePath("gut.vks"), "--datei", "x.a.b", pipe},
        {package, dir.filePath("gut.vks"), "--bild", "rad", pipe},
    };
    for (const QStringList& arguments : calls) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess process;
        process.start(VK_VKPAKET, arguments);
        ASSERT_TRUE(process.waitForFinished(20000)); // a FIFO without writer is never waited for
        EXPECT_NE(process.exitCode(), 0);
        const QString error = QString::fromUtf8(process.readAllStandardError());
        // The German message must name the path and say why it cannot be read, and no package may
        // be left behind.
        EXPECT_TRUE(error.contains(pipe + " kann nicht gelesen werden: An der Stelle der Datei steht keine"))
            << error.toStdString();
        EXPECT_FALSE(QFile::exists(package));
    }
}

} // namespace
