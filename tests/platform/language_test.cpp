// Qt's own texts in German, and the program's title kept apart from the window captions.
#include "platform/language.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace vk;

namespace {

TEST(GermanQtTexts, StandardButtonsAndTheEditMenuReadGerman)
{
    // The assertion ends the test early, because every check below needs the German texts
    // installed.
    ASSERT_TRUE(installGermanQtTexts());
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Weiter?"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } caseList[] = {{QMessageBox::Yes, "&Ja"}, {QMessageBox::No, "&Nein"}, {QMessageBox::Cancel, "Abbrechen"}};
    for (const auto& fall : caseList) {
        ASSERT_NE(ask.button(fall.button), nullptr);
        // The ampersand marks the mnemonic letter; Qt keeps it in the button text, so "&Ja" is the
        // stored text.
        EXPECT_EQ(ask.button(fall.button)->text(), QString::fromUtf8(fall.text));
    }
    QDialogButtonBox buttonList(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    // Cancel has to read the same in the button box as in the message box.
    EXPECT_EQ(buttonList.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(buttonList.button(QDialogButtonBox::Close)->text(), QStringLiteral("Schließen"));

    QLineEdit fieldIndex;
    // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr deletes
    // it.
    const std::unique_ptr<QMenu> menu(fieldIndex.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
    EXPECT_TRUE(entries.contains(QStringLiteral("&Rückgängig"))) << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Alles auswählen"))) << entries.join(QLatin1Char('|')).toStdString();
}

TEST(ApplicationTitle, IsTheApplicationsNameUntilOneIsSetAndNeverBecomesTheDisplayName)
{
    const QString name = QCoreApplication::applicationName();
    EXPECT_EQ(applicationTitle(), name);
    // The two trailing spaces are kept, so applicationTitle must return the string exactly as it
    // was set.
    setApplicationTitle(QStringLiteral("Ein Titel  "));
    EXPECT_EQ(applicationTitle(), QStringLiteral("Ein Titel  "));
    // Qt appends a display name that was set to every window caption; an unset one follows the
    // application's name.
    QCoreApplication::setApplicationName(QStringLiteral("probe-name"));
    // No display name is set here, so it follows the new application name; setApplicationTitle
    // must not have set one.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe-name"));
    // The original name is put back so that later tests see it.
    QCoreApplication::setApplicationName(name);
}

} // namespace
