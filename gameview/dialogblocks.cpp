/*
 * Makes the parts that the small dialogs share: a title strip at 20 points, a stone panel filling
 * the form, a push button in the dialogs' font, and the window setup. Each maker creates its
 * widget as a child of the given parent, which owns it from then on.
 */
#include "gameview/dialogblocks.h"

#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"

#include <QDialog>

namespace vk {

TLabel90* Seitentitel(QWidget* form, const QString& text, int hoehe)
{
    return sideTitle(form, text, 20, hoehe);
}

TTexturpanel* Steinflaeche(QWidget* form, int links, bool hoheFarbtiefe)
{
    auto* flaeche = new TTexturpanel(form);
    flaeche->setObjectName(QStringLiteral("Texturpanel1"));
    // The panel is sized from the form's current size, so the form needs its final size
    // (RichteDialogEin) before this is called.
    flaeche->setGeometry(links, 0, form->width() - links, form->height());
    if (hoheFarbtiefe) {
        const QImage textur = programPicture(bilder::steintextur.datei); // the panel keeps its own copy
        flaeche->setTexturbild(&textur);
    }
    return flaeche;
}

TVKButton* Knopf(QWidget* eltern, const QString& name, const QString& text, const QColor& farbe, const QRect& ort)
{
    auto* knopf = new TVKButton(eltern);
    knopf->setObjectName(name);
    knopf->setCaption(text);
    knopf->setColor(farbe);
    knopf->setFont(formFont(QStringLiteral("MS Sans Serif"), 8, true));
    knopf->setGeometry(ort);
    return knopf;
}

void RichteDialogEin(QDialog& dialog, const QString& titel, int breite, int hoehe, bool mitSystemmenue)
{
    // CustomizeWindowHint with only the title hint drops the default minimize, maximize and close
    // buttons.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (mitSystemmenue)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    dialog.setWindowTitle(titel);
    dialog.setFixedSize(breite, hoehe);
    dialog.setFont(FontSpec{}.toFont());
}

} // namespace vk
