#pragma once
// A picture on a form that code draws on: it keeps its own picture (the canvas) at the control's
// size and shows it unscaled at its top left corner. Drawing on the canvas shows after paintNow()
// (at once) or invalidate() (with the next turn of the event loop).
#include "platform/widgets/drawncontrol.h"

#include <QImage>

namespace vk {

class TImage : public DrawnControl {
public:
    explicit TImage(QWidget* parent = nullptr);

    // The canvas; setPicture() also sizes the control to the picture unless it is null.
    QImage& picture() { return picture_; }
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace vk
