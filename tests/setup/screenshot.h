#pragma once
// Pictures of dialogs for people to look at: each window's client area with a plain title bar
// and border drawn around it (offscreen windows have none), several side by side.
#include "platform/widgets/fonts.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <vector>

namespace vk::setup::test {

inline QImage framedShot(QWidget& window)
{
    const QImage client = window.grab().toImage();
    constexpr int bar = 22;
    QImage shot(client.width() + 2, client.height() + bar + 1, QImage::Format_RGB32);
    QPainter p(&shot);
    p.fillRect(shot.rect(), QColor(60, 70, 90));
    QLinearGradient title(0, 0, 0, bar);
    title.setColorAt(0, QColor(88, 118, 180));
    title.setColorAt(1, QColor(52, 80, 140));
    p.fillRect(QRect(1, 1, client.width(), bar - 1), title);
    p.setPen(Qt::white);
    p.setFont(makeFont(QStringLiteral("Arial"), 12, true));
    p.drawText(QRect(8, 1, client.width() - 16, bar - 1), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
    p.drawImage(1, bar, client);
    return shot;
}

// The pictures in a row on a light background, with a margin.
inline QImage sideBySide(const std::vector<QImage>& shots)
{
    constexpr int gap = 16;
    int width = gap;
    int height = 0;
    for (const QImage& s : shots) {
        width += s.width() + gap;
        height = std::max(height, s.height());
    }
    QImage sheet(width, height + 2 * gap, QImage::Format_RGB32);
    sheet.fill(QColor(232, 234, 238));
    QPainter p(&sheet);
    int x = gap;
    for (const QImage& s : shots) {
        p.drawImage(x, gap, s);
        x += s.width() + gap;
    }
    return sheet;
}

// Rows of pictures one above the other, with the same margin.
inline QImage stacked(const std::vector<QImage>& rows)
{
    int width = 0;
    int height = 0;
    for (const QImage& r : rows) {
        width = std::max(width, r.width());
        height += r.height();
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(232, 234, 238));
    QPainter p(&sheet);
    int y = 0;
    for (const QImage& r : rows) {
        p.drawImage(0, y, r);
        y += r.height() - 16; // rows share their margin
    }
    return sheet.copy(0, 0, width, y + 16);
}

} // namespace vk::setup::test
