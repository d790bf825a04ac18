// The message box as a dialog: how its text is laid out in lines.
#include "platform/widgets/messagedialog.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <memory>

using namespace vk;

namespace {

// The label with the box's text, drawn as the screen shows it.
QImage shownText(const QString& text)
{
    // The box is owned here and deleted on return, after its label has been drawn into the image.
    const std::unique_ptr<QMessageBox> box =
        makeMessageBoxDialog(MessageBoxRequest{QStringLiteral("Hinweis"), text, MsgIcon::Information});
    box->show();
    // qt_msgbox_label is the object name of the text label inside a QMessageBox; without it the
    // image stays null, which the test reports.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return {};
    QImage picture(label->size(), QImage::Format_ARGB32);
    // A white ground, so the parts the label leaves untouched compare equal across images.
    picture.fill(Qt::white);
    label->render(&picture);
    return picture;
}

TEST(MessageDialog, EveryKindOfLineEndBreaksTheLineAsAnLfDoes)
{
    const QString lines = QStringLiteral("Erste Zeile\nZweite Zeile\n\nSoll diese Meldung weiterhin angezeigt werden?");
    const QImage expected = shownText(lines);
    ASSERT_FALSE(expected.isNull()) << "the box has no text label";
    // The same text on one line. Because it stands lower, LF really breaks lines, so matching the
    // LF layout below means something.
    const QImage oneLine = shownText(QString(lines).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    ASSERT_GT(expected.height(), oneLine.height()) << "four lines stand higher than one";

    const struct {
        const char* name;
        QString lineEnd;
    } cases[] = {{"CR", QStringLiteral("\r")}, {"CR LF", QStringLiteral("\r\n")}};
    for (const auto& each : cases) {
        const QImage shown = shownText(QString(lines).replace(QLatin1Char('\n'), each.lineEnd));
        EXPECT_EQ(shown.size(), expected.size()) << each.name;
        // Equal pixels show that CR and CR LF break exactly where LF does.
        EXPECT_TRUE(shown == expected) << each.name << ": the lines are not laid out as with LF";
    }
}

} // namespace
