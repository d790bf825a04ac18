/*
 * Implements the plain panel. Each setter stores its value and requests a repaint, and caption,
 * font and colour also call lookChanged so subclasses can drop a composed picture. Bevel setters
 * recompute the contents margins. paintPlainPanel draws the outer bevel and then the inner one
 * with frame3D, fills the remaining face with the colour and centres the caption in it.
 */
#include "components/panel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace vk {

CustomPanel::CustomPanel(QWidget* parent) : DrawnControl(parent)
{
    // The margins are set at once because the default outer bevel is raised: one bevel of width 1
    // gives a 1-pixel margin on each side.
    resize(185, 41);
    fitContentsMargins();
}

void CustomPanel::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    lookChanged();
    invalidate();
}

void CustomPanel::setFont(const FontSpec& font)
{
    if (font == font_)
        return;
    font_ = font;
    lookChanged();
    invalidate();
}

void CustomPanel::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    lookChanged();
    invalidate();
}

void CustomPanel::setBevelInner(TBevelCut bevel)
{
    bevelInner_ = bevel;
    fitContentsMargins();
    invalidate();
}

void CustomPanel::setBevelOuter(TBevelCut bevel)
{
    bevelOuter_ = bevel;
    fitContentsMargins();
    invalidate();
}

void CustomPanel::setBevelWidth(int width)
{
    // Widths below 1 are stored as 1, so 0 or -3 both become 1.
    bevelWidth_ = std::max(width, 1);
    fitContentsMargins();
    invalidate();
}

void CustomPanel::fitContentsMargins()
{
    // For example, a raised outer bevel, a lowered inner bevel and width 3 give (1 + 1) * 3 = 6
    // pixels on every side.
    const int margin = ((bevelOuter_ != bvNone) + (bevelInner_ != bvNone)) * bevelWidth_;
    setContentsMargins(margin, margin, margin, margin);
}

void CustomPanel::resizeEvent(QResizeEvent* event)
{
    DrawnControl::resizeEvent(event);
    // OnResize runs only after the base class has handled the resize.
    if (OnResize)
        OnResize(this);
}

QRect frame3D(QPainter& painter, QRect rect, const QColor& top, const QColor& bottom, int width)
{
    // Each pass draws one ring and shrinks the rectangle by one pixel on every side. The loop
    // stops early once the rectangle is empty: a 4 x 4 rectangle with width 5 gets only two rings.
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
        painter.fillRect(QRect(QPoint(l, t), QPoint(l, b - 1)), top);      // left, without the bottom corner
        painter.fillRect(QRect(QPoint(l, t), QPoint(r - 1, t)), top);      // top, without the right corner
        painter.fillRect(QRect(QPoint(r, t), QPoint(r, b)), bottom);       // right
        painter.fillRect(QRect(QPoint(l, b), QPoint(r, b)), bottom);       // bottom
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

QString CustomPanel::fittedCaption(const QString& text) const
{
    const int bevels = (bevelInner_ != bvNone) + (bevelOuter_ != bvNone);
    // For example, width 185 with two bevels of width 2 leaves 185 - 8 - 4 = 173 pixels. A
    // negative room is clamped to 0.
    const int room = width() - 2 * bevelWidth_ * bevels - 4; // two pixels of air at each end
    return QFontMetrics(font_.toFont()).elidedText(text, Qt::ElideRight, std::max(0, room));
}

void CustomPanel::paintPlainPanel(QPainter& painter) const
{
    QRect area = rect();
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        // Every bevel but a lowered one is drawn raised.
        const bool lowered = cut == bvLowered;
        const QColor top = lowered ? clBtnShadow : clBtnHighlight;
        const QColor bottom = lowered ? clBtnHighlight : clBtnShadow;
        // area carries over between the two calls, so the inner bevel is drawn inside the outer
        // one and the face is filled inside both.
        area = frame3D(painter, area, top, bottom, bevelWidth_);
    };
    bevel(bevelOuter_);
    bevel(bevelInner_);
    painter.fillRect(area, color_);

    const QFont textFont = font_.toFont();
    const int textHeight = QFontMetrics(textFont).height();
    // This centres the text line vertically in area: rows 2..38 with a text height of 15 give top
    // = (2 + 38 + 1 - 15) / 2 = 13.
    const int top = (area.top() + area.bottom() + 1 - textHeight) / 2;
    painter.setFont(textFont);
    painter.setPen(font_.color);
    painter.drawText(QRect(area.left(), top, area.width(), textHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextShowMnemonic, caption_);
}

} // namespace vk
