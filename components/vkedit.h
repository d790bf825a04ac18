#pragma once
// A one-line edit that offers completions from its own word list while the user types:
// either in a small yellow label just above the edit (dsHint; Enter takes the word, Up and
// Down leaf through the sorted list) or by writing the rest of the word into the edit,
// selected (dsSelection). A new text is added to the list when the edit is left.
//
// Words are Windows-1252 bytes, sorted by their ASCII upper-case form (a-z only) byte by
// byte; words that differ only in case are both kept.
#include "platform/widgets/drawncontrol.h"

#include <QLineEdit>
#include <QPointer>
#include <string>
#include <string_view>
#include <vector>

class QLabel;

namespace vk {

enum class tStil { dsHint = 0, dsSelection = 1 };

class TVKEdit : public QLineEdit {
public:
    static constexpr int MaxWords = 25000;

    explicit TVKEdit(QWidget* parent = nullptr);
    ~TVKEdit() override;

    tStil stil() const { return stil_; }
    void setStil(tStil stil);

    void clearWords();
    // Adds the word with bytes up to 32 trimmed at both ends, unless the list is full;
    // sorts the list unless an update is running.
    void addWord(std::string_view word);
    // A batch of addWord calls: nothing is sorted until endUpdate, which also drops
    // duplicates and empty words.
    void beginUpdate();
    void endUpdate();

    int wordCount() const { return static_cast<int>(words_.size()); }
    // index from 1 to wordCount()
    const std::string& word(int index) const { return words_[static_cast<std::size_t>(index - 1)]; }
    // Index (from 1) of the word shown in the label; -1 when none.
    int matchIndex() const { return matchIndex_; }
    // A listed word that begins with upperText (already upper-cased, a-z only) by a binary
    // search over the sorted list; 0 when the search meets none.
    int findPrefix(std::string_view upperText) const;

    // The completion label (hidden while no completion is shown).
    const QLabel* tipLabel() const { return tipLabel_; }

    NotifyEvent OnChange;
    NotifyEvent OnShowTip;
    NotifyEvent OnHideTip;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The system's default sound, for Up and Down without a shown completion.
    virtual void beep();

private:
    void change();
    void showTip(int found);
    void showWordInTip(int index);
    void hideTip();
    void sortWords();
    void removeDuplicates();

    tStil stil_ = tStil::dsHint;
    int matchIndex_ = -1;
    QPointer<QLabel> tipLabel_;
    bool sortOnAdd_ = true;
    std::vector<std::string> words_;
};

} // namespace vk
