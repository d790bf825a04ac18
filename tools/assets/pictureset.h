#pragma once
// The whole set of the game's own pictures: the loose picture files of pictures.h, each with the
// painter that makes it, and the letter-tile container.
#include "components/pictures.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace vk::assets {

struct PictureJob {
    pictures::Picture picture;
    std::function<QImage()> paint;
};

// Every loose picture file of the catalogue (pictures::all, in its order) with its painter.
const std::vector<PictureJob>& pictureJobs();

// The container file "animationen.str" with the two plain tiles and all flip frames.
QByteArray animationsContainer();

// Writes the container and every picture below `folder`. On failure returns false and names
// the file in `failure`.
bool writeAll(const QString& folder, QString& failure);

} // namespace vk::assets
