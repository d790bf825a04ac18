#pragma once
// The start of every test that touches the game's files or settings: a settings store, a program
// folder and a documents folder of its own, and a game state and settings at their start values.
#include "platform/folders.h"
#include "platform/registry.h"
#include "rules/gamesettings.h"
#include "rules/gamestate.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vk::testing {

// Every test starts with an empty store, an empty program folder and the game's start values.
class FreshState : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store_.isValid());
        ASSERT_TRUE(program_.isValid());
        ASSERT_TRUE(documents_.isValid());
        setRegistryFolder(store_.path());
        setProgramFolder(program_.path());
        setSpecialFolder(SpecialFolder::Documents, documents_.path()); // the highscore file lands here
        settings = GameSettings(); // its defaults name the program folder
    }
    void TearDown() override
    {
        setProgramFolder({});
        setSpecialFolder(SpecialFolder::Documents, {});
        setRegistryFolder({});
    }

    QString programDir() const { return program_.path(); }

    QTemporaryDir store_;
    QTemporaryDir program_;
    QTemporaryDir documents_;
    GameState state;
    GameSettings settings;
};

} // namespace vk::testing
