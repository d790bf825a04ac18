#pragma once
// The side title bar of a dialog: a narrow strip with the form's title turned by 90 degrees
// (read from bottom to top) on a background that fades from a grey into black. The strip is
// exactly as wide as the character cell of its turned font (0 wide without any text).
#include "platform/widgets/drawncontrol.h"
#include "platform/widgets/fonts.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace vk {

class TLabel90 : public DrawnControl {
public:
    // Where the text sits along the strip.
    enum tstil : unsigned char { Center = 0, Bottom = 1, sTop = 2 };

    explicit TLabel90(QWidget* parent = nullptr);

    // Deferred repaint for every setter; a new font also sets the strip's width at once.
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font);
    QColor bgColor() const { return bgColor_; }
    void setBgColor(const QColor& color);
    tstil style() const { return style_; }
    void setStyle(tstil style);
    // An empty caption shows the control's name (objectName()), which the first paint stores.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Draw the fade instead of a plain background.
    bool aniniation() const { return aniniation_; }
    void setAniniation(bool on);

    // The turned font: the face of font(), a cell of font().size pixels, weight 800 when bold
    // and 200 otherwise, no italic or underline.
    QFont turnedFont() const;
    // The strip's picture at the given height for the given caption.
    QImage composePicture(int height, const QString& caption) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The height of the turned text: the font's cell of font().size pixels, or 0 for no text.
    int stripWidth(const QString& caption) const;
    void fitWidthToFont();

    FontSpec font_;
    QColor bgColor_;
    QColor fadeEndColor_;
    tstil style_ = Bottom;
    QString caption_;
    bool aniniation_ = true;
};

// The fade of a strip W x H from top to end in min(H div 3, 64) bands; each band is
// (n-1)/n of the way at most, so the last one is not end yet. A strip 2 pixels high or less
// has no bands: then nothing is drawn.
void paintFade(QImage& image, const QColor& top, const QColor& end);

} // namespace vk
