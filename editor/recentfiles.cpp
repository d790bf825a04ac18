/*
 * Keeps the recent-file list in memory and moves it to and from the settings as a count plus one
 * numbered string entry per file.
 */
#include "editor/recentfiles.h"

#include "rules/settingsstore.h"
#include "platform/text.h"

#include <QFileInfo>
#include <algorithm>
#include <string>

namespace vk {

namespace {

std::string entryName(int k)
{
    // Numbering starts at 1: k = 3 gives "history3".
    return "history" + std::to_string(k);
}

} // namespace

void RecentFileList::setFiles(std::vector<QString> files)
{
    files_ = std::move(files);
    // Excess entries are cut from the back, so the eight most recent remain.
    if (files_.size() > static_cast<std::size_t>(MaxEntries))
        files_.resize(MaxEntries);
}

void RecentFileList::remember(const QString& path)
{
    // The last entry that matches, as the list has always been searched.
    const auto found = std::find(files_.rbegin(), files_.rend(), path);
    // Example: with A, B, C listed, remembering C swaps it with A, giving C, B, A; B does not
    // move.
    if (found == files_.rend()) {
        files_.insert(files_.begin(), path);
        // A ninth entry pushes out the last, oldest one.
        if (files_.size() > static_cast<std::size_t>(MaxEntries))
            files_.pop_back();
        return;
    }
    std::iter_swap(files_.begin(), found);
}

void RecentFileList::readSettings()
{
    files_.clear();
    // The stored count is clamped to 0..8 before any entry is read.
    const int count = std::clamp(ReadSettingInt("historyCount", 0), 0, MaxEntries);
    for (int k = 1; k <= count; ++k)
        files_.push_back(pathFromStored(ReadSettingString(entryName(k))));
}

void RecentFileList::writeSettings() const
{
    WriteSettingInt("historyCount", count());
    for (int k = 1; k <= count(); ++k)
        WriteSettingString(entryName(k), pathToStored(file(k)));
}

QString RecentFileList::menuCaption(const QString& path)
{
    return QStringLiteral("Laden: ") + QFileInfo(path).fileName();
}

} // namespace vk
