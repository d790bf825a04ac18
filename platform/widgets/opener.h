#pragma once
// Opens web pages and mail addresses with the system's opener. Only http, https and mailto
// are opened, and file addresses of pages in the one page folder set below (the program's own
// help pages); never through a shell.
#include <QString>
#include <vector>

namespace vk {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QString& url) = 0;
};

bool isOpenableUrl(const QString& url);
// The one folder whose pages (".html" files directly inside it, no links leading out of it) may be
// opened as file addresses. Empty, as at the start, allows no file address at all.
void setPageFolder(const QString& folder);
// False for other schemes or when the system's opener fails.
bool openUrl(const QString& url);
// Tests: replaces the system's opener (nullptr restores it). The caller keeps ownership.
void setUrlOpener(UrlOpener* opener);

// Tests: records every address instead of opening it and answers as set. Installs itself for its
// lifetime.
class UrlOpenerRecorder : public UrlOpener {
public:
    UrlOpenerRecorder();
    ~UrlOpenerRecorder() override;
    UrlOpenerRecorder(const UrlOpenerRecorder&) = delete;
    UrlOpenerRecorder& operator=(const UrlOpenerRecorder&) = delete;

    bool open(const QString& url) override;
    // Whether open() reports success (as a missing browser would not).
    void setWorks(bool works) { works_ = works; }
    const std::vector<QString>& opened() const { return opened_; }

private:
    std::vector<QString> opened_;
    bool works_ = true;
    UrlOpener* previous_;
};

} // namespace vk
