#include "vkedit.h"

#include "components/formparts.h"
#include "platform/text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

namespace vk {

namespace {

std::string_view trimmed(std::string_view s)
{
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

TVKEdit::TVKEdit(QWidget* parent) : QLineEdit(parent)
{
    tipLabel_ = new ElidedLabel; // plain text: "&" stays visible
    tipLabel_->setAutoFillBackground(true);
    QPalette palette = tipLabel_->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    tipLabel_->setPalette(palette);
    tipLabel_->hide();
    connect(this, &QLineEdit::textChanged, this, [this] { change(); });
}

TVKEdit::~TVKEdit()
{
    // The label lives on the edit's parent, which may outlive the edit.
    delete tipLabel_.data();
}

void TVKEdit::setStil(tStil stil)
{
    stil_ = stil;
    update();
}

void TVKEdit::clearWords()
{
    words_.clear();
}

void TVKEdit::addWord(std::string_view word)
{
    if (wordCount() >= MaxWords)
        return;
    words_.emplace_back(trimmed(word));
    if (sortOnAdd_)
        sortWords();
}

void TVKEdit::beginUpdate()
{
    sortOnAdd_ = false;
}

void TVKEdit::endUpdate()
{
    sortOnAdd_ = true;
    sortWords();
    removeDuplicates();
}

void TVKEdit::sortWords()
{
    // Words equal in upper case are ordered by their exact bytes, so that exact duplicates
    // always end up side by side for removeDuplicates.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(words_.size());
    for (std::string& w : words_)
        keyed.emplace_back(asciiUpper(w), std::move(w));
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        words_[i] = std::move(keyed[i].second);
}

void TVKEdit::removeDuplicates()
{
    // The first word is compared with the empty text, so empty words at the start go too.
    std::vector<std::string> kept;
    std::string previous;
    for (std::string& w : words_) {
        if (w == previous)
            continue;
        previous = w;
        kept.push_back(std::move(w));
    }
    words_ = std::move(kept);
}

int TVKEdit::findPrefix(std::string_view upperText) const
{
    const int count = wordCount();
    int lo = 1;
    int hi = count;
    for (;;) {
        const int m = (lo + hi) / 2;
        if (m < 1 || m > count)
            return 0;
        const std::string prefix = asciiUpper(std::string_view(word(m)).substr(0, upperText.size()));
        if (prefix == upperText)
            return m;
        if (lo > hi)
            return 0;
        if (prefix > upperText)
            hi = m - 1;
        else
            lo = m + 1;
    }
}

void TVKEdit::change()
{
    matchIndex_ = -1;
    bool hide = true;
    int found = 0;
    if (isVisible() && !words_.empty()) {
        const QString typed = text();
        if (!typed.isEmpty() && typed != QLatin1String(" "))
            found = findPrefix(asciiUpper(toAnsi(typed)));
    }
    if (found != 0 && stil_ == tStil::dsHint && parentWidget()) {
        showTip(found);
        hide = false;
    }
    if (found != 0 && stil_ == tStil::dsSelection) {
        const int typedLength = static_cast<int>(text().size());
        const QString completed = fromAnsi(word(found));
        setText(completed);
        setSelection(typedLength, static_cast<int>(completed.size()) - typedLength);
    }
    if (OnChange)
        OnChange(this);
    if (hide && tipLabel_->isVisible())
        hideTip();
}

void TVKEdit::showTip(int found)
{
    const bool wasHidden = tipLabel_->isHidden();
    if (tipLabel_->parentWidget() != parentWidget())
        tipLabel_->setParent(parentWidget());
    showWordInTip(found);
    if (wasHidden && OnShowTip)
        OnShowTip(this);
    tipLabel_->show();
    tipLabel_->raise();
    matchIndex_ = found;
}

void TVKEdit::showWordInTip(int index)
{
    tipLabel_->setText(fromAnsi(word(index)));
    tipLabel_->adjustSize();
    // Over the edit: a long word ends in "…" at the edit's right edge instead of reaching over
    // the controls beside it (the label keeps the whole word for Enter).
    if (tipLabel_->width() > width())
        tipLabel_->resize(width(), tipLabel_->height());
    tipLabel_->move(x(), std::max(0, y() - tipLabel_->height()));
}

void TVKEdit::hideTip()
{
    if (OnHideTip)
        OnHideTip(this);
    tipLabel_->hide();
}

void TVKEdit::keyPressEvent(QKeyEvent* event)
{
    const bool hint = stil_ == tStil::dsHint;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (tipLabel_->isVisible()) {
            setText(tipLabel_->text());
            end(false);
        }
        if (hint)
            return event->accept(); // the form's default button does not see it
        break;
    case Qt::Key_Up:
        if (tipLabel_->isHidden())
            beep();
        else if (matchIndex_ > 1)
            showWordInTip(--matchIndex_);
        return event->accept();
    case Qt::Key_Down:
        if (tipLabel_->isHidden())
            beep();
        else if (matchIndex_ < wordCount())
            showWordInTip(++matchIndex_);
        if (hint)
            return event->accept();
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void TVKEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The completion is offered to the edit with the focus: a menu or another window that takes
    // the focus takes the label away too, so it never stands over them.
    if (tipLabel_->isVisible()) {
        tipLabel_->hide();
        if (OnHideTip)
            OnHideTip(this);
    }
    // Only a move of the focus to another control leaves the edit, not a change of window.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (asciiUpper(toAnsi(text())) != asciiUpper(toAnsi(tipLabel_->text())))
        addWord(toAnsi(text()));
}

void TVKEdit::beep()
{
    QApplication::beep();
}

} // namespace vk
