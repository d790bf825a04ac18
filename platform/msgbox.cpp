#include "msgbox.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace vk {

namespace {

MessageBoxService* currentService = nullptr;

// Appends each box to the file named by VK_MSGBOX_LOG and answers at once.
class LogFileService : public MessageBoxService {
public:
    explicit LogFileService(QString path) : path_(std::move(path)) {}
    MsgAnswer show(const MessageBoxRequest& request) override
    {
        QFile file(path_);
        if (file.open(QIODevice::Append | QIODevice::WriteOnly))
            file.write((messageBoxLogLine(request) + QLatin1Char('\n')).toUtf8());
        return defaultAnswer(request);
    }

private:
    QString path_;
};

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

MessageBoxService& defaultService()
{
    static const QString logPath = qEnvironmentVariable("VK_MSGBOX_LOG");
    if (!logPath.isEmpty()) {
        static LogFileService logService(logPath);
        return logService;
    }
    static DialogService dialogService;
    return dialogService;
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBoxDialog(const MessageBoxRequest& request, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(DialogService::iconOf(request.icon), request.caption, request.text,
                                             DialogService::buttonsOf(request.buttons), parent);
    box->setTextFormat(Qt::PlainText);
    if (request.defaultButton)
        box->setDefaultButton(DialogService::standardButtonOf(*request.defaultButton));
    makeRoomForAccents(*box);
    return box;
}

MsgAnswer defaultAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    }
    return MsgAnswer::Ok;
}

MsgAnswer defaultAnswer(const MessageBoxRequest& request)
{
    return request.defaultButton.value_or(defaultAnswer(request.buttons));
}

const char* iconName(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return "none";
    case MsgIcon::Information: return "information";
    case MsgIcon::Warning: return "warning";
    case MsgIcon::Error: return "error";
    case MsgIcon::Question: return "question";
    }
    return "none";
}

QString messageBoxLogLine(const MessageBoxRequest& request)
{
    auto flat = [](QString s) {
        s.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
        s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        s.replace(QLatin1Char('\r'), QLatin1String("\\n"));
        return s;
    };
    return flat(request.caption) + QLatin1Char('|') + flat(request.text) + QLatin1Char('|') +
           QLatin1String(iconName(request.icon));
}

MsgAnswer messageBox(const MessageBoxRequest& request)
{
    return (currentService ? *currentService : defaultService()).show(request);
}

MsgAnswer messageBox(const QString& caption, const QString& text, MsgIcon icon, MsgButtons buttons)
{
    return messageBox(MessageBoxRequest{caption, text, icon, buttons});
}

void setMessageBoxService(MessageBoxService* service)
{
    currentService = service;
}

MessageBoxRecorder::MessageBoxRecorder() : previous_(currentService)
{
    currentService = this;
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    currentService = previous_;
}

MsgAnswer MessageBoxRecorder::show(const MessageBoxRequest& request)
{
    boxes_.push_back(request);
    if (scripted_.empty())
        return defaultAnswer(request);
    const MsgAnswer answer = scripted_.front();
    scripted_.pop_front();
    return answer;
}

} // namespace vk
