#include "editor/toolparts.h"

#include "components/float.h"
#include "components/formparts.h"
#include "components/label90.h"
#include "components/texturen.h"

namespace vk {

QImage toolStoneTexture()
{
    return programPicture(bilder::steintextur.datei);
}

TLabel90* toolTitle(QWidget* parent, const QString& caption, int width, int height)
{
    // The turned font's cell is its size in pixels, so the size makes the strip's width.
    return sideTitle(parent, caption, width, height);
}

TFloat* toolButton(TTexturpanel* strip, const QString& caption, const bilder::Bild& icon, const bilder::Bild& greyIcon)
{
    auto* button = new TFloat(strip);
    button->setTexturpanel(strip);
    button->setBitmap(programPicture(icon.datei));
    button->setBitmapInactive(programPicture(greyIcon.datei));
    button->setCaption1(caption);
    button->resize(button->width(), strip->height() - 2);
    return button;
}

} // namespace vk
