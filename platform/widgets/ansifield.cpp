#include "ansifield.h"

#include "platform/text.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>

namespace vk {

namespace {

// The characters outside Windows-1252 that an edit by this event would bring into the field,
// which then refuses the event whole before the field makes the edit (empty: the event may go
// on). A paste key brings in what the clipboard holds.
QString refusedByEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste))
            return outsideAnsi(QApplication::clipboard()->text());
        return outsideAnsi(key->text());
    }
    case QEvent::InputMethod:
        return outsideAnsi(static_cast<QInputMethodEvent*>(event)->commitString());
    case QEvent::Drop: {
        const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
        return data && data->hasText() ? outsideAnsi(data->text()) : QString();
    }
    default:
        return {};
    }
}

// Takes the refused event out of the field's way: an input method's text is left uncommitted
// (its composing goes on), anything else is swallowed.
bool swallow(QEvent* event)
{
    if (event->type() == QEvent::InputMethod) {
        static_cast<QInputMethodEvent*>(event)->setCommitString(QString());
        return false;
    }
    event->ignore();
    return true;
}

// The line edit's own context menu, whose "Einfügen" refuses what the field cannot hold before
// it touches the text (the field's paste would replace the selection first).
void showCheckedContextMenu(QLineEdit& field, const QPoint& where, const std::function<void(const QString&)>& refuse)
{
    QMenu* menu = field.createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        QObject::connect(paste, &QAction::triggered, &field, [&field, refuse] {
            if (const QString outside = outsideAnsi(QApplication::clipboard()->text()); !outside.isEmpty())
                refuse(outside);
            else
                field.paste();
        });
    }
    menu->popup(where);
}

// The hint below a field that refused characters. Unlike a tool tip it takes no input, so a click
// where it lies reaches the field or button beneath; it stays while the field keeps the focus.
class RefusalTip : public QLabel {
public:
    explicit RefusalTip(QWidget* field)
        : QLabel(field, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                            | Qt::BypassGraphicsProxyWidget)
        , field_(field)
    {
        setObjectName(QString::fromLatin1(RefusalTipName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setTextFormat(Qt::PlainText);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setIndent(1);
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (!isHidden() && !holdsFocus(now))
                hide();
        });
        field->installEventFilter(this);
        field->window()->installEventFilter(this);
    }

