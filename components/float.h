#pragma once
// A flat toolbar button: an icon with up to two caption lines under it, drawn straight onto
// whatever lies below, with pure white as the transparent colour. While the pointer is over an
// enabled button it gets a rounded triple frame and its content moves 2 pixels right and down;
// the grey icon shows while the pointer is elsewhere. A disabled button is drawn half blended
// into the background and ignores clicks. The button is as wide as its content plus 12.
#include "platform/widgets/drawncontrol.h"
#include "platform/widgets/fonts.h"

#include <QImage>
#include <QString>

namespace vk {

class TTexturpanel;

class TFloat : public DrawnControl {
public:
    explicit TFloat(QWidget* parent = nullptr);

    // Stored only; the button draws onto whatever lies below it.
    TTexturpanel* texturpanel() const { return texturpanel_; }
    void setTexturpanel(TTexturpanel* panel);
    // The icons paint at once.
    const QImage& bitmap() const { return bitmap_; }
    void setBitmap(const QImage& icon);
    const QImage& bitmapInactive() const { return bitmapInactive_; }
    void setBitmapInactive(const QImage& icon);
    // The rest repaints later; captions and font also set the width at once.
    QString caption1() const { return caption1_; }
    void setCaption1(const QString& text);
    QString caption2() const { return caption2_; }
    void setCaption2(const QString& text);
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font);
    // The hover frame is shown.
    bool rand() const { return rand_; }
    void setRand(bool on);
    // The button's own enabled state: a disabled button is drawn faded, shows no frame and
    // fires no OnClick (the widget itself stays enabled).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    // Max(caption widths, icon width) + 12.
    int contentWidth() const;
    // The picture before white is made transparent, at the given height.
    QImage composePicture(int height) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void click() override;
    void mouseEnter() override;
    void mouseLeave() override;

private:
    QFont captionFont() const;
    void fitWidth();

    TTexturpanel* texturpanel_ = nullptr;
    QImage bitmap_;
    QImage bitmapInactive_;
    QString caption1_;
    QString caption2_;
    FontSpec font_;
    bool rand_ = false;
    bool enabled_ = true;
};

// The picture with every pure white ($FFFFFF) pixel transparent.
QImage whiteTransparent(const QImage& picture);

} // namespace vk
