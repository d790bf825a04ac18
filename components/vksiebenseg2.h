#pragma once
// A row of digit pictures cut from one digit strip, like a seven-segment display.
// Every setter that changes a value paints at once: callers animate counters by setting
// the value step by step without giving the event loop a turn. A setter that changes nothing
// paints nothing (the time limit sets the same second five times a second). The display
// covers its whole area, so its paints never reach the panel behind it.
#include "platform/widgets/drawncontrol.h"

#include <QColor>
#include <QImage>
#include <vector>

namespace vk {

class TVKSiebenSeg2 : public DrawnControl {
public:
    // The list of places holds this many; larger place counts are clamped to it.
    static constexpr int MaxDigits = 20;
    // Cells of a digit strip: blank, then the digits 0 to 9.
    static constexpr int StripCells = 11;

    explicit TVKSiebenSeg2(QWidget* parent = nullptr);

    int wert() const { return wert_; }
    void setWert(int value);
    int stellen() const { return stellen_; }
    void setStellen(int places);
    int overlap() const { return overlap_; }
    void setOverlap(int pixels);
    const QImage& ziffernBitmap() const { return ziffernBitmap_; }
    void setZiffernBitmap(const QImage& strip);
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);
    // The display's own flags: stored and repainted, they change neither the look nor the
    // clicks (this Enabled hides the widget's own on purpose).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent);
    bool pressed() const { return pressed_; }

    // The picture the display shows, at its current size.
    QImage composePicture() const;
    // How often the picture was composed: once per change, not per paint.
    int compositions() const { return compositions_; }

    // Place values of a number shown on the given count of places: -1 for a leading
    // place-holder, else the digit. A negative number gives no places at all.
    static std::vector<int> digitPlaces(int value, int places);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press of any button sets the pressed flag, its release clears it; clicks fire
    // OnClick whatever the display's own Enabled says.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;

private:
    void fitSizeToStrip();
    double cellWidth() const;
    // Drops the kept picture and paints at once.
    void changed();

    int wert_ = 0;
    int stellen_ = 4;
    int overlap_ = 0;
    QImage ziffernBitmap_;
    bool enabled_ = true;
    bool transparent_ = false;
    QColor backgroundColor_{0, 0, 0};
    bool pressed_ = false;
    // The strip's cells with their key colour made transparent, cut once per strip.
    std::vector<QImage> cells_;
    QImage picture_; // the kept picture; null when it must be composed anew
    mutable int compositions_ = 0;
};

} // namespace vk
