#include "hyperlink.h"

#include "platform/widgets/fonts.h"
#include "platform/msgbox.h"
#include "platform/widgets/opener.h"

#include <QMouseEvent>
#include <QRegularExpression>

namespace vk {

namespace {

// An address without a scheme ("www.beispiel.de") is a web page, as the system's opener takes
// it; any other scheme stays as written (and the opener refuses what is no web or mail address).
QString withScheme(const QString& url)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+-]*:"));
    return scheme.match(url).hasMatch() ? url : QStringLiteral("http://") + url;
}

} // namespace

THyperLink::THyperLink(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The default font of a label, in link style.
    setFont(makeFont("MS Sans Serif", pointsToPixels(8), /*bold=*/true, /*italic=*/false, /*underline=*/true));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(palette);
    setAutoFillBackground(false); // transparent: the parent shows through
    setCursor(Qt::PointingHandCursor);
    // The link's mouse input is its own: a plain label would pass presses, releases and
    // moves on to the panel below, which would then click as well.
    setAttribute(Qt::WA_NoMousePropagation);
}

void THyperLink::click()
{
    if (!url_.isEmpty()) {
        // The opener takes web pages and mail addresses only and never goes through a shell.
        if (!openUrl(withScheme(url_)))
            messageBox("Fehler!", "Konnte keinen Internet-Browser finden!", MsgIcon::Error);
        return;
    }
    if (OnClick)
        OnClick(this);
    else
        messageBox("Fehler", "Keine URL angegeben!", MsgIcon::Error);
}

// A click is a left press and release, both inside the label.
void THyperLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clickArmed_ = rect().contains(event->position().toPoint());
    QLabel::mousePressEvent(event);
}

void THyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const bool clicked = clickArmed_ && rect().contains(event->position().toPoint());
    clickArmed_ = false;
    if (clicked)
        click();
}

// The second press of a double click arms no second click, as with every other control.
void THyperLink::mouseDoubleClickEvent(QMouseEvent* event)
{
    clickArmed_ = false;
    event->accept();
}

void THyperLink::enterEvent(QEnterEvent*)
{
    setItalic(true);
}

void THyperLink::leaveEvent(QEvent*)
{
    setItalic(false);
}

void THyperLink::setItalic(bool italic)
{
    QFont f = font();
    f.setItalic(italic);
    setFont(f);
}

} // namespace vk
