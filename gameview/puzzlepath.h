#pragma once
// The puzzle file named on the command line, as a full path in the file system's own spelling.
//
// The path is made absolute against the current folder and cleaned: "." and ".." are removed by
// their names alone and symbolic links are not resolved, so the result names the file the way the
// user reached it. Every component is then looked up in its folder and takes the spelling the
// folder lists (this matters on file systems that ignore letter case, where "SPIEL.WBR" finds
// "Spiel.wbr"). Linux has no short names, so nothing else is expanded.
#include "platform/errors.h"

#include <QString>

namespace vk {

// A path named on the command line that does not exist.
class PathError : public Error {
public:
    using Error::Error;
};

// The full long form of a command-line parameter; "" for an empty parameter. Throws PathError
// "Der Pfad %s existiert nicht!" (%s the full path) when nothing is found there.
QString VollerLangerPfad(const QString& parameter);

// The spelling the file system gives each component of an absolute, clean path. Throws PathError
// as above when the path does not exist.
QString LangerPfadname(const QString& absolutePath);

// The spelling under which `folder` lists the entry that `name` reaches: `name` itself when the
// folder holds exactly that name, else the one entry that equals it ignoring letter case; `name`
// unchanged when there is no such single entry or the folder cannot be listed.
QString ListedName(const QString& folder, const QString& name);

} // namespace vk
