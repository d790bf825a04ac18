#include "ansifield.h"

#include "platform/text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

namespace vk {

AnsiValidator::AnsiValidator(QObject* parent, const QValidator* inner) : QValidator(parent), inner_(inner) {}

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
    QToolTip::showText(anchor->mapToGlobal(QPoint(0, anchor->height())),
                       hidden ? hiddenRefusalHint() : ansiRefusalHint(characters), anchor);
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
    return validator;
}

void guardAnsi(QPlainTextEdit* field, RefusalHandler onRefused)
{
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
