#pragma once
// Writing an installed file: saved whole through the platform's safe save (temporary file in the
// same folder, renamed over the target, so that a failed write leaves the old file whole), then
// given the permissions an installed file has. A symbolic link in the target's place is replaced
// by the file, never written through: the link's target and its mode stay as they were.
#include "platform/safesave.h"

#include <QString>
#include <functional>
#include <string_view>

namespace vk::setup {

// Fails (with the reason) when the file could not be written completely; the target is then
// unchanged. executable gives the new file the execute permissions.
SaveResult writeInstalledFile(const QString& path, std::string_view bytes, bool executable = false);
// The same with the bytes handed to the sink piece by piece, so that a long text is never held whole.
SaveResult writeInstalledFile(const QString& path, const std::function<void(const SaveSink& sink)>& produce,
                              bool executable = false);
// The same into a folder opened before (openInstallFolder): name is a plain name in it, shown
// the path that reasons name.
// The file is not flushed on its own: the installer flushes its file systems (syncfs) in one go.
SaveResult writeInstalledFileIn(int folder, const std::string& name, std::string_view bytes, bool executable,
                                const QString& shown);

} // namespace vk::setup
