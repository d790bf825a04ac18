#pragma once
// Toolbar icons, 32 x 16 on pure white (the toolbar buttons show white as transparent). The
// grey resting versions come from alsGrau().
#include <QImage>

namespace vk::assets {

QImage symbolNeuesSpiel();
QImage symbolPause();
QImage symbolHighscore();
QImage symbolEditor();
QImage symbolOptionen();
QImage symbolHilfe();
QImage symbolMinimieren();
QImage symbolBeenden();
QImage symbolDateiLaden();
QImage symbolDateiSichern();
QImage symbolNeuesRaetsel();
QImage symbolUebersicht();
QImage symbolStatistik();
QImage symbolWeiterSuchen();
QImage symbolAktualisieren();
QImage symbolSchliessen();

} // namespace vk::assets
