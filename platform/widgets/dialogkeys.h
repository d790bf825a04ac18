#pragma once
// The keyboard conventions of a form, as the old window library had them:
//  - dialog keys: Enter and Escape that the focused control leaves alone go to the controls of
//    its form, one after another, until one takes them (the Default button takes Enter, the
//    Cancel button Escape);
//  - dialog characters: Alt+character always, and a plain character that the focused control
//    leaves alone (an edit takes it, a button does not), go the same way; a control whose
//    caption's accelerator ("&x") matches takes it;
//  - focus broadcast: whenever the focused control of a form changes, every control of the
//    form hears which control now has the focus;
//  - cancel mode: a control that the pointer enters may ask the form's focused control to end
//    any mode it is in.
// Every top-level window counts as a form. The routing runs as one application-wide event
// filter, set up by the first DialogKeyTarget that is made.
#include <QChar>
#include <QEvent>
#include <QString>
#include <Qt>

class QWidget;

namespace vk {

// Implemented by controls that take part. Every answer defaults to "not mine".
class DialogKeyTarget {
public:
    DialogKeyTarget();
    virtual ~DialogKeyTarget() = default;
    DialogKeyTarget(const DialogKeyTarget&) = delete;
    DialogKeyTarget& operator=(const DialogKeyTarget&) = delete;

    // key is Qt::Key_Return (also for the keypad's Enter) or Qt::Key_Escape; shift holds the
    // modifiers, the keypad flag taken out. True takes the key: no other control sees it.
    virtual bool dialogKey(int key, Qt::KeyboardModifiers shift);
    // True takes the character.
    virtual bool dialogChar(QChar ch, Qt::KeyboardModifiers shift);
    // focused: the form's focused control now (may be nullptr).
    virtual void focusChanged(QWidget* focused);
};

// The accelerator of a caption: the character after the last single "&" ("&&" stands for a
// literal "&"); a null QChar when there is none.
QChar acceleratorOf(const QString& caption);
// Whether ch is the accelerator of caption, compared without regard to case.
bool isAccel(QChar ch, const QString& caption);

// Whether the control can take the focus: it and its parents up to its form are shown (not
// hidden explicitly) and enabled.
bool canFocus(const QWidget* control);

// The control's form, or nullptr when it does not lie on one (it is a window of its own).
QWidget* formOf(const QWidget* control);

// Lets every control of control's form hear that the form's focused control is what it is now
// (nothing when control lies on no form).
void broadcastFocusChanged(const QWidget* control);

// Routes a dialog key or character through form as the event filter does; true when a control
// took it. For forms that handle keys themselves and for tests.
bool routeDialogKey(QWidget* form, int key, Qt::KeyboardModifiers shift);
bool routeDialogChar(QWidget* form, QChar ch, Qt::KeyboardModifiers shift);

// Asks the focused control of sender's form, while that form is the active window, to end any
// mode it is in (it receives a CancelModeEvent naming sender, also when it is sender itself;
// DrawnControl turns that into cancelMode()).
void sendCancelMode(QWidget* sender);

QEvent::Type cancelModeEventType();

class CancelModeEvent : public QEvent {
public:
    explicit CancelModeEvent(QWidget* sender) : QEvent(cancelModeEventType()), sender_(sender) {}
    QWidget* sender() const { return sender_; }

private:
    QWidget* sender_;
};

} // namespace vk