    void showBelowField(const QString& hint)
    {
        setText(hint);
        adjustSize();
        QPoint at = field_->mapToGlobal(QPoint(0, field_->height()));
        if (const QScreen* screen = field_->screen()) {
            // Kept on the screen: above the field when there is no room below it.
            const QRect room = screen->availableGeometry();
            if (at.y() + height() > room.bottom() + 1)
                at.setY(field_->mapToGlobal(QPoint(0, 0)).y() - height());
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
        }
        move(at);
        show();
        raise();
        // Asked of the window each time it stands on the screen: X11 lets a window take clicks
        // again when it is shown, whatever flag it was made or last shown with.
        if (QWindow* window = windowHandle()) {
            window->setFlag(Qt::WindowTransparentForInput, false);
            window->setFlag(Qt::WindowTransparentForInput, true);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            // Where the field was is no longer where the hint would point.
            if (watched == field_->window() || (watched == field_ && event->type() == QEvent::Hide))
                hide();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent* event) override
    {
        QStylePainter painter(this);
        QStyleOptionFrame option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    // The field itself, a box it is the text of (combo or spin box), or a part of it.
    bool holdsFocus(const QWidget* focus) const
    {
        return focus && (focus == field_ || focus->isAncestorOf(field_) || field_->isAncestorOf(focus))
               && focus->window() == field_->window();
    }

    QWidget* field_;
};

// Refuses typed characters of a multi-line field before the field takes them.
class TypedRefusal : public QObject {
public:
    TypedRefusal(QObject* parent, RefusalHandler onRefused) : QObject(parent), onRefused_(std::move(onRefused)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QString outside = refusedByEvent(event);
        if (outside.isEmpty())
            return false;
        if (onRefused_)
            onRefused_(outside);
        return swallow(event);
    }

private:
    RefusalHandler onRefused_;
};

} // namespace

AnsiValidator::AnsiValidator(QObject* parent, const QValidator* inner) : QValidator(parent), inner_(inner) {}

bool AnsiValidator::eventFilter(QObject* watched, QEvent* event)
{
    // Watched: the field, and the combo or spin box whose text it is (which hands its keys on).
    auto* field = qobject_cast<QLineEdit*>(parent());
    if (!field || field->isReadOnly())
        return false;
    if (watched == field && event->type() == QEvent::ContextMenu && field->contextMenuPolicy() == Qt::DefaultContextMenu) {
        showCheckedContextMenu(*field, static_cast<QContextMenuEvent*>(event)->globalPos(),
                               [this](const QString& outside) { emit refused(outside); });
        return true;
    }
    const QString outside = refusedByEvent(event);
    if (outside.isEmpty())
        return false;
    emit refused(outside);
    return swallow(event);
}

QValidator::State AnsiValidator::validate(QString& input, int& pos) const
{
    const QString outside = outsideAnsi(input);
    if (!outside.isEmpty()) {
        // validate is const in Qt's interface; telling the form about a refusal changes nothing here.
        emit const_cast<AnsiValidator*>(this)->refused(outside);
        return Invalid;
    }
    return inner_ ? inner_->validate(input, pos) : Acceptable;
}

void AnsiValidator::fixup(QString& input) const
{
    if (inner_)
        inner_->fixup(input);
}

QString ansiRefusalHint(const QString& characters)
{
    return QStringLiteral("Zeichen nicht möglich: %1").arg(characters);
}

QString hiddenRefusalHint()
{
    return QStringLiteral("Zeichen nicht möglich: nur Zeichen des westeuropäischen Zeichensatzes");
}

void showRefusalTip(QWidget* anchor, const QString& characters)
{
    // A password field shows its text as dots: its hint must not spell out what was typed.
    const auto* field = qobject_cast<const QLineEdit*>(anchor);
    const bool hidden = field && field->echoMode() != QLineEdit::Normal;
    auto* tip = anchor->findChild<RefusalTip*>(QString::fromLatin1(RefusalTipName), Qt::FindDirectChildrenOnly);
    if (!tip)
        tip = new RefusalTip(anchor);
    tip->showBelowField(hidden ? hiddenRefusalHint() : ansiRefusalHint(characters));
}

AnsiValidator* guardAnsi(QLineEdit* field)
{
    return guardAnsi(field, [field](const QString& characters) { showRefusalTip(field, characters); });
}

AnsiValidator* guardAnsi(QLineEdit* field, RefusalHandler onRefused)
{
    auto* validator = new AnsiValidator(field, field->validator());
    if (onRefused)
        QObject::connect(validator, &AnsiValidator::refused, field, std::move(onRefused));
    field->setValidator(validator);
    field->installEventFilter(validator);
    // A combo or spin box takes the keys in its text's place and hands them on itself.
    if (QWidget* box = field->parentWidget(); qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box))
        box->installEventFilter(validator);
    return validator;
}

void guardAnsi(QPlainTextEdit* field, RefusalHandler onRefused)
{
    field->installEventFilter(new TypedRefusal(field, onRefused));
    // What comes in another way (a paste from the menu, a drop) is taken out again.
    QTextDocument* document = field->document();
    QObject::connect(document, &QTextDocument::contentsChange, field,
                     [field, document, onRefused = std::move(onRefused)](int position, int, int added) {
                         if (added <= 0)
                             return;
                         QTextCursor cursor(document);
                         cursor.setPosition(position);
                         cursor.setPosition(position + added, QTextCursor::KeepAnchor);
                         const QString inserted = cursor.selectedText();
                         QString outside = outsideAnsi(inserted);
                         // A paragraph break comes back as U+2029 and is a line break, not refused.
                         outside.remove(QChar::ParagraphSeparator);
                         if (outside.isEmpty())
                             return;
                         QString kept;
                         for (qsizetype i = 0; i < inserted.size(); ++i) {
                             const QChar ch = inserted[i];
                             if (ch.isHighSurrogate() && i + 1 < inserted.size() && inserted[i + 1].isLowSurrogate()) {
                                 ++i;
                                 continue;
                             }
                             if (ch == QChar::ParagraphSeparator || holdsInAnsi(QStringView(&ch, 1)))
                                 kept += ch;
                         }
                         kept.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
                         // Taking the characters out again is part of the same edit for undo.
                         cursor.joinPreviousEditBlock();
                         cursor.insertText(kept);
                         cursor.endEditBlock();
                         field->setTextCursor(cursor);
                         if (onRefused)
                             onRefused(outside);
                     });
}

} // namespace vk
