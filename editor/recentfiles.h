#pragma once
// The eight puzzle files loaded last, most recent first, as the editor's "Datei" menu offers
// them and the settings keep them ("historyCount", "history1" .. "history8"). The settings keep
// each path in its real spelling (pathToStored), so a listed file can always be opened again.
#include <QString>

#include <vector>

namespace vk {

class RecentFileList {
public:
    static constexpr int MaxEntries = 8;

    int count() const { return static_cast<int>(files_.size()); }
    // k from 1 to count().
    const QString& file(int k) const { return files_.at(static_cast<std::size_t>(k - 1)); }
    const std::vector<QString>& files() const { return files_; }
    void setFiles(std::vector<QString> files);

    // A loaded file: a new one goes to the front (with eight entries the oldest drops off); one
    // already listed (exact, case-sensitive comparison) swaps places with the first entry.
    void remember(const QString& path);

    // Reads the list from the settings. A count above 8 is read as 8, a negative one or one
    // that is no whole number as 0; a missing entry is empty.
    void readSettings();
    // Writes "historyCount", then "history1" .. "history" + count(); entries above the count
    // stay as they are. Throws RegistryError when the settings cannot be written.
    void writeSettings() const;

    // "Laden: " and the file name without its folder.
    static QString menuCaption(const QString& path);

private:
    std::vector<QString> files_;
};

} // namespace vk
