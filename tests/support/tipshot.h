#pragma once
// The tip window that Qt shows beside a widget (QToolTip), and a picture of a window with its
// tip drawn where the user sees it: the tip is a window of its own, so grabbing the form alone
// would leave it out.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace vk::testing {

// The tip shown now, or nullptr.
inline QLabel* shownTip()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            return qobject_cast<QLabel*>(window);
    return nullptr;
}

// The window as grabbed, with the shown tip painted in its place (the picture grows where the
// tip reaches beyond the window).
inline QImage pictureWithTip(QWidget& window)
{
    const QImage form = window.grab().toImage();
    QLabel* tip = shownTip();
    if (!tip)
        return form;
    const QRect tipRect(window.mapFromGlobal(tip->pos()), tip->size());
    const QRect all = QRect(QPoint(0, 0), form.size()).united(tipRect);
    QImage picture(all.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(-all.topLeft(), form);
    painter.drawPixmap(tipRect.topLeft() - all.topLeft(), tip->grab());
    return picture;
}

} // namespace vk::testing
