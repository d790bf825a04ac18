/*
 * Inline helpers for building the options pages: each one creates a single Qt control as a child
 * of the given parent, places it at fixed coordinates using the shared row height, and returns the
 * raw pointer. Ownership passes to the parent widget, which deletes the control along with itself.
 */
#pragma once
// Small builders for the controls of the options dialog's pages (used by its page files only).
#include "components/vkbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

namespace vk::optionsBuild {

// Height of every single-line control built here, so that controls placed at the same y line up as
// one row; only the slider uses its own height of 30.
constexpr int RowHeight = 22;
// The face of the dialog's push buttons: a calm blue beside the grey pages.
inline const QColor ButtonColour{0xB4, 0xC6, 0xE2};

inline QLabel* text(QWidget* parent, const QString& caption, int x, int y, int w = 300)
{
    auto* label = new QLabel(caption, parent);
    // Plain text, so a caption that contains markup characters is shown literally instead of being
    // parsed as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x, y, w, RowHeight);
    return label;
}

// Control must have a (caption, parent) constructor, as check boxes and radio buttons do; unlike
// text, the width has no default here.
template <typename Control>
Control* control(QWidget* parent, const QString& caption, int x, int y, int w)
{
    auto* c = new Control(caption, parent);
    c->setGeometry(x, y, w, RowHeight);
    return c;
}

inline QSpinBox* number(QWidget* parent, int x, int y, int w, int low, int high)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(low, high);
    spin->setGeometry(x, y, w, RowHeight);
    return spin;
}

inline QSlider* dial(QWidget* parent, int x, int y, int w, int low, int high)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(low, high);
    slider->setTickPosition(QSlider::TicksBelow);
    // Ticks come every 10 steps on wide ranges and every 5 otherwise. For example, 5..120 (a span
    // of 115) gets 10, and 5..60 (a span of 55) gets 5.
    slider->setTickInterval(high - low > 60 ? 10 : 5);
    slider->setPageStep(5);
    // Thirty pixels high instead of RowHeight, so that the ticks drawn below the groove fit.
    slider->setGeometry(x, y, w, 30);
    return slider;
}

inline TVKButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h = 25)
{
    auto* button = new TVKButton(parent);
    button->setObjectName(name);
    button->setColor(ButtonColour);
    button->setCaption(caption);
    button->setGeometry(x, y, w, h);
    return button;
}

inline QLineEdit* input(QWidget* parent, const QString& name, int x, int y, int w)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(x, y, w, RowHeight);
    return edit;
}

} // namespace vk::optionenbau
