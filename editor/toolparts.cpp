#include "editor/toolparts.h"

#include "components/float.h"
#include "components/label90.h"
#include "components/texturen.h"
#include "game/bilder.h"
#include "game/wbmain.h"

namespace vk {

QImage toolStoneTexture()
{
    return LadeSpielbild(bilder::steintextur.datei);
}

TLabel90* toolTitle(QWidget* parent, const QString& caption, int width)
{
    auto* title = new TLabel90(parent);
    title->setObjectName(QStringLiteral("Label901"));
    FontSpec font;
    font.face = QStringLiteral("Arial");
    font.size = width;
    font.bold = true;
    font.color = QColor(0xC0, 0xC0, 0xC0);
    title->setFont(font);
    title->setBgColor(QColor(0x80, 0x80, 0x80));
    title->setCaption(caption);
    return title;
}

TFloat* toolButton(TTexturpanel* strip, const QString& caption, std::string_view icon, std::string_view greyIcon)
{
    auto* button = new TFloat(strip);
    button->setTexturpanel(strip);
    button->setBitmap(LadeSpielbild(icon));
    button->setBitmapInactive(LadeSpielbild(greyIcon));
    button->setCaption1(caption);
    button->resize(button->width(), strip->height() - 2);
    return button;
}

} // namespace vk
