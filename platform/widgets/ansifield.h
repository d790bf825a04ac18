#pragma once
// Text fields whose text is stored as Windows-1252 take only what Windows-1252 holds: a
// character outside it is refused as it is typed or pasted, so what the user sees is what is
// stored. A refused edit changes nothing: the text, the cursor and the selection stay as they
// were. The form learns of a refusal and shows a short hint (ansiRefusalHint).
#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace vk {

// Refuses an edit that brings in a character outside Windows-1252 (the field keeps its text).
// An optional inner validator is asked afterwards, so a field can keep its own rule.
// Put on a field by guardAnsi, it also watches the field's input (keys, the input method, paste
// by key, context menu or middle button, drops) and refuses such an edit before the field makes
// it, so that a selection the edit would have replaced stays selected.
class AnsiValidator : public QValidator {
    Q_OBJECT
public:
    explicit AnsiValidator(QObject* parent = nullptr, const QValidator* inner = nullptr);
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The characters that were refused, each once.
    void refused(const QString& characters);

private:
    const QValidator* inner_;
};

using RefusalHandler = std::function<void(const QString& characters)>;

// The short hint a form shows when a field refused characters.
QString ansiRefusalHint(const QString& characters);

// The hint of a field that hides its text (a password): it names no character.
QString hiddenRefusalHint();

// Shows the hint whole, at once, just below `anchor` (the field that refused); a password field
// gets the hint that names no character. The hint takes no input: a click where it lies goes
// to what lies beneath it. It goes when the focus leaves the field, or the field's window hides
// or moves.
void showRefusalTip(QWidget* anchor, const QString& characters);
// The object name of that hint's window.
inline constexpr const char* RefusalTipName = "refusalTip";

// Puts an AnsiValidator on the field (keeping a validator it already has as the inner one).
AnsiValidator* guardAnsi(QLineEdit* field, RefusalHandler onRefused);
// The same, with the hint shown as a tip below the field: for a form without a status line.
AnsiValidator* guardAnsi(QLineEdit* field);
// A multi-line field: characters outside Windows-1252 are taken out again as soon as they are
// typed or pasted, and the handler hears which.
void guardAnsi(QPlainTextEdit* field, RefusalHandler onRefused);

} // namespace vk
