#include "editor/dialogparts.h"

#include "components/label90.h"
#include "components/vkbutton.h"
#include "platform/folders.h"
#include "platform/msgbox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace vk {

FontSpec FormFont(int points, bool bold, const QColor& color, const QString& face)
{
    FontSpec font;
    font.face = face;
    font.size = points;
    font.bold = bold;
    font.color = color;
    return font;
}

QImage ProgramPicture(std::string_view relativePath)
{
    return QImage(programFolder() + QLatin1Char('/')
                  + QString::fromUtf8(relativePath.data(), static_cast<qsizetype>(relativePath.size())));
}

void CentreOnScreen(QWidget& window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

TLabel90* SideTitle(QWidget* parent, const QString& caption, int height)
{
    auto* title = new TLabel90(parent);
    title->setObjectName(QStringLiteral("Label901"));
    title->setFont(FormFont(22, true, QColor(0xC0, 0xC0, 0xC0)));
    title->setBgColor(QColor(0x50, 0x5A, 0x78));
    title->setCaption(caption);
    title->setGeometry(0, 0, title->width(), height);
    return title;
}

QLabel* FormLabel(QWidget* parent, const QString& text, const QRect& place, const FontSpec& font,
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

bool AskYesDefaultNo(const QString& text)
{
    MessageBoxRequest question{QStringLiteral("Frage"), text, MsgIcon::Question, MsgButtons::YesNo};
    question.defaultButton = MsgAnswer::No;
    return messageBox(question) == MsgAnswer::Yes;
}

TVKButton* FormButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* button = new TVKButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setNewStyle(true);
    button->setColor(QColor(0x60, 0x90, 0xD0));
    FontSpec font = FormFont(9, true, QColor(0xFF, 0xFF, 0xFF));
    button->setFont(font);
    button->setGeometry(place);
    return button;
}

} // namespace vk
