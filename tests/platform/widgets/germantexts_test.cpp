// Qt's own texts and formats in German.
#include "platform/germanqttexts.h"
#include "platform/widgets/germanlocale.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QStyle>
#include <QTreeView>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace vk;

namespace {

TEST(GermanQtTexts, StandardButtonsAndTheEditMenuReadGerman)
{
    // Installed before the boxes below are built, so their standard buttons come out in German;
    // the call's result must be true.
    ASSERT_TRUE(installGermanQtTexts());
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Weiter?"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The ampersands mark accelerators, so they are part of the expected texts.
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } expectedTexts[] = {{QMessageBox::Yes, "&Ja"}, {QMessageBox::No, "&Nein"}, {QMessageBox::Cancel, "Abbrechen"}};
    for (const auto& expected : expectedTexts) {
        ASSERT_NE(ask.button(expected.button), nullptr);
        EXPECT_EQ(ask.button(expected.button)->text(), QString::fromUtf8(expected.text));
    }
    QDialogButtonBox buttonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(buttonBox.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(buttonBox.button(QDialogButtonBox::Close)->text(), QStringLiteral("Schließen"));

    QLineEdit lineEdit;
    // The caller owns the menu that createStandardContextMenu returns, so it is held in a
    // unique_ptr.
    const std::unique_ptr<QMenu> menu(lineEdit.createStandardContextMenu());
    QStringList entries;
    // Separators have no text, and each entry's text is cut at the tab before its shortcut.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
    EXPECT_TRUE(entries.contains(QStringLiteral("&Rückgängig"))) << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Alles auswählen"))) << entries.join(QLatin1Char('|')).toStdString();
}

TEST(GermanLocale, TheFileChooserShowsSizesDatesAndTypesInGerman)
{
    // useGermanLocale sets the default QLocale, so 1234.5 prints with a dot between the thousands
    // and a comma before the decimal.
    useGermanLocale();
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));

    QTemporaryDir folder;
    {
        QFile report(folder.filePath(QStringLiteral("bericht.txt")));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        // 3 * 1024 * 1024 bytes, which the size column should show as 3,0 MB.
        report.write(QByteArray(3 * 1024 * 1024, 'a'));
        // A fixed modification time makes the text of the date column known in advance.
        ASSERT_TRUE(report.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    }
    QFileDialog chooser(nullptr, QStringLiteral("Rätseldatei öffnen"), folder.path());
    // Qt's own dialog is needed, because only it has the tree view named treeView that is read
    // below.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setViewMode(QFileDialog::Detail);
    chooser.resize(760, 420);
    chooser.show();
    auto* files = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(files, nullptr) << "the chooser has no detail view";
    // The folder is read in the background.
    int row = -1;
    // At most 500 rounds of up to 10 ms of events plus 10 ms of sleep, about ten seconds, before
    // the test gives up on the row.
    for (int round = 0; round < 500 && row < 0; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QAbstractItemModel* model = files->model();
        for (int r = 0; r < model->rowCount(files->rootIndex()); ++r)
            if (model->index(r, 0, files->rootIndex()).data().toString() == QStringLiteral("bericht.txt"))
                row = r;
        if (row < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(row, 0) << "the file never showed";
    const QAbstractItemModel* model = files->model();
    // Column 1 is the size, 2 the type and 3 the modification date of the row found.
    const auto cell = [&](int column) { return model->index(row, column, files->rootIndex()).data().toString(); };
    EXPECT_EQ(cell(1), QStringLiteral("3,0 MB"));
    EXPECT_EQ(cell(2), QStringLiteral("Einfaches Textdokument"));
    EXPECT_EQ(cell(3), QStringLiteral("05.03.2024 14:07"));
    // The date column shows its dates whole: the text and the room the view keeps around it fit.
    const int textMargin = 2 * (files->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, files) + 1);
    EXPECT_GE(files->columnWidth(3), files->fontMetrics().horizontalAdvance(cell(3)) + textMargin)
        << "the date shows as \"" << files->fontMetrics().elidedText(cell(3), Qt::ElideMiddle, files->columnWidth(3) - textMargin).toStdString() << "\"";
    // So does the type column its German types.
    for (int round = 0; round < 100 && files->columnWidth(2) < files->fontMetrics().horizontalAdvance(cell(2)) + textMargin; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The loop above gives the type column up to 100 rounds of events to widen before this check.
    EXPECT_GE(files->columnWidth(2), files->fontMetrics().horizontalAdvance(cell(2)) + textMargin)
        << "the type shows as "" << files->fontMetrics().elidedText(cell(2), Qt::ElideMiddle, files->columnWidth(2) - textMargin).toStdString() << """;
    // The headers of the size and date columns must read German too.
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Größe"));
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Änderungsdatum"));
    chooser.grab().save(QStringLiteral(VK_BUILD_DIR "/file-chooser-german.png"));
}

} // namespace
