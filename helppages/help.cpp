/*
 * Builds file addresses for the help pages in the program's hilfe folder and opens them, or a
 * configured home page, in the web browser. Every opening path sets the page folder to the help
 * folder before checking or opening an address. HomePageAddress accepts a help-page name matching
 * a strict pattern, or an http, https or file address that isOpenableUrl allows, and returns an
 * empty string for anything else. OpenHomePage treats that empty string as a refusal and names the
 * setting in an error box.
 */
#include "helppages/help.h"

#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/widgets/opener.h"
#include "platform/text.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace vk {

namespace {

QString latin(std::string_view text)
{
    // Topic names are taken as Latin-1; the topics declared for this are plain ASCII.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString fileAddress(const QString& path, const QString& fragment = {})
{
    QUrl url = QUrl::fromLocalFile(path);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    // FullyEncoded percent-encodes the path, so a folder "Mein Spiel" appears as "Mein%20Spiel" in
    // the address.
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

QString HelpFolder()
{
    return programFolder() + QStringLiteral("/hilfe");
}

QString HelpPageAddress(std::string_view topic)
{
    return fileAddress(HelpFolder() + QLatin1Char('/') + latin(topic) + QStringLiteral(".html"));
}

bool OpenInBrowser(const QString& address)
{
    // The help folder is the one folder whose pages may be opened as files.
    setPageFolder(HelpFolder());
    return openUrl(address);
}

void OpenHelpPage(std::string_view topic)
{
    const QString page = HelpFolder() + QLatin1Char('/') + latin(topic) + QStringLiteral(".html");
    // A missing page is reported with its full path before any browser is involved.
    if (!QFileInfo(page).isFile()) {
        messageBox(QStringLiteral("Fehler!"), QStringLiteral("Die Hilfeseite wurde nicht gefunden:\r\n") + page, MsgIcon::Error);
        return;
    }
    // The page folder is set first, so the check below runs with the help folder in place.
    setPageFolder(HelpFolder());
    if (!isOpenableUrl(HelpPageAddress(topic))) {
        // A link from the help folder to a file elsewhere: the browser is not to blame.
        messageBox(QStringLiteral("Fehler!"),
                   QStringLiteral("Die Hilfeseite verweist aus dem Hilfe-Ordner hinaus und wird nicht geöffnet:\r\n") + page,
                   MsgIcon::Error);
        return;
    }
    if (!OpenInBrowser(HelpPageAddress(topic)))
        messageBox(QStringLiteral("Fehler!"), QStringLiteral("Konnte keinen Internet-Browser finden!"), MsgIcon::Error);
}

QString HomePageAddress(std::string_view setting)
{
    const QString text = fromAnsi(setting);
    // A page of our help folder, named relative to the program folder.
    static const QRegularExpression helpPage(
        QStringLiteral("^hilfe/([A-Za-z0-9_-]+\\.html)(?:#([A-Za-z0-9_-]+))?$"));
    setPageFolder(HelpFolder());
    // Example: "hilfe/optio.html#farben" gives optio.html's file address with fragment "farben".
    // "hilfe/../x.html" fails, since the name allows no dots other than ".html".
    if (const auto match = helpPage.match(text); match.hasMatch()) {
        // Only a page that is there, inside the folder (no link out of it).
        const QString address = fileAddress(HelpFolder() + QLatin1Char('/') + match.captured(1), match.captured(2));
        return isOpenableUrl(address) ? address : QString();
    }

    // Anything else is parsed strictly. Only http, https and file schemes, compared
    // case-insensitively, go on, and then only if isOpenableUrl allows the text.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file"))
        return {};
    return isOpenableUrl(text) ? text : QString();
}

void OpenHomePage(std::string_view setting)
{
    const QString address = HomePageAddress(setting);
    // A refused setting is shown as it was given, converted from its Windows-1252 text.
    if (address.isEmpty()) {
        messageBox(QStringLiteral("Fehler!"),
                   QStringLiteral("Die Adresse der Homepage wird nicht geöffnet:\r\n%1\r\n\r\n"
                                  "Geöffnet werden nur Adressen mit http:// oder https:// und vorhandene "
                                  "Seiten des Hilfe-Ordners.")
                       .arg(fromAnsi(setting)),
                   MsgIcon::Error);
        return;
    }
    if (!OpenInBrowser(address))
        messageBox(QStringLiteral("Fehler!"), QStringLiteral("Konnte keinen Internet-Browser finden!"), MsgIcon::Error);
}

} // namespace vk
