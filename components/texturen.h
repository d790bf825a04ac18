#pragma once
// A container panel whose whole area is a picture tiled like wallpaper, optionally framed by a
// border, with its caption centred on top. Many panels share one hidden picture; each copies
// it when the picture is named, so later changes of the picture are not seen.
// The panel composes its picture once per change of size, texture, border, caption, font or
// colour and keeps it; a paint copies only the part that needs painting (children such as the
// digit displays repaint often over it).
#include "components/panel.h"

#include <QImage>

namespace vk {

class TTexturpanel : public CustomPanel {
public:
    explicit TTexturpanel(QWidget* parent = nullptr);

    // The picture to tile (not owned; nullptr empties the texture). A null picture changes
    // nothing. Copies the picture and paints at once when the texture changed.
    const QImage* texturbild() const { return texturbild_; }
    void setTexturbild(const QImage* picture);
    const QImage& texture() const { return texture_; }

    // Border setters paint at once when the value changes, and do nothing otherwise.
    bool rand() const { return rand_; }
    void setRand(bool on);
    // 1..30; any other value is stored as 1.
    int randdicke() const { return randdicke_; }
    void setRanddicke(int width);
    QColor randFarbe() const { return randFarbe_; }
    void setRandFarbe(const QColor& color);

    // The panel's picture at its current size, composed anew.
    QImage composePicture() const;
    // How often the picture was composed: once per change, not per paint.
    int compositions() const { return compositions_; }
    // Top-left corners at which the tiles of a texture tw x th fall on a panel w x h.
    static std::vector<QPoint> tilePositions(int w, int h, int tw, int th);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void lookChanged() override;

private:
    // Drops the kept picture and paints the panel at once.
    void recompose();

    QImage picture_; // the kept picture; null when it must be composed anew
    mutable int compositions_ = 0;
    const QImage* texturbild_ = nullptr;
    QImage texture_;
    bool rand_ = false;
    int randdicke_ = 1;
    QColor randFarbe_{0, 0, 0};
};

} // namespace vk
