// The program's title, kept apart from the window captions.
#include "platform/applicationtitle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace vk;

namespace {

TEST(ApplicationTitle, IsTheApplicationsNameUntilOneIsSetAndNeverBecomesTheDisplayName)
{
    const QString name = QCoreApplication::applicationName();
    EXPECT_EQ(applicationTitle(), name);
    setApplicationTitle(QStringLiteral("Ein Titel  "));
    EXPECT_EQ(applicationTitle(), QStringLiteral("Ein Titel  "));
    // Qt appends a display name that was set to every window caption; an unset one follows the
    // application's name.
    QCoreApplication::setApplicationName(QStringLiteral("probe-name"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe-name"));
    QCoreApplication::setApplicationName(name);
}

} // namespace
