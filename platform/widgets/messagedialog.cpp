#include "platform/widgets/messagedialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace vk {

namespace {

class DialogService : public MessageBoxService {
public:
    MsgAnswer show(const MessageBoxRequest& request) override
    {
        const std::unique_ptr<QMessageBox> box = makeMessageBoxDialog(request, QApplication::activeWindow());
        switch (box->exec()) {
        case QMessageBox::Ok: return MsgAnswer::Ok;
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Retry: return MsgAnswer::Retry;
        case QMessageBox::Abort: return MsgAnswer::Abort;
        case QMessageBox::Ignore: return MsgAnswer::Ignore;
        default: return request.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
        }
    }

    static QMessageBox::StandardButton standardButtonOf(MsgAnswer answer)
    {
        switch (answer) {
        case MsgAnswer::Ok: return QMessageBox::Ok;
        case MsgAnswer::Cancel: return QMessageBox::Cancel;
        case MsgAnswer::Yes: return QMessageBox::Yes;
        case MsgAnswer::No: return QMessageBox::No;
        case MsgAnswer::Retry: return QMessageBox::Retry;
        case MsgAnswer::Abort: return QMessageBox::Abort;
        case MsgAnswer::Ignore: return QMessageBox::Ignore;
        }
        return QMessageBox::NoButton;
    }
    static QMessageBox::Icon iconOf(MsgIcon icon)
    {
        switch (icon) {
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::Error: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::None: break;
        }
        return QMessageBox::NoIcon;
    }
    static QMessageBox::StandardButtons buttonsOf(MsgButtons buttons)
    {
        switch (buttons) {
        case MsgButtons::Ok: return QMessageBox::Ok;
        case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        }
        return QMessageBox::Ok;
    }
};

// The label of a box lays its lines out from the font's ascent and clips its text to them, which
// cuts the dots and rings of capital umlauts on the first line off. The label gets room above the
// text and draws it without that clip; its text is plain, so nothing is lost by drawing it here.
class AccentRoom : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* label = static_cast<QLabel*>(watched);
        QPainter painter(label);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(label->foregroundRole()));
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextDontClip;
        painter.drawText(label->contentsRect(), flags, label->text());
        return true;
    }
};

void makeRoomForAccents(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const QFontMetrics metrics(label->font());
    const int above = std::max(0, -metrics.boundingRect(QStringLiteral("ÄÖÜÅÂÉÈ")).top() - metrics.ascent()) + 1;
    const QMargins margins = label->contentsMargins();
    label->setContentsMargins(margins.left(), std::max(margins.top(), above), margins.right(), margins.bottom());
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->installEventFilter(new AccentRoom(&box));
}

QString boxLines(QString text)
{
    // The texts come from a world where a CR alone, a CR LF and an LF each end a line; Qt's
    // label breaks only at an LF and would run the lines of a bare CR together.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBoxDialog(const MessageBoxRequest& request, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(DialogService::iconOf(request.icon), request.caption,
                                             boxLines(request.text),
                                             DialogService::buttonsOf(request.buttons), parent);
    box->setTextFormat(Qt::PlainText);
    if (request.defaultButton)
        box->setDefaultButton(DialogService::standardButtonOf(*request.defaultButton));
    makeRoomForAccents(*box);
    return box;
}

void installMessageBoxDialogs()
{
    static DialogService service;
    setMessageBoxDialogService(&service);
}

} // namespace vk
