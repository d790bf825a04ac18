#pragma once
// Links as the desktop knows them: freedesktop desktop entries. A link to a program starts it;
// a link to any other file or to a web address opens it.
#include <QString>

namespace vk::setup {

struct DesktopEntry {
    QString name;    // shown in menus and on the desktop
    QString target;  // a local path or an http, https or mailto address
    QString comment;
    bool launches = false; // the target is a program to start
};

// The entry's text, every value escaped as the desktop entry format requires (nothing of a
// name or target can end a line, start a key or, in the command, reach a shell).
QString desktopEntryText(const DesktopEntry& entry);

// Escaping of a string value: backslash, line feed, carriage return and tab.
QString escapeDesktopString(const QString& value);
// One argument of the Exec key: quoted where the format's reserved characters demand it, and
// "%" doubled.
QString quoteExecArgument(const QString& argument);

// False for text with a character that no desktop entry value can hold (a control character
// other than tab, line feed and carriage return).
bool representableInDesktopEntry(const QString& value);

} // namespace vk::setup
