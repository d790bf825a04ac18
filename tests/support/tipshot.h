#pragma once
// The tip window shown beside a widget (QToolTip, or a field's refusal hint), and a picture of a window with its
// tip drawn where the user sees it: the tip is a window of its own, so grabbing the form alone
// would leave it out.
#include "platform/widgets/ansifield.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace vk::testing {

// Whether the window is a tip: Qt's own, or the hint of a field that refused characters.
inline bool isTipWindow(const QWidget* window)
{
    return window->inherits("QTipLabel") || window->objectName() == QLatin1String(vk::RefusalTipName);
}

// The tip shown now, or nullptr.
inline QLabel* shownTip()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (isTipWindow(window) && window->isVisible())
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
