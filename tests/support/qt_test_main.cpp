// Test main for everything that needs a QApplication (widgets, timers, the event loop).
#include "platform/germanqttexts.h"
#include "platform/widgets/germanlocale.h"
#include "platform/widgets/messagedialog.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    vk::installMessageBoxDialogs(); // boxes are dialogs on the screen
    // Qt's standard buttons, dialogs and formats read German, as in the programs.
    vk::installGermanQtTexts();
    vk::useGermanLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
