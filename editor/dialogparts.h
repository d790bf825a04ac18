#pragma once
// Small pieces that the editor's dialogs are laid out with, in the editor's look. Fonts, labels,
// pictures beside the program and centring come from components/formparts.h.
#include "components/formparts.h"

#include <QRect>
#include <QString>

class QWidget;

namespace vk {

class TLabel90;
class TVKButton;

// The turned side title of a dialog along its left edge, as high as the dialog.
TLabel90* SideTitle(QWidget* parent, const QString& caption, int height);

// A question with Yes and No whose default button is No: Enter, or a box nobody answers, keeps
// what the user has. True for Yes.
bool AskYesDefaultNo(const QString& text);

// A push button of the dialogs in the rounded look.
TVKButton* FormButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place);

} // namespace vk
