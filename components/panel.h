#pragma once
// The plain panel of the old window library, which the textured and the paint panel build on:
// a caption in the panel's font, a face colour and two bevels of BevelWidth pixels. The
// bevels also keep children that a layout places off the panel's edge (one contents margin
// of BevelWidth per bevel that is not bvNone).
#include "platform/widgets/drawncontrol.h"
#include "platform/widgets/fonts.h"

#include <QColor>
#include <QString>

namespace vk {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// The system colours the old panels were drawn in.
inline const QColor clBtnFace{0xF0, 0xF0, 0xF0};
inline const QColor clBtnHighlight{0xFF, 0xFF, 0xFF};
inline const QColor clBtnShadow{0xA0, 0xA0, 0xA0};

class CustomPanel : public DrawnControl {
public:
    explicit CustomPanel(QWidget* parent = nullptr);

    // Caption, font and colour repaint later; a value that does not change repaints nothing.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    TBevelCut bevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut bevel);
    TBevelCut bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut bevel);
    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int width);

    // The text as a caption that fits the face between the bevels: one too wide keeps its start
    // and ends in "…" instead of losing both ends.
    QString fittedCaption(const QString& text) const;

    NotifyEvent OnResize;

protected:
    // Caption, font or colour changed: a panel that keeps a composed picture drops it here.
    virtual void lookChanged() {}
    // The old panel's look: bevels, the face colour and the caption centred.
    void paintPlainPanel(QPainter& painter) const;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitContentsMargins();

    QString caption_;
    FontSpec font_;
    QColor color_ = clBtnFace;
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
};

// A 3-D frame of the given width inside rect, top and left lines in top, bottom and right
// lines in bottom (the corner pixels at top right and bottom left take bottom); returns the
// rectangle inside it.
QRect frame3D(QPainter& painter, QRect rect, const QColor& top, const QColor& bottom, int width);

} // namespace vk
