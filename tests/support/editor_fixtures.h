#pragma once
// What the editor tests share: a settings store and a program folder of their own, virtual time,
// recorded message boxes, and puzzle files written in a few lines.
#include "editor/editorstate.h"
#include "puzzles/puzzlestore.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk::testing {

struct Puzzle {
    std::string text; // up to 60 characters, padded with blanks
    std::string category;
    std::string comment;
    int difficulty = 2;
};

// Writes a puzzle file with the given puzzles (header date "14.12.2026"); returns its path.
inline QString writePuzzleFile(const QString& path, const std::vector<Puzzle>& puzzles)
{
    PuzzleStore store;
    std::vector<TPuzzleRecord> records;
    for (const Puzzle& p : puzzles) {
        TPuzzleRecord rec;
        rec.Text = PadPuzzleText(p.text);
        rec.Sachgebiet = p.category;
        rec.Kommentar = p.comment;
        rec.Schwierigkeit = static_cast<std::uint8_t>(p.difficulty);
        rec.Timestamp = "20261214120000";
        records.push_back(rec);
    }
    store.replace(newPuzzleFileHeader(), std::move(records));
    EXPECT_TRUE(SavePuzzleFile(path, store, "14.12.2026"));
    return path;
}

// n puzzles "PUZZLE 1" .. "PUZZLE n".
inline std::vector<Puzzle> numberedPuzzles(int n, const std::string& category = "Ding")
{
    std::vector<Puzzle> puzzles;
    for (int i = 1; i <= n; ++i)
        puzzles.push_back({"PUZZLE " + std::to_string(i), category, "", 2});
    return puzzles;
}

// The puzzles of a file on disk, read into a store of the test's own.
inline PuzzleStore readPuzzleFile(const QString& path)
{
    PuzzleStore store;
    EXPECT_TRUE(LoadPuzzleFile(path, store));
    return store;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QString text;
    if (key == Qt::Key_Backspace)
        text = QStringLiteral("\b");
    else if (key == Qt::Key_Return)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape)
        text = QString(QChar(27));
    else if (key == Qt::Key_Delete)
        text = QString(QChar(127));
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
}

// Every test starts with an empty settings store, an empty program folder and
// virtual time.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store_.isValid());
        ASSERT_TRUE(folder_.isValid());
        setRegistryFolder(store_.path());
        setProgramFolder(folder_.path());
        useVirtualTime(0);
    }
    void TearDown() override
    {
        useRealTime();
        setProgramFolder({});
        setRegistryFolder({});
        InitPuzzleStore(puzzles);
    }

    QString inFolder(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    // A help page of the given topic in the program's help folder, as the build puts it there.
    void putHelpPage(const QString& topic) const
    {
        QDir(folder_.path()).mkpath(QStringLiteral("hilfe"));
        QFile page(inFolder(QStringLiteral("hilfe/") + topic + QStringLiteral(".html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<!DOCTYPE html><html lang=\"de\"><title>Hilfe</title></html>");
    }

    QTemporaryDir store_;
    QTemporaryDir folder_;
    MessageBoxRecorder boxes;
    // What the editor window under test works on, as the program's start hands it over.
    PuzzleStore puzzles;
    EditorState editorState{puzzles};
};

} // namespace vk::testing
