// The plain pieces forms are laid out with: labels show typed text as it is, titles stand on the
// left edge, a missing picture is an empty one.
#include "components/formparts.h"

#include "components/label90.h"
#include "platform/folders.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace vk {
namespace {

// plainLabel places the label on the form at the given geometry and alignment, with the font and
// its colour from the FontSpec.
TEST(FormParts, ALabelShowsMarkupAsTypedInItsFontsColour)
{
    QWidget form;
    const FontSpec red = formFont(QStringLiteral("Arial"), 10, true, QColor(0xFF, 0, 0));
    QLabel* label = plainLabel(&form, QStringLiteral("<b>Anna</b> & Bert"), QRect(5, 6, 200, 20), red, Qt::AlignCenter);
    EXPECT_EQ(label->parentWidget(), &form);
    // In plain-text format the tags and the ampersand come through as typed.
    EXPECT_EQ(label->textFormat(), Qt::PlainText); // a player's name is never read as markup
    EXPECT_EQ(label->text(), QStringLiteral("<b>Anna</b> & Bert"));
    EXPECT_EQ(label->geometry(), QRect(5, 6, 200, 20));
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_EQ(label->font(), red.toFont());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
}

// sideTitle fills the left edge from the top over the given height, with the given width. Its font
// is 22-point bold Arial in light grey, and its background takes the given colour.
TEST(FormParts, ASideTitleRunsDownTheLeftEdgeAsWideAsItsFont)
{
    QWidget form;
    form.resize(300, 170);
    TLabel90* title = sideTitle(&form, QStringLiteral(" Titel"), 22, 170, QColor(0x50, 0x5A, 0x78));
    // The title gets a fixed object name.
    EXPECT_EQ(title->objectName(), QStringLiteral("Label901"));
    EXPECT_EQ(title->geometry(), QRect(0, 0, 22, 170));
    EXPECT_EQ(title->bgColor(), QColor(0x50, 0x5A, 0x78));
    EXPECT_EQ(title->font(), formFont(QStringLiteral("Arial"), 22, true, QColor(0xC0, 0xC0, 0xC0)));
    EXPECT_EQ(title->caption(), QStringLiteral(" Titel"));
}

TEST(FormParts, APictureIsReadBelowTheProgramFolderAndAMissingOneIsEmpty)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("bilder")));
    QImage written(3, 2, QImage::Format_RGB32);
    written.fill(QColor(10, 20, 30));
    ASSERT_TRUE(written.save(folder.filePath(QStringLiteral("bilder/probe.png"))));
    // programPicture resolves relative paths against the folder set here. A file that is not there
    // gives a null image.
    setProgramFolder(folder.path());
    EXPECT_EQ(programPicture("bilder/probe.png").convertToFormat(QImage::Format_RGB32), written);
    EXPECT_TRUE(programPicture("bilder/fehlt.png").isNull());
    // Resets the folder, because the temporary directory is deleted when this test ends.
    setProgramFolder({});
}

} // namespace
} // namespace vk
