#pragma once
// Every store of the programs that keeps a file, as one row each: its file's name, sound and
// damaged bytes, how a program starts using it and finishes (the user's own change, then the
// save), and whether the bytes hold a change. A store added later is one more row, and every
// test over the rows (the table of faults in tests/app) runs against it.
#include "app/start.h"
#include "components/xml.h"
#include "gamefiles/highscore.h"
#include "gamefiles/playernames.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "puzzles/puzzlestore.h"
#include "setup/installactions.h"
#include "setup/installpath.h"

#include <QDateTime>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vk::testing {

// One program's use of a store: what it read at its start is done; the call makes the user's own
// change (marked by a text of its own) and saves. Gives what the user was told on the way.
using Finish = std::function<QString()>;

struct Store {
    const char* name;
    QString file;           // its file's name in the test's folder
    std::string sound;      // a sound file
    std::string damaged;    // a file that is read and found wrong
    std::string trailing;   // a sound file with bytes after what the format holds; empty: no end
    bool content = true;    // it has a content (the guard has none)
    bool readsAtStart = true; // the program reads the file when it starts using it
    bool shared = true;     // two programs write it: it is locked
    // Starts using the file at `path` (reads it, as the program does); the change adds `mark`,
    // and with `edit` the user also changes what was read (where the store has such a change:
    // a deleted highscore place), which a save then writes as it is instead of merging.
    std::function<Finish(const QString& path, const std::string& mark, bool edit, QString& told)> start;
    // Whether the file's bytes hold the change `mark`.
    std::function<bool(const std::string& bytes, const std::string& mark)> holds;
};

inline QString failureText(const std::exception& failure)
{
    return errorText(failure);
}

inline std::string soundHighscore()
{
    THighscore table;
    table.AddHighscore("Vorher", 4000);
    return HighscoreBytes(table.Highscores, QDateTime(QDate(2026, 12, 15), QTime(4, 0)));
}

inline std::string soundPuzzles()
{
    TPuzzleRecord sentence;
    sentence.Timestamp = "20261215040000";
    return encodePuzzleFile(newPuzzleFileHeader(), {sentence});
}

inline std::string soundUninstallList()
{
    setup::UninstallList list;
    list.addEntry("dateien", "/alt/datei");
    return list.fileText();
}

inline std::vector<Store> stores()
{
    std::vector<Store> rows;
    rows.push_back(Store{
        "settings", QStringLiteral("current-user.reg"),
        "; Settings store\n\n[Software\\Test]\n\"alt\"=\"1\"\n",
        "; Settings store\n\n[Software\\Test]\n\"alt\"=\"1\"\nkeine Zeile des Speichers\n", {}, true, true, true,
        [](const QString& path, const std::string& mark, bool, QString& told) -> Finish {
            setRegistryFolder(QFileInfo(path).path());
            readRegistryValue(RegistryHive::CurrentUser, "Software\\Test", "alt");
            (void)told;
            return [mark] {
                try {
                    writeRegistryValue(RegistryHive::CurrentUser, "Software\\Test", mark, RegistryValue::text(mark));
                } catch (const RegistryError& failure) {
                    return failureText(failure);
                }
                return QString();
            };
        },
        [](const std::string& bytes, const std::string& mark) {
            return bytes.find("\"" + mark + "\"=\"" + mark + "\"") != std::string::npos;
        }});
    const std::string highscore = soundHighscore();
    rows.push_back(Store{
        "highscore", QStringLiteral("highscore.dat"), highscore, highscore.substr(0, highscore.size() - 30),
        highscore + std::string(40, 'x'), true, true, true,
        [](const QString& path, const std::string& mark, bool edit, QString&) -> Finish {
            auto table = std::make_shared<THighscore>();
            table->Path = path;
            table->LoadHighscore();
            return [table, mark, edit] {
                if (edit)
                    table->DeletePlace(HighscorePlaces);
                table->AddHighscore(mark, 90000);
                table->SaveHighscore();
                return QString();
            };
        },
        [](const std::string& bytes, const std::string& mark) {
            QString failure;
            const std::optional<HighscoreTable> table = HighscoreFromBytes(bytes, failure);
            if (!table)
                return false;
            for (int k = 1; k <= HighscoreEntries; ++k)
                if ((*table)[k].Name == mark)
                    return true;
            return false;
        }});
    rows.push_back(Store{
        "player names", QStringLiteral("Spielernamen.dat"), "Anna\r\nBerta\r\n", "Anna\r\nBer\x01ta\r\n", {}, true,
        true, true,
        [](const QString& path, const std::string& mark, bool, QString&) -> Finish {
            auto file = std::make_shared<PlayerNamesFile>(path);
            auto names = std::make_shared<Namensliste>();
            file->Read(*names);
            return [file, names, mark] {
                names->Add(mark);
                file->Save(*names);
                return QString();
            };
        },
        [](const std::string& bytes, const std::string& mark) { return NamesFromBytes(bytes).Contains(mark); }});
    rows.push_back(Store{
        "uninstall list", QStringLiteral("deinstallation.txt"), soundUninstallList(),
        "Eine Datei, die keine Deinstallationsliste ist\r\n", {}, true, false, true,
        [](const QString& path, const std::string& mark, bool, QString&) -> Finish {
            return [path, mark] {
                TXML package;
                setup::UninstallList list;
                setup::InstallActions actions(package, list);
                actions.addToUninstallData("dateien", mark);
                try {
                    actions.saveUninstallData(toAnsi(path));
                } catch (const setup::FileCreateError& failure) {
                    return failureText(failure);
                }
                return QString();
            };
        },
        [](const std::string& bytes, const std::string& mark) { return bytes.find("\r\n" + mark + "\r\n") != std::string::npos; }});
    const std::string puzzles = soundPuzzles();
    rows.push_back(Store{
        "puzzle file", QStringLiteral("begriffe.wbr"), puzzles, puzzles.substr(0, puzzles.size() - 20), {}, true, true,
        false,
        [](const QString& path, const std::string&, bool, QString& told) -> Finish {
            PuzzleStore store;
            InitPuzzleStore(store);
            LoadPuzzleFile(path, store, nullptr, [&told](const MessageBoxRequest& box) { told += box.text; });
            return [] { return QString(); }; // the game only reads it
        },
        {}});
    rows.push_back(Store{
        "single-copy guard", QStringLiteral("wirbelrund.instanz"), {}, {}, {}, false, false, true,
        [](const QString& path, const std::string&, bool, QString&) -> Finish {
            return [path] {
                SingleInstance guard(path);
                guard.report({});
                return QString();
            };
        },
        {}});
    return rows;
}

} // namespace vk::testing
