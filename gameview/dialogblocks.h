#pragma once
// Building blocks that the game's small dialogs share: their turned title strip on the left, the
// stone face, push buttons, and the maker's home page that the standings and the about box open.
// Fonts, labels, pictures beside the program and centring come from components/formparts.h.
#include "components/formparts.h"
#include "components/pictures.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <string_view>

class QDialog;
class QWidget;

namespace vk {

class TLabel90;
class TTexturpanel;
class TVKButton;

// The colours of the dialogs' push buttons.
inline const QColor Lindgruen{0x00, 0xFF, 0x00};
inline const QColor Knopfrot{0xFF, 0x00, 0x00};
inline const QColor Knopfgelb{0xFF, 0xFF, 0x00};

// The grey title strip along the whole left edge of a dialog, silver text read from bottom to top.
TLabel90* Seitentitel(QWidget* form, const QString& text, int hoehe);
// The light stone texture filling the form right of `links`; without hoheFarbtiefe (a screen of
// 256 colours or fewer) a plain panel.
TTexturpanel* Steinflaeche(QWidget* form, int links, bool hoheFarbtiefe);
// A push button in the plain look.
TVKButton* Knopf(QWidget* eltern, const QString& name, const QString& text, const QColor& farbe, const QRect& ort);

// A fixed-size dialog with a title bar; `mitSystemmenue` gives it a close box, otherwise it has
// no title-bar buttons at all.
void RichteDialogEin(QDialog& dialog, const QString& titel, int breite, int hoehe, bool mitSystemmenue);

} // namespace vk
