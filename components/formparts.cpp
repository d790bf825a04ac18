/*
 * Builds the widgets and helpers of forms made in code; each builder creates a new child of the
 * given parent, sets it up and returns it. Fonts are described through formFont as FontSpec
 * values. Pictures pass through readPictureFile, which reads with a size limit and then decodes,
 * and programPicture first turns a relative path into one under the program folder. The file also
 * covers the dialog frame, password fields, a question whose default is No, label painting that
 * elides, and centring a window.
 */
#include "components/formparts.h"

#include "components/float.h"
#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/readfile.h"
#include "platform/text.h"
#include "platform/widgets/ansifield.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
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

QLabel* plainLabel(QWidget* parent, const QString& text, const QRect& geometry, const FontSpec& font,
                   Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font.toFont());
    // QLabel draws its text in the WindowText colour, so the font's colour goes into the palette.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, font.color);
    label->setPalette(colours);
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

TLabel90* sideTitle(QWidget* parent, const QString& caption, int points, int height, const QColor& background)
{
    auto* title = new TLabel90(parent);
    title->setObjectName(QStringLiteral("Label901"));
    title->setFont(formFont(QStringLiteral("Arial"), points, true, QColor(0xC0, 0xC0, 0xC0)));
    title->setBgColor(background);
    title->setCaption(caption);
    // Keeps the width the label has once font and caption are set; only the position and height
    // are given.
    title->setGeometry(0, 0, title->width(), height);
    return title;
}

TVKButton* plainButton(QWidget* parent, const QString& name, const QString& caption, const QColor& colour,
                       const QRect& geometry)
{
    auto* button = new TVKButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setColor(colour);
    button->setFont(formFont(QStringLiteral("MS Sans Serif"), 8, true));
    button->setGeometry(geometry);
    return button;
}

TVKButton* roundedButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new TVKButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setNewStyle(true);
    button->setColor(QColor(0x60, 0x90, 0xD0));
    button->setFont(formFont(QStringLiteral("Arial"), 9, true, QColor(0xFF, 0xFF, 0xFF)));
    button->setGeometry(geometry);
    return button;
}

TFloat* toolButton(TTexturpanel* strip, const QString& caption, const pictures::Picture& icon,
                   const pictures::Picture& greyIcon)
{
    auto* button = new TFloat(strip);
    button->setTexturpanel(strip);
    button->setBitmap(programPicture(icon.file));
    button->setBitmapInactive(programPicture(greyIcon.file));
    button->setCaption1(caption);
    // The width is already fitted by TFloat to its content; the height is two less than the
    // strip's.
    button->resize(button->width(), strip->height() - 2);
    return button;
}

TTexturpanel* stoneFace(QWidget* form, int left, bool highColour)
{
    auto* face = new TTexturpanel(form);
    face->setObjectName(QStringLiteral("Texturpanel1"));
    face->setGeometry(left, 0, form->width() - left, form->height());
    // Without highColour no texture is set and the panel stays plain.
    if (highColour) {
        const QImage texture = programPicture(pictures::stoneTexture.file); // the panel keeps its own copy
        face->setTexturbild(&texture);
    }
    return face;
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    // QLabel's own painting is skipped so that the text is not drawn twice, once whole and once
    // elided.
    QFrame::paintEvent(event); // the frame, if any; the text is ours
    QPainter painter(this);
    // Indented as a framed label indents its text.
    const int inset = margin() + (indent() >= 0 ? indent() : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    const QRect room = contentsRect().adjusted(inset, margin(), -inset, -margin());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(room, static_cast<int>(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

void makePasswordField(QLineEdit& edit)
{
    edit.setEchoMode(QLineEdit::Password);
    // The style's own mark is a dot; ours is the star.
    edit.setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // No context menu, so there is no copy or paste menu on the field.
    edit.setContextMenuPolicy(Qt::NoContextMenu);
    // The hash is taken over the Windows-1252 bytes: a character they cannot hold would become
    // "?" and open the lock for anyone typing "?".
    guardAnsi(&edit);
}

void setUpDialog(QDialog& dialog, const QString& title, int width, int height, bool withSystemMenu)
{
    // CustomizeWindowHint with only WindowTitleHint gives a title bar without buttons, unless the
    // system menu flags are added.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (withSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    dialog.setWindowTitle(title);
    dialog.setFixedSize(width, height);
    // The dialog and its children inherit the default FontSpec font.
    dialog.setFont(FontSpec{}.toFont());
}

bool askYesDefaultNo(const QString& text)
{
    MessageBoxRequest question{QStringLiteral("Frage"), text, MsgIcon::Question, MsgButtons::YesNo};
    // No is the default, so Enter answers No.
    question.defaultButton = MsgAnswer::No;
    return messageBox(question) == MsgAnswer::Yes;
}

QImage readPictureFile(const QString& path, std::string* reason)
{
    const ReadResult read = readFileLimited(path, kMaxPictureFileBytes);
    // On refusal only the reason, if asked for, is filled and an empty picture is returned.
    if (!read) {
        if (reason)
            *reason = read.reason;
        return {};
    }
    // The format is taken from the bytes themselves; the int cast holds because the read is
    // limited to kMaxPictureFileBytes.
    QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(read.bytes.data()), static_cast<int>(read.bytes.size()));
    // The reason is set only when decoding fails and is left alone on success.
    if (picture.isNull() && reason)
        *reason = std::string("Die Datei ist kein lesbares Bild."_ansi);
    return picture;
}

QImage programPicture(std::string_view relativePath)
{
    // No reason is asked for, so a missing or refused file yields an empty picture silently.
    return readPictureFile(programFile(relativePath));
}

void centreOnScreen(QWidget& window)
{
    // The window's centre is placed at the centre of the screen's available area; with no primary
    // screen the window stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace vk
