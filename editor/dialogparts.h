#pragma once
// Small pieces that the editor window and its dialogs are laid out with.
#include "platform/fonts.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <string_view>

class QLabel;
class QWidget;

namespace vk {

class TLabel90;
class TVKButton;

// A font as the forms name it: face, size in points, style and colour.
FontSpec FormFont(int points, bool bold = false, const QColor& color = QColor(0, 0, 0),
                  const QString& face = QStringLiteral("Arial"));

// A picture of the game beside the program (a path below the program folder); an empty
// picture when the file is missing.
QImage ProgramPicture(std::string_view relativePath);

// Moves a window to the middle of the primary screen.
void CentreOnScreen(QWidget& window);

// The turned side title of a dialog along its left edge, as high as the dialog.
TLabel90* SideTitle(QWidget* parent, const QString& caption, int height);

// A plain-text label.
QLabel* FormLabel(QWidget* parent, const QString& text, const QRect& place, const FontSpec& font = FontSpec{},
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A question with Yes and No whose default button is No: Enter, or a box nobody answers, keeps
// what the user has. True for Yes.
bool AskYesDefaultNo(const QString& text);

// A push button of the dialogs in the rounded look.
TVKButton* FormButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place);

} // namespace vk
