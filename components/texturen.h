#pragma once
// A container panel whose whole area is a picture tiled like wallpaper, optionally framed by a
// border, with its caption centred on top. Many panels share one hidden picture; each copies
// it when the picture is named, so later changes of the picture are not seen.
#include "components/panel.h"

#include <QImage>

namespace vk {

class TTexturpanel : public CustomPanel {
public:
    explicit TTexturpanel(QWidget* parent = nullptr);

    // The picture to tile (not owned; nullptr empties the texture). A null picture changes
    // nothing. Copies the picture and paints at once.
    const QImage* texturbild() const { return texturbild_; }
    void setTexturbild(const QImage* picture);
    const QImage& texture() const { return texture_; }

    // Border setters paint at once, also when the value does not change.
    bool rand() const { return rand_; }
    void setRand(bool on);
    // 1..30; any other value is stored as 1.
    int randdicke() const { return randdicke_; }
    void setRanddicke(int width);
    QColor randFarbe() const { return randFarbe_; }
    void setRandFarbe(const QColor& color);

    // The panel's picture at its current size.
    QImage composePicture() const;
    // Top-left corners at which the tiles of a texture tw x th fall on a panel w x h.
    static std::vector<QPoint> tilePositions(int w, int h, int tw, int th);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* texturbild_ = nullptr;
    QImage texture_;
    bool rand_ = false;
    int randdicke_ = 1;
    QColor randFarbe_{0, 0, 0};
};

} // namespace vk
