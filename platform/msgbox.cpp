/*
 * Routes every message box to one service: an installed one, else the VK_MSGBOX_LOG file, else the
 * dialog service, else a line on standard error. The non-dialog services answer at once with the
 * request's default. A recorder installs itself as the current service and restores the one before
 * it when it ends, so recorders nest when they end in reverse order.
 */
#include "platform/msgbox.h"

#include <QFile>

#include <cstdio>

namespace vk {

namespace {

// Set by setMessageBoxService and by recorders; neither pointer is owned here.
MessageBoxService* currentService = nullptr;
MessageBoxService* dialogService = nullptr;

// Appends each box to the file named by VK_MSGBOX_LOG and answers at once.
class LogFileService : public MessageBoxService {
public:
    explicit LogFileService(QString path) : path_(std::move(path)) {}
    MsgAnswer show(const MessageBoxRequest& request) override
    {
        // Opened and closed for each box, so the line is written before the box answers; a failed
        // open still gives the default answer.
        QFile file(path_);
        if (file.open(QIODevice::Append | QIODevice::WriteOnly))
            file.write((messageBoxLogLine(request) + QLatin1Char('\n')).toUtf8());
        return defaultAnswer(request);
    }

private:
    QString path_;
};

// Writes each box to the standard error and answers at once.
class StandardErrorService : public MessageBoxService {
public:
    MsgAnswer show(const MessageBoxRequest& request) override
    {
        std::fprintf(stderr, "%s\n", messageBoxLogLine(request).toUtf8().constData());
        return defaultAnswer(request);
    }
};

MessageBoxService& defaultService()
{
    // Read once: the first call fixes the log file for the rest of the process.
    static const QString logPath = qEnvironmentVariable("VK_MSGBOX_LOG");
    if (!logPath.isEmpty()) {
        static LogFileService logService(logPath);
        return logService;
    }
    if (dialogService)
        return *dialogService;
    // A program without dialogs still says what it would have asked.
    static StandardErrorService standardErrorService;
    return standardErrorService;
}

} // namespace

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
    // Reached only for a value outside the enum.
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
        // CRLF is replaced first so it turns into one \n rather than two.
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

void setMessageBoxDialogService(MessageBoxService* service)
{
    dialogService = service;
}

// Remembers the current service, possibly nullptr, for the destructor to put back.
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
    // Each box is recorded; scripted answers are used in the order answerNext queued them, even
    // one that is not among the box's buttons.
    if (scripted_.empty())
        return defaultAnswer(request);
    const MsgAnswer answer = scripted_.front();
    scripted_.pop_front();
    return answer;
}

} // namespace vk
