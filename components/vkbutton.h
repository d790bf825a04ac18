#pragma once
// The push button of the dialogs, drawn completely by itself in one of two looks: a plain
// rectangular 3-D button (optionally with a coloured caption shadow) or a rounded, softly
// shaded capsule. It takes part in the dialog keys of its form: Enter clicks the Default
// button, Escape the Cancel button, Space the focused button, and the caption's accelerator
// ("&x") clicks it.
//
// The button never waits for a deferred repaint: every state change that must show draws at
// once, and so do the Caption and NewStyle setters (callers rely on it). Color, Font and
// Schatten show with the next paint.
#include "platform/widgets/dialogkeys.h"
#include "platform/widgets/drawncontrol.h"
#include "platform/widgets/fonts.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

namespace vk {

class TVKButton : public DrawnControl, public DialogKeyTarget {
public:
    // The caption a new button has; the first paint replaces it by the button's name.
    static inline const QString UnsetCaption = QStringLiteral("/*-/");

    explicit TVKButton(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    // Stores a different text and paints at once.
    void setCaption(const QString& caption);
    // The face colour.
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font);
    // Stores and paints at once, also when unchanged.
    bool newStyle() const { return newStyle_; }
    void setNewStyle(bool on);
    // A coloured caption shadow in the plain look.
    bool schatten() const { return schatten_; }
    void setSchatten(bool on);
    // Enter clicks it; setting it lets the form tell every control its focused control again.
    bool isDefault() const { return default_; }
    void setDefault(bool on);
    // Escape clicks it.
    bool isCancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }
    // In the Tab order (the button takes the focus by mouse and by keys either way).
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool on);

    // State, for those who look.
    bool hasFocusFlag() const { return hasFocus_; }
    bool mousePressed() const { return mousePressed_; }
    bool keyPressed() const { return keyPressed_; }
    bool hover() const { return hover_; }
    bool keyClickBlocked() const { return keyClickBlocked_; }

    // The plain look at the button's size.
    QImage composePlainPicture() const;
    // The outline of the rounded look (four Bezier segments) and its focus line.
    static QPainterPath roundedOutline(int w, int h);
    static QPainterPath roundedFocusLine(int w, int h);

    // Dialog keys of the form.
    bool dialogKey(int key, Qt::KeyboardModifiers shift) override;
    bool dialogChar(QChar ch, Qt::KeyboardModifiers shift) override;
    void focusChanged(QWidget* focused) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void click() override;
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseEnter() override;
    void mouseLeave() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor faceColor() const;
    bool looksPressed() const;
    bool takesSpace() const;
    void paintRounded(QPainter& painter) const;
    // The caption as it fits `room` pixels: whole, or its start ending in "…" (a long player
    // name in it would otherwise be cut at both ends of the centred text).
    QString fittedCaption(const QFontMetrics& metrics, int room) const;

    QString caption_ = UnsetCaption;
    QColor color_{0xFF, 0, 0};
    FontSpec font_;
    bool newStyle_ = false;
    bool schatten_ = false;
    bool default_ = false;
    bool cancel_ = false;
    bool tabStop_ = true;

    bool hasFocus_ = false;
    bool mousePressed_ = false;
    bool keyPressed_ = false;
    bool hover_ = false;
    bool keyClickBlocked_ = false;
};

// Four passes of a 3 x 3 box filter over every column but the first and the last (those stay
// black); rows above the first and below the last repeat the edge row. Each colour byte is
// the sum of nine divided by 9, the remainder dropped.
QImage smoothFourPasses(const QImage& picture);

// Inverts every other pixel of the outline of rect (left, top, right, bottom inclusive), going
// round from the top-left corner: a dotted focus rectangle drawn in "not" mode.
void invertDottedOutline(QImage& image, const QRect& rect);

} // namespace vk
