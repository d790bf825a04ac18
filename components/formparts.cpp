#include "components/formparts.h"

#include "components/label90.h"
#include "platform/folders.h"
#include "platform/readfile.h"
#include "platform/text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace vk {

using namespace vk::literals;

FontSpec formFont(const QString& face, int points, bool bold, const QColor& colour)
{
    FontSpec font;
    font.face = face;
    font.size = points;
    font.bold = bold;
    font.color = colour;
    return font;
}

QLabel* plainLabel(QWidget* parent, const QString& text, const QRect& place, const FontSpec& font,
                   Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font.toFont());
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, font.color);
    label->setPalette(colours);
    label->setAlignment(alignment);
    label->setGeometry(place);
    return label;
}

TLabel90* sideTitle(QWidget* parent, const QString& caption, int points, int height, const QColor& background)
{
    auto* title = new TLabel90(parent);
    title->setObjectName(QStringLiteral("Label901"));
    title->setFont(formFont(QStringLiteral("Arial"), points, true, QColor(0xC0, 0xC0, 0xC0)));
    title->setBgColor(background);
    title->setCaption(caption);
    title->setGeometry(0, 0, title->width(), height);
    return title;
}

QImage readPictureFile(const QString& path, std::string* reason)
{
    const ReadResult read = readFileLimited(path, kMaxPictureFileBytes);
    if (!read) {
        if (reason)
            *reason = read.reason;
        return {};
    }
    QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(read.bytes.data()), static_cast<int>(read.bytes.size()));
    if (picture.isNull() && reason)
        *reason = std::string("Die Datei ist kein lesbares Bild."_ansi);
    return picture;
}

QImage programPicture(std::string_view relativePath)
{
    return readPictureFile(programFile(relativePath));
}

void centreOnScreen(QWidget& window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace vk
