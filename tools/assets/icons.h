#pragma once
// Toolbar icons, 32 x 16 on pure white (the toolbar buttons show white as transparent). The
// grey resting versions come from asGrey().
#include <QImage>

namespace vk::assets {

QImage symbolNewGame();
QImage symbolPause();
QImage symbolHighscore();
QImage symbolEditor();
QImage symbolOptions();
QImage symbolHelp();
QImage symbolMinimise();
QImage symbolQuit();
QImage symbolFileLoad();
QImage symbolFileSave();
QImage symbolNewPuzzle();
QImage symbolOverview();
QImage symbolStatistics();
QImage symbolNextSearch();
QImage symbolRefresh();
QImage symbolClose();

} // namespace vk::assets
