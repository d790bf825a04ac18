#pragma once
// Opens web pages and mail addresses with the system's opener. Only http, https and mailto
// are opened; never through a shell.
#include <QString>

namespace vk {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QString& url) = 0;
};

bool isOpenableUrl(const QString& url);
// False for other schemes or when the system's opener fails.
bool openUrl(const QString& url);
// Tests: replaces the system's opener (nullptr restores it). The caller keeps ownership.
void setUrlOpener(UrlOpener* opener);

} // namespace vk
