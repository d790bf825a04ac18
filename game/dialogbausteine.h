#pragma once
// Building blocks that the game's small dialogs share: the turned title strip on the left, plain
// labels, push buttons, pictures beside the program, centring on the screen, and the maker's
// home page that the standings and the about box open.
#include "game/bilder.h"
#include "platform/fonts.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <string_view>

class QDialog;
class QLabel;
class QWidget;

namespace vk {

class TLabel90;
class TTexturpanel;
class TVKButton;

// The maker's home page (standings pictures, about box).
inline constexpr std::string_view VakoHomepage = "https://www.vako-software.example/";
QString VakoHomepageAdresse();

// The colours of the dialogs' push buttons.
inline const QColor Lindgruen{0x00, 0xFF, 0x00};
inline const QColor Knopfrot{0xFF, 0x00, 0x00};
inline const QColor Knopfgelb{0xFF, 0xFF, 0x00};

FontSpec Schrift(const QString& gesicht, int punkte, bool fett = false, const QColor& farbe = QColor(0, 0, 0));

// The grey title strip along the whole left edge of a dialog, silver text read from bottom to top.
TLabel90* Seitentitel(QWidget* form, const QString& text, int hoehe);
// The light stone texture filling the form right of `links`; without hoheFarbtiefe (a screen of
// 256 colours or fewer) a plain panel.
TTexturpanel* Steinflaeche(QWidget* form, int links, bool hoheFarbtiefe);
// A plain-text label.
QLabel* Beschriftung(QWidget* eltern, const QString& text, const FontSpec& schrift, const QRect& ort,
                     Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter);
// A push button in the plain look.
TVKButton* Knopf(QWidget* eltern, const QString& name, const QString& text, const QColor& farbe, const QRect& ort);

// A picture of the game beside the program (bilder.h); an empty picture when it is missing.
QImage Dialogbild(const bilder::Bild& bild);

// A fixed-size dialog with a title bar; `mitSystemmenue` gives it a close box, otherwise it has
// no title-bar buttons at all.
void RichteDialogEin(QDialog& dialog, const QString& titel, int breite, int hoehe, bool mitSystemmenue);
// Places the window in the middle of the primary screen.
void ZentriereAufSchirm(QWidget& fenster);

} // namespace vk
