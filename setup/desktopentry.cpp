/*
 * Turns a DesktopEntry into the text of a freedesktop desktop entry. desktopEntryText passes every
 * value through escapeDesktopString; the Exec argument is first quoted by quoteExecArgument, and a
 * link's target becomes an encoded URL.
 */
#include "setup/desktopentry.h"

#include <QUrl>

namespace vk::setup {

namespace {

bool isWebAddress(const QString& target)
{
    // The match ignores case; any other target is treated as a local path.
    return target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
           || target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

} // namespace

QString escapeDesktopString(const QString& value)
{
    QString out;
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

QString quoteExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted so that it still counts as an argument; "a b" becomes "\"a b\"".
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString out;
    for (QChar c : argument) {
        // Only quoted arguments get backslashes, and only before these four characters.
        if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            out += u'\\';
        out += c;
        // Percent is doubled whether or not the argument is quoted, so "50%" becomes "50%%".
        if (c == u'%')
            out += u'%';
    }
    return needsQuotes ? u'"' + out + u'"' : out;
}

bool representableInDesktopEntry(const QString& value)
{
    for (QChar c : value) {
        const char16_t u = c.unicode();
        // C0 controls, DEL and C1 controls.
        const bool control = u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
        if (control && u != u'\t' && u != u'\n' && u != u'\r')
            return false;
    }
    return true;
}

QString desktopEntryText(const DesktopEntry& entry)
{
    QString text = QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=") + (entry.launches ? QStringLiteral("Application") : QStringLiteral("Link"))
            + u'\n';
    text += QStringLiteral("Name=") + escapeDesktopString(entry.name) + u'\n';
    if (!entry.comment.isEmpty())
        text += QStringLiteral("Comment=") + escapeDesktopString(entry.comment) + u'\n';
    if (entry.launches) {
        // The general string escaping applies on top of the command's own quoting.
        text += QStringLiteral("Exec=") + escapeDesktopString(quoteExecArgument(entry.target)) + u'\n';
    } else {
        const QString url = isWebAddress(entry.target)
                                ? QString::fromUtf8(QUrl(entry.target).toEncoded())
                                : QString::fromUtf8(QUrl::fromLocalFile(entry.target).toEncoded());
        text += QStringLiteral("URL=") + escapeDesktopString(url) + u'\n';
    }
    return text;
}

} // namespace vk::setup
