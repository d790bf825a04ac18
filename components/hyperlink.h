#pragma once
// A label that looks and acts like a web link: blue, bold and underlined, italic while the
// pointer is over it, with a pointing hand. A click opens its URL with the system's opener
// (web pages and mail addresses only); without a URL it acts as a clickable label.
#include "platform/widgets/drawncontrol.h"

#include <QLabel>

namespace vk {

class THyperLink : public QLabel {
public:
    explicit THyperLink(QWidget* parent = nullptr);

    const QString& url() const { return url_; }
    void setUrl(const QString& url) { url_ = url; }

    // What a click does: open the URL, else OnClick, else tell that there is none.
    void click();

    NotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setItalic(bool italic);

    QString url_;
    bool clickArmed_ = false;
};

} // namespace vk
