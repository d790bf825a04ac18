/*
 * Builds the widgets and window settings that the small game dialogs share. Seitentitel and
 * Steinflaeche lay out the left title strip and the stone area beside it. Beschriftung and Knopf
 * place text and buttons at given rectangles. RichteDialogEin and ZentriereAufSchirm set the
 * frame, size and position of the window. Dialogbild reads pictures from the program folder, and
 * Steinflaeche uses it for its texture.
 */
#include "game/dialogbausteine.h"

#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "platform/folders.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace vk {

QString VakoHomepageAdresse()
{
    // Each byte of the constant becomes one character.
    return QString::fromLatin1(VakoHomepage.data(), static_cast<qsizetype>(VakoHomepage.size()));
}

FontSpec Schrift(const QString& gesicht, int punkte, bool fett, const QColor& farbe)
{
    FontSpec schrift;
    schrift.face = gesicht;
    schrift.size = punkte;
    schrift.bold = fett;
    schrift.color = farbe;
    return schrift;
}

TLabel90* Seitentitel(QWidget* form, const QString& text, int hoehe)
{
    auto* titel = new TLabel90(form);
    titel->setObjectName(QStringLiteral("Label901"));
    titel->setFont(Schrift(QStringLiteral("Arial"), 20, true, QColor(0xC0, 0xC0, 0xC0)));
    titel->setCaption(text);
    // The strip keeps its own width and spans only `hoehe` pixels down from the top-left corner.
    titel->setGeometry(0, 0, titel->width(), hoehe);
    return titel;
}

TTexturpanel* Steinflaeche(QWidget* form, int links, bool hoheFarbtiefe)
{
    auto* flaeche = new TTexturpanel(form);
    flaeche->setObjectName(QStringLiteral("Texturpanel1"));
    // The form's size is read now, so the form must already have its final size. Resizing it later
    // leaves the panel as it was.
    flaeche->setGeometry(links, 0, form->width() - links, form->height());
    // With the low colour depth no texture is set, so the panel stays plain.
    if (hoheFarbtiefe) {
        const QImage textur = Dialogbild(bilder::steintextur); // the panel keeps its own copy
        flaeche->setTexturbild(&textur);
    }
    return flaeche;
}

QLabel* Beschriftung(QWidget* eltern, const QString& text, const FontSpec& schrift, const QRect& ort,
                     Qt::Alignment ausrichtung)
{
    auto* label = new QLabel(eltern);
    // Plain text, so a caption holding markup characters is shown as it is written.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(schrift.toFont());
    QPalette farben = label->palette();
    // The text colour is set through the palette's WindowText role.
    farben.setColor(QPalette::WindowText, schrift.color);
    label->setPalette(farben);
    label->setAlignment(ausrichtung);
    label->setGeometry(ort);
    return label;
}

TVKButton* Knopf(QWidget* eltern, const QString& name, const QString& text, const QColor& farbe, const QRect& ort)
{
    auto* knopf = new TVKButton(eltern);
    knopf->setObjectName(name);
    knopf->setCaption(text);
    knopf->setColor(farbe);
    // Every button gets the same 8-point bold font, whatever the caller passes.
    knopf->setFont(Schrift(QStringLiteral("MS Sans Serif"), 8, true));
    knopf->setGeometry(ort);
    return knopf;
}

QImage Dialogbild(const bilder::Bild& bild)
{
    // A missing or undecodable file gives a null QImage rather than an error.
    return QImage(programFolder() + QLatin1Char('/')
                  + QString::fromUtf8(bild.datei.data(), static_cast<qsizetype>(bild.datei.size())));
}

void RichteDialogEin(QDialog& dialog, const QString& titel, int breite, int hoehe, bool mitSystemmenue)
{
    // CustomizeWindowHint with only the title hint drops the minimise, maximise and close buttons.
    // The system menu hints add the close box back.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (mitSystemmenue)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    dialog.setWindowTitle(titel);
    // A fixed size sets both the minimum and the maximum, so the user cannot resize the dialog.
    dialog.setFixedSize(breite, hoehe);
    dialog.setFont(FontSpec{}.toFont());
}

void ZentriereAufSchirm(QWidget& fenster)
{
    // Example: a 1920×1040 available area has its centre at (959,519). A 400×300 window has its
    // rect centre at (199,149), so it moves to (760,370). Without a primary screen the window
    // stays where it is.
    if (QScreen* schirm = QGuiApplication::primaryScreen())
        fenster.move(schirm->availableGeometry().center() - fenster.rect().center());
}

} // namespace vk
