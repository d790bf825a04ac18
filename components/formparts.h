#pragma once
// Pieces that forms built in code are laid out with: a font as forms name it, a plain-text label,
// the turned title strip on a dialog's left edge, a picture beside the program, and centring a
// window on the screen.
#include "platform/widgets/fonts.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

class QLabel;
class QWidget;

namespace vk {

class TLabel90;

// A font as a form names it: classic face, size in points, weight and colour.
FontSpec formFont(const QString& face, int points, bool bold = false, const QColor& colour = QColor(0, 0, 0));

// A plain-text label (never guessed rich text) in the font's face and colour.
QLabel* plainLabel(QWidget* parent, const QString& text, const QRect& place, const FontSpec& font = FontSpec{},
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// The title strip along a form's left edge, from its top down `height` pixels: the caption in
// bold silver Arial of `points`, read from bottom to top, on `background` fading into black.
// As wide as its turned font; named "Label901" like the forms' own.
TLabel90* sideTitle(QWidget* parent, const QString& caption, int points, int height,
                    const QColor& background = QColor(0x80, 0x80, 0x80));

// The largest picture file that is read; the pictures of the programs are far smaller.
inline constexpr std::uint64_t kMaxPictureFileBytes = 16 * 1024 * 1024;

// A picture file, read as a regular file of at most kMaxPictureFileBytes without blocking, then
// decoded. An empty picture when it was refused or is no picture; `reason` (when given) then
// says why in German (Windows-1252).
QImage readPictureFile(const QString& path, std::string* reason = nullptr);

// A picture that the build puts beside the program (a path below the program folder), read as
// readPictureFile reads; an empty picture when the file is missing or refused.
QImage programPicture(std::string_view relativePath);

// Moves a window to the middle of the primary screen.
void centreOnScreen(QWidget& window);

} // namespace vk
