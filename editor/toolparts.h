#pragma once
// Pieces that the editor's tool windows share: the turned side title, toolbar buttons on a
// stone strip and the stone pictures themselves.
#include "components/pictures.h"

#include <QImage>
#include <QString>

class QWidget;

namespace vk {

class TFloat;
class TLabel90;
class TTexturpanel;

// The light stone of toolbars and dialogs (empty when the file is missing).
QImage toolStoneTexture();
// The side title of an editor tool window: silver bold Arial on grey, width pixels wide, from
// the window's top down `height` pixels.
TLabel90* toolTitle(QWidget* parent, const QString& caption, int width, int height);
// A toolbar button with its coloured and grey icon, as high as its strip allows.
TFloat* toolButton(TTexturpanel* strip, const QString& caption, const bilder::Bild& icon, const bilder::Bild& greyIcon);

} // namespace vk
