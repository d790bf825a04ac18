/*
 * Routes dialog keys and characters for each top-level window through one application-wide event
 * filter, made lazily by the first DialogKeyTarget constructor. A key press is offered to the form
 * in one of two places. Alt+character is offered where the key first arrives, before the focused
 * control sees it. Return, Enter, Escape and plain printable characters are offered only once the
 * key has propagated up to the window. Targets are found by scanning the window's descendant
 * widgets, and each is asked in turn until one answers true. Focus broadcasts reuse the same scan.
 */
#include "platform/widgets/dialogkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace vk {

namespace {

// Returns a snapshot of guarded pointers, so that a control deleted by an earlier target's answer
// is skipped rather than dereferenced.
std::vector<QPointer<QWidget>> controlsOf(QWidget* form)
{
    std::vector<QPointer<QWidget>> controls;
    const auto children = form->findChildren<QWidget*>();
    controls.reserve(static_cast<std::size_t>(children.size()));
    for (QWidget* child : children)
        controls.emplace_back(child);
    return controls;
}

template <typename Ask>
bool askEachTarget(QWidget* form, Ask ask)
{
    for (const QPointer<QWidget>& control : controlsOf(form)) {
        if (!control)
            continue;
        // A dynamic_cast is needed because DialogKeyTarget is not a QObject. Targets are asked in
        // findChildren order.
        if (auto* target = dynamic_cast<DialogKeyTarget*>(control.data()); target && ask(*target))
            return true;
    }
    return false;
}

void tellFocus(QWidget* form, QWidget* focused)
{
    askEachTarget(form, [focused](DialogKeyTarget& target) {
        target.focusChanged(focused);
        // Returning false lets every target hear the change.
        return false;
    });
}

QChar characterOf(const QKeyEvent& event)
{
    const QString text = event.text();
    if (!text.isEmpty())
        return text.front();
    // With Alt held some systems deliver no text; letters and digits come from the key code.
    const int key = event.key();
    // Qt's key codes for letters and digits equal their ASCII codes, so Alt+a with no text yields
    // 'A'. isAccel compares without case, so it still matches "&a".
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QChar(key);
    return {};
}

// The one application-wide filter that routes what the focused controls leave alone.
class DialogKeyRouter : public QObject {
public:
    // Parenting to qApp destroys the router together with the application.
    DialogKeyRouter() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
            // A focus change onto a window itself is not broadcast, because a window is no form's
            // control.
            if (now && now->window() != now)
                tellFocus(now->window(), now);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* form = widget->window();
        const Qt::KeyboardModifiers shift = key->modifiers() & ~Qt::KeypadModifier;
        // Ctrl+Alt does not count as an Alt character.
        const bool altChar = (shift & Qt::AltModifier) && !(shift & Qt::ControlModifier);
        const bool atForm = widget == form;

        // Alt+character goes to the form before the focused control can type it.
        const bool firstReceiver = widget == (form->focusWidget() ? form->focusWidget() : form);
        // The application filter sees the press again at each parent it propagates through.
        // Routing only at the first receiver (the focus widget, or the form when nothing has
        // focus) offers the Alt character just once.
        if (altChar && firstReceiver) {
            if (const QChar ch = characterOf(*key); !ch.isNull() && routeDialogChar(form, ch, shift))
                return true;
        }
        // Intermediate parents let the key go on propagating.
        if (!atForm)
            return false;
        // The key reached the form: the focused control did not take it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
            return routeDialogKey(form, key->key(), shift);
        // For example, a plain 'x' that an edit would have accepted never gets here. One that a
        // button ignored does.
        if (!(shift & (Qt::AltModifier | Qt::ControlModifier)) && key->text().size() == 1 &&
            key->text().front().isPrint())
            return routeDialogChar(form, key->text().front(), shift);
        return false;
    }
};

void ensureRouter()
{
    // A QPointer lets a router destroyed with an earlier application be made again. With no
    // application yet, nothing is made, and a later target tries again.
    static QPointer<DialogKeyRouter> router;
    if (!router && qApp)
        router = new DialogKeyRouter;
}

} // namespace

DialogKeyTarget::DialogKeyTarget()
{
    ensureRouter();
}

bool DialogKeyTarget::dialogKey(int, Qt::KeyboardModifiers)
{
    return false;
}

bool DialogKeyTarget::dialogChar(QChar, Qt::KeyboardModifiers)
{
    return false;
}

void DialogKeyTarget::focusChanged(QWidget*) {}

QChar acceleratorOf(const QString& caption)
{
    QChar accel;
    // The loop stops before the last character, so a trailing '&' is ignored. For example, "&A&&B"
    // sets 'A' at index 1, then skips the "&&" pair, and returns 'A'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        ++i;
        if (caption[i] != u'&')
            accel = caption[i];
    }
    return accel;
}

bool isAccel(QChar ch, const QString& caption)
{
    const QChar accel = acceleratorOf(caption);
    // Both characters are wrapped in strings, so that the case-insensitive comparison of QString
    // can be used.
    return !accel.isNull() && !ch.isNull() &&
           QString(accel).compare(QString(ch), Qt::CaseInsensitive) == 0;
}

bool canFocus(const QWidget* control)
{
    const QWidget* form = formOf(control);
    if (!form || !control->isEnabled())
        return false;
    // isHidden only reflects explicit hiding, so a control on a form not yet shown still counts.
    // isEnabled already reflects disabled ancestors.
    for (const QWidget* w = control; w && w != form; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

QWidget* formOf(const QWidget* control)
{
    if (!control)
        return nullptr;
    QWidget* window = control->window();
    // A top-level widget lies on no form.
    return window == control ? nullptr : window;
}

void broadcastFocusChanged(const QWidget* control)
{
    if (QWidget* form = formOf(control))
        tellFocus(form, form->focusWidget());
}

bool routeDialogKey(QWidget* form, int key, Qt::KeyboardModifiers shift)
{
    // The keypad's Enter is normalised, so targets only ever compare with Key_Return.
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    shift &= ~Qt::KeypadModifier;
    return askEachTarget(form, [key, shift](DialogKeyTarget& target) { return target.dialogKey(key, shift); });
}

bool routeDialogChar(QWidget* form, QChar ch, Qt::KeyboardModifiers shift)
{
    shift &= ~Qt::KeypadModifier;
    return askEachTarget(form, [ch, shift](DialogKeyTarget& target) { return target.dialogChar(ch, shift); });
}

void sendCancelMode(QWidget* sender)
{
    QWidget* form = formOf(sender);
    // Only the active form's focused control is asked.
    if (!form || !form->isActiveWindow())
        return;
    if (QWidget* focused = form->focusWidget()) {
        CancelModeEvent event(sender);
        // sendEvent delivers at once, before sendCancelMode returns, even when the focused control
        // is sender itself.
        QCoreApplication::sendEvent(focused, &event);
    }
}

QEvent::Type cancelModeEventType()
{
    // The type is registered on the first call only, and later calls return the same value.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace vk
