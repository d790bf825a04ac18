#pragma once
// The game's own help pages, shipped beside the program in the folder "hilfe" (one page per topic,
// "<topic>.html", and the start page "index.html"), and the home page behind the menu item
// "&Vako-Homepage besuchen". Both open in the user's web browser through the system opener.
#include <QString>
#include <string_view>

namespace vk {

// Help topics: each names its page "<topic>.html" in the help folder.
inline constexpr std::string_view HelpTopicStart = "index";       // start page of the help
inline constexpr std::string_view HelpTopicMain = "hauptue";      // main window, about box
inline constexpr std::string_view HelpTopicNewGame = "bedien";    // new-game dialog
inline constexpr std::string_view HelpTopicOptions = "optio";     // options dialog
inline constexpr std::string_view HelpTopicEditor = "editor";     // editor, duplicate search
inline constexpr std::string_view HelpTopicPassword = "pwddialog"; // editor password prompt

// The help folder: the program folder + "/hilfe".
QString HelpFolder();
// File address of a topic's page in the help folder.
QString HelpPageAddress(std::string_view topic);

// The address a home-page setting (Windows-1252 text) opens: an http or https address as it is,
// a page of the help folder ("hilfe/<page>.html", optionally with "#anchor", or the file address of
// such a page) as its file address; "" for anything else, which is never opened.
QString HomePageAddress(std::string_view setting);
// Opens the home page. A refused address opens nothing and is named in a box titled "Fehler!";
// a failing browser gives the box "Konnte keinen Internet-Browser finden!".
void OpenHomePage(std::string_view setting);

// Opens a help topic's page in the web browser; says so in a box when the page is missing, leads
// out of the help folder or the browser fails.
void OpenHelpPage(std::string_view topic);

// Opens an address of the web or of the help folder; false when it is refused or the opener fails.
bool OpenInBrowser(const QString& address);

} // namespace vk
