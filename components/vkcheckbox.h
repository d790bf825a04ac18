#pragma once
// A check box that never takes the keyboard focus: the system's check-box picture with a
// caption beside it, on the parent's background. It toggles on the mouse press, not on the
// release, and reports the change through OnChange at once.
#include "platform/widgets/drawncontrol.h"
#include "platform/widgets/fonts.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

namespace vk {

class TVKCheckbox : public DrawnControl {
public:
    explicit TVKCheckbox(QWidget* parent = nullptr);

    // Setters that repaint later, each only when the value changes (a new font always).
    bool checked() const { return checked_; }
    void setChecked(bool checked); // fires nothing
    // The caption "/*-/" shows the control's name (objectName()), which the first paint stores.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font);
    bool schatten() const { return schatten_; }
    void setSchatten(bool schatten);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    bool cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }
    // Always false; setting it does nothing.
    bool isDefault() const { return false; }
    void setDefault(bool) {}
    // The box's own enabled state: a disabled box ignores presses but still reports them
    // through OnMouseDown, so it is not the widget's (this Enabled hides that on purpose).
    // A box inside a disabled parent counts as disabled as well.
    bool enabled() const { return enabled_ && isEnabled(); }
    void setEnabled(bool enabled);

    // Where the check-box picture and the caption go: the picture at 2,2 in the usual 14 x 13,
    // or larger where the style's picture is; the caption 4 pixels right of it.
    QRect indicatorRect() const;
    int captionLeft() const;
    // Picture and the whole caption.
    QSize sizeHint() const override;

    bool pressed() const { return pressed_; }
    bool hover() const { return hover_; }

    NotifyEvent OnChange;

protected:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void click() override;
    void mouseEnter() override;
    void mouseLeave() override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool schatten_ = true;
    bool cancel_ = false;
    bool checked_ = false;
    FontSpec font_;
    bool pressed_ = false;
    QString caption_ = QStringLiteral("/*-/");
    bool hover_ = false;
    QColor color_{255, 0, 0};
    bool enabled_ = true;
};

} // namespace vk
