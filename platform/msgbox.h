#pragma once
// The message-box service. Every box of both programs goes through messageBox(), so that
// tests can record and answer boxes and a whole program run can be checked from outside
// (VK_MSGBOX_LOG=<file>: each box appends "caption|text|icon" and takes its default answer).
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace vk {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageBoxRequest {
    MessageBoxRequest(QString caption_ = {}, QString text_ = {}, MsgIcon icon_ = MsgIcon::None,
                      MsgButtons buttons_ = MsgButtons::Ok, std::optional<MsgAnswer> defaultButton_ = {})
        : caption(std::move(caption_)), text(std::move(text_)), icon(icon_), buttons(buttons_),
          defaultButton(defaultButton_)
    {
    }

    QString caption;
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // The button that Enter presses and that answers when nobody chooses; none: the first one.
    std::optional<MsgAnswer> defaultButton;
};

// The answer a box gives when nobody chooses: its first button.
MsgAnswer defaultAnswer(MsgButtons buttons);
// The request's own default button, else the first one.
MsgAnswer defaultAnswer(const MessageBoxRequest& request);
const char* iconName(MsgIcon icon);
// One log line "caption|text|icon", line breaks shown as \n.
QString messageBoxLogLine(const MessageBoxRequest& request);

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MsgAnswer show(const MessageBoxRequest& request) = 0;
};

MsgAnswer messageBox(const QString& caption, const QString& text, MsgIcon icon = MsgIcon::None,
                     MsgButtons buttons = MsgButtons::Ok);
MsgAnswer messageBox(const MessageBoxRequest& request);

// Replaces the service (nullptr restores the default: the log file when VK_MSGBOX_LOG is set,
// otherwise the dialog service, otherwise a line on the standard error). The caller keeps
// ownership.
void setMessageBoxService(MessageBoxService* service);
// The service that shows boxes as dialogs (platform/widgets/messagedialog.h installs it).
void setMessageBoxDialogService(MessageBoxService* service);

// Records every box and answers from a script; unscripted boxes take their default answer.
// Installs itself for its lifetime.
class MessageBoxRecorder : public MessageBoxService {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder() override;
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    MsgAnswer show(const MessageBoxRequest& request) override;
    void answerNext(MsgAnswer answer) { scripted_.push_back(answer); }

    const std::vector<MessageBoxRequest>& boxes() const { return boxes_; }
    std::size_t count() const { return boxes_.size(); }
    void clear() { boxes_.clear(); }

private:
    std::vector<MessageBoxRequest> boxes_;
    std::deque<MsgAnswer> scripted_;
    MessageBoxService* previous_;
};

} // namespace vk
