#pragma once
// What the main-window tests share: a settings store and a program folder of their own, a game
// state and settings at their start values, and letter-tile containers made in code.
#include "components/objektcontainer.h"
#include "rules/gamesettings.h"
#include "rules/gamestate.h"
#include "gameview/mainwindow.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "tests/support/files.h"
#include "tests/support/fresh_state.h"
#include "tools/assets/containerwriter.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace vk::testing {

// A fresh state on a 1920 x 1080 screen of 32-bit colour, the clock in virtual time from 1000 ms.
class FreshScreenInVirtualTime : public FreshState {
protected:
    void SetUp() override
    {
        FreshState::SetUp();
        setDisplayFacts({32, 1920, 1080, 96});
        useVirtualTime(1000);
    }
    void TearDown() override
    {
        useRealTime();
        resetDisplayFacts();
        FreshState::TearDown();
    }
};

// A plain tile picture of one colour, 32 x 48.
inline QImage tile(QRgb colour)
{
    QImage pictureImage(32, 48, QImage::Format_RGB32);
    pictureImage.fill(colour);
    return pictureImage;
}

// A container of the named pictures.
inline std::unique_ptr<tObjektContainer> container(const std::map<std::string, QImage>& images)
{
    assets::ContainerWriter writer;
    for (const auto& [name, pictureImage] : images)
        writer.add(name, pictureImage);
    const QByteArray bytes = writer.bytes();
    auto result = std::make_unique<tObjektContainer>();
    result->loadFromBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), "test");
    return result;
}

} // namespace vk::testing
