#pragma once
// Pieces that forms built in code are laid out with, for the game's dialogs, the editor's dialogs
// and its tool windows alike: a font as forms name it, a plain-text label, the turned title strip
// on a dialog's left edge, the stone face, push buttons, toolbar buttons, a dialog's frame, a
// question whose default is No, a picture beside the program, and centring a window on the screen.
#include "components/pictures.h"
#include "platform/widgets/fonts.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

class QDialog;
class QWidget;

namespace vk {

class TFloat;
class TLabel90;
class TTexturpanel;
class TVKButton;

// A font as a form names it: classic face, size in points, weight and colour.
FontSpec formFont(const QString& face, int points, bool bold = false, const QColor& colour = QColor(0, 0, 0));

// A one-line plain-text label whose text, when longer than the label, ends in "…" instead of being
// cut off in mid-letter; text() keeps it whole.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A plain-text label (never guessed rich text) in the font's face and colour.
QLabel* plainLabel(QWidget* parent, const QString& text, const QRect& geometry, const FontSpec& font = FontSpec{},
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// The title strip along a form's left edge, from its top down `height` pixels: the caption in
// bold silver Arial of `points`, read from bottom to top, on `background` fading into black.
// As wide as its turned font; named "Label901" like the forms' own.
TLabel90* sideTitle(QWidget* parent, const QString& caption, int points, int height,
                    const QColor& background = QColor(0x80, 0x80, 0x80));
// The two looks of the strip: the game's dialogs have it grey in 20 points, the editor's dialogs
// slate blue in 22. The editor's tool windows give the points as the strip's width.
inline constexpr int gameTitlePoints = 20;
inline constexpr int editorTitlePoints = 22;
inline const QColor editorTitleBackground{0x50, 0x5A, 0x78};

// The colours of the game dialogs' push buttons.
inline const QColor buttonGreen{0x00, 0xFF, 0x00};
inline const QColor buttonRed{0xFF, 0x00, 0x00};
inline const QColor buttonYellow{0xFF, 0xFF, 0x00};

// A push button in the plain look of the game's dialogs.
TVKButton* plainButton(QWidget* parent, const QString& name, const QString& caption, const QColor& colour,
                       const QRect& geometry);
// A push button in the rounded look of the editor's dialogs.
TVKButton* roundedButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
// A toolbar button with its coloured and grey icon, as high as its strip allows.
TFloat* toolButton(TTexturpanel* strip, const QString& caption, const pictures::Picture& icon,
                   const pictures::Picture& greyIcon);

// The light stone texture filling the form right of `left`; without highColour (a screen of 256
// colours or fewer) a plain panel.
TTexturpanel* stoneFace(QWidget* form, int left, bool highColour);

// A fixed-size dialog with a title bar; `withSystemMenu` gives it a close box, otherwise it has
// no title-bar buttons at all.
void setUpDialog(QDialog& dialog, const QString& title, int width, int height, bool withSystemMenu);

// A password field: every character shows as "*"; nothing is copied, dragged or handed to an
// input method's memory; a character Windows-1252 cannot hold is refused, with a tip.
void makePasswordField(QLineEdit& edit);

// A question with Yes and No whose default button is No: Enter, or a box nobody answers, keeps
// what the user has. True for Yes.
bool askYesDefaultNo(const QString& text);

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
