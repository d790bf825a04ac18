#pragma once
// A panel whose painting can be handed to its owner: with Zeichnen off it draws nothing of its
// own and fires onPaint instead (whatever lies below shows where the handler draws nothing);
// with Zeichnen on it is a plain panel.
#include "components/panel.h"

namespace vk {

class TvkPanel : public CustomPanel {
public:
    explicit TvkPanel(QWidget* parent = nullptr);

    // Repaints later.
    bool zeichnen() const { return zeichnen_; }
    void setZeichnen(bool on);

    // Runs inside the panel's paint handler while Zeichnen is off; it may open a QPainter on
    // the panel.
    NotifyEvent onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool zeichnen_ = false;
};

} // namespace vk
