#pragma once
// A button drawn entirely from three pictures: up, down (while a mouse button is held on it)
// and inactive. Its own Enabled only chooses the inactive picture: an inactive button still
// fires OnClick, so that its owner can answer a click on an unavailable action with a hint.
#include "platform/widgets/drawncontrol.h"

#include <QImage>

namespace vk {

class tVKGraphicButton : public DrawnControl {
public:
    explicit tVKGraphicButton(QWidget* parent = nullptr);

    // Each picture setter copies the picture and fits the button's size to all three; the
    // look changes at the next paint.
    const QImage& bitmapUp() const { return bitmapUp_; }
    void setBitmapUp(const QImage& picture);
    const QImage& bitmapDown() const { return bitmapDown_; }
    void setBitmapDown(const QImage& picture);
    const QImage& bitmapInactive() const { return bitmapInactive_; }
    void setBitmapInactive(const QImage& picture);
    // Paints at once, also when the value stays (this Enabled hides the widget's own on
    // purpose: the button keeps taking clicks).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Stored and painted at once; the pictures are always drawn opaque.
    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent);
    // 0 released, 1 while a mouse button is held on it.
    int state() const { return state_; }

    // The picture the button shows now.
    const QImage& currentPicture() const;

protected:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitSizeToPictures();

    QImage bitmapUp_;
    QImage bitmapDown_;
    QImage bitmapInactive_;
    bool enabled_ = true;
    bool transparent_ = false;
    int state_ = 0;
};

} // namespace vk
