#pragma once
// Small builders for the controls of the options dialog's pages (used by its page files only).
#include "components/vkbutton.h"
#include "rules/gamesettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

namespace vk::optionsBuild {

constexpr int RowHeight = 22;
// The face of the dialog's push buttons: a calm blue beside the grey pages.
inline const QColor ButtonColour{0xB4, 0xC6, 0xE2};

inline QLabel* text(QWidget* parent, const QString& caption, int x, int y, int w = 300)
{
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x, y, w, RowHeight);
    return label;
}

template <typename Control>
Control* control(QWidget* parent, const QString& caption, int x, int y, int w)
{
    auto* c = new Control(caption, parent);
    c->setGeometry(x, y, w, RowHeight);
    return c;
}

// A number field and a bar; their ranges come from the settings table when they are bound
// (setRange below).
inline QSpinBox* number(QWidget* parent, int x, int y, int w)
{
    auto* spin = new QSpinBox(parent);
    spin->setGeometry(x, y, w, RowHeight);
    return spin;
}

inline QSlider* dial(QWidget* parent, int x, int y, int w)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setPageStep(5);
    slider->setGeometry(x, y, w, 30);
    return slider;
}

inline void setRange(QSpinBox* spin, const SettingRange& range)
{
    spin->setRange(range.lowest, range.highest);
}

inline void setRange(QSlider* slider, const SettingRange& range)
{
    slider->setRange(range.lowest, range.highest);
    slider->setTickInterval(range.highest - range.lowest > 60 ? 10 : 5);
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

} // namespace vk::optionsBuild
