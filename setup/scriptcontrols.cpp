/*
 * Implements the window and the widgets that script dialogs are built from, plus the conversion of
 * a script's colour value. A ScriptForm sends its close box and Escape to the cancel button that
 * cancelButton finds, so the script's click handler decides whether the form closes. closeByScript
 * sets closingByScript_ only while done() runs, so that close is not turned back into a cancel
 * click. ScriptPanel and ScriptImage store what they are given and repaint, and ScriptImage calls
 * onClick when a left press and its release both fall inside it.
 */
#include "setup/scriptcontrols.h"

#include "platform/widgets/fonts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace vk::setup {

ScriptForm::ScriptForm()
{
    // A single border with the system menu and the minimise button, not sizeable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(FontSpec{}.toFont());
    setAutoFillBackground(true);
}

void ScriptForm::placeForShowing()
{
    // Only a form marked centred is moved; any other form keeps the position it was given.
    if (!centred)
        return;
    // With no primary screen the form stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void ScriptForm::closeByScript()
{
    // done() also hides a form whose close is under way (the script's cancel, run from the
    // close box, closing it), where a second close() would be ignored.
    closingByScript_ = true;
    done(QDialog::Rejected);
    closingByScript_ = false;
}

QAbstractButton* ScriptForm::cancelButton() const
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Buttons whose top-level window is not this form, and hidden buttons, are skipped, so
        // only a visible button of this form counts.
        if (button->window() != this || button->isHidden())
            continue;
        // Mnemonic ampersands and outer spaces are dropped before the case-insensitive compare, so
        // " &Cancel" matches "cancel".
        const QString caption = button->text().remove(u'&').trimmed();
        for (const char* cancel : {"Abbrechen", "Abbruch", "Cancel"})
            if (caption.compare(QLatin1String(cancel), Qt::CaseInsensitive) == 0)
                return button;
    }
    return nullptr;
}

void ScriptForm::closeEvent(QCloseEvent* event)
{
    // The flag is set only inside closeByScript, whose close must go straight through rather than
    // back to the cancel button.
    if (!closingByScript_) {
        if (QAbstractButton* cancel = cancelButton()) {
            // The script's cancel decides; a disabled one means the form cannot be left now.
            event->ignore();
            if (cancel->isEnabled())
                cancel->click();
            return;
        }
    }
    QDialog::closeEvent(event);
}

void ScriptForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        if (QAbstractButton* cancel = cancelButton(); cancel && cancel->isEnabled())
            cancel->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A disabled or non-button focus widget leaves Enter to QDialog's own handling below.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
            event->accept();
            button->click();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

ScriptPanel::ScriptPanel(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void ScriptPanel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void ScriptPanel::setBevels(bool raised)
{
    bevelled_ = raised;
    update();
}

void ScriptPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (bevelled_) {
        // The rectangle shrinks by one pixel on the right and bottom so the dark lines stay inside
        // the widget: on a 100×40 panel they are drawn at x 99 and y 39.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    if (!caption_.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}

ScriptImage::ScriptImage(QWidget* parent) : QWidget(parent) {}

void ScriptImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void ScriptImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void ScriptImage::mousePressEvent(QMouseEvent* event)
{
    // A press with any other button clears pressed_, so only a release that follows a left press
    // can count.
    pressed_ = event->button() == Qt::LeftButton;
}

void ScriptImage::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must also land inside the image, so dragging off before letting go cancels the
    // click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && onClick)
        onClick();
}

QColor colorOfReference(std::int32_t reference)
{
    // The value is read as unsigned and its top byte is ignored: 0x00FF8000 gives red 0, green 128
    // and blue 255.
    const auto bits = static_cast<std::uint32_t>(reference);
    return QColor(static_cast<int>(bits & 255), static_cast<int>((bits >> 8) & 255),
                  static_cast<int>((bits >> 16) & 255));
}

} // namespace vk::setup
