// Editing the puzzle shown: the board's keys, the category, comment and difficulty fields,
// moving through the puzzles, new puzzles, row moves, centring and deleting a range.
#include "components/vkedit.h"
#include "editor/boardgrid.h"
#include "editor/deleterange.h"
#include "editor/editorstate.h"
#include "editor/formedit.h"
#include "puzzles/puzzlestore.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <optional>

namespace vk {

namespace {

constexpr char BackspaceCode = 8;
constexpr char EnterCode = 13;

// The character code a key press types: Backspace and Enter as control codes, printable
// characters as Windows-1252 bytes. Keys held with Ctrl or Alt type nothing (they are commands),
// and neither do Escape and the other control keys.
std::optional<char> typedCharacter(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Backspace: return BackspaceCode;
    case Qt::Key_Return:
    case Qt::Key_Enter: return EnterCode;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return std::nullopt;
    default: break;
    }
    const QString text = key.text();
    if (text.size() != 1 || !text.front().isPrint())
        return std::nullopt;
    return static_cast<char>(unicodeToAnsi(text.front().unicode()));
}

// The characters of a typed key that Windows-1252 cannot hold (a puzzle file cannot keep them);
// empty for a command key, a control key or a character the file holds.
QString charactersOutsideFile(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = key.text();
    if (text.isEmpty() || !(text.front().isPrint() || text.front().isSurrogate()))
        return {};
    return outsideAnsi(text);
}

// Cut, copy, paste, undo and redo: what a text field does with these keys is its own. Select all
// (Ctrl+A) is not among them: the menu gives that key to moving the rows down.
bool isTextEditingKey(const QKeyEvent& key)
{
    for (QKeySequence::StandardKey standard : {QKeySequence::Cut, QKeySequence::Copy,
                                               QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (key.matches(standard))
            return true;
    return false;
}

// Only Backspace and Enter of the control characters edit the board; no other enters a puzzle.
bool entersBoard(char ch)
{
    const auto code = static_cast<unsigned char>(ch);
    return (code >= 32 && code != 127) || ch == BackspaceCode || ch == EnterCode;
}

} // namespace

bool Tformedit::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QWidget*>(watched);
    const bool ours = field == DrawGrid1 || field == VKEdit1 || field == VKEdit2;
    if (!ours)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // A text field keeps its own editing keys; otherwise the menu's keys win over the fields'
        // (Ctrl+A moves the rows down, in the category and comment fields too).
        const auto* key = static_cast<QKeyEvent*>(event);
        if (field != DrawGrid1 && isTextEditingKey(*key))
            return false;
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : findChildren<QAction*>())
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed)
                return true;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (const QString outside = charactersOutsideFile(*key); !outside.isEmpty()) {
        // Refused as typed, and no change: the text fields' own guard refuses it there and says so.
        if (field != DrawGrid1)
            return false;
        ShowRefusalHint(field, outside);
        return true;
    }
    bool taken = false;
    Guarded([&] {
        if (const std::optional<char> ch = typedCharacter(*key)) {
            KeyPressed(field, *ch);
            taken = field == DrawGrid1;
        } else {
            taken = KeyDown(field, key->key());
        }
    });
    return taken;
}

void Tformedit::KeyPressed(QWidget* field, char ch)
{
    if (state_.CurrentPuzzle < 1 || !entersBoard(ch))
        return;
    // Every character typed into one of the three fields counts as a change.
    if (!state_.EditorModified)
        SetModifiedMark();
    if (field != DrawGrid1)
        return;
    std::string text = GetPuzzleText(state_.CurrentPuzzle, state_.store);
    BoardCell cursor = DrawGrid1->cursor();
    switch (ch) {
    case BackspaceCode: cursor = Backspace(text, cursor); break;
    case EnterCode: cursor = EnterKey(cursor); break;
    default:
        cursor = TypeCharacter(text, cursor, ch);
        StampPuzzle(state_.CurrentPuzzle, state_.store);
        break;
    }
    SetPuzzleText(state_.CurrentPuzzle, text, state_.store);
    DrawGrid1->setCursor(cursor);
    DrawGrid1->setText(text);
}

bool Tformedit::KeyDown(QWidget* field, int key)
{
    if (field != DrawGrid1 || state_.CurrentPuzzle < 1)
        return false;
    if (key == Qt::Key_Insert)
        ChangeBoardText([this](std::string& text) { InsertBlank(text, DrawGrid1->cursor()); }, true);
    else if (key == Qt::Key_Delete)
        ChangeBoardText([this](std::string& text) { DeleteCharacter(text, DrawGrid1->cursor()); }, true);
    else
        return false;
    return true;
}

void Tformedit::ChangeBoardText(const std::function<void(std::string&)>& change, bool markModified)
{
    std::string text = GetPuzzleText(state_.CurrentPuzzle, state_.store);
    change(text);
    SetPuzzleText(state_.CurrentPuzzle, text, state_.store);
    DrawGrid1->setText(text);
    if (markModified && !state_.EditorModified)
        SetModifiedMark();
}

void Tformedit::VKEdit1Change()
{
    FieldChanged(VKEdit1->text(), GetSachgebiet, SetSachgebiet);
}

void Tformedit::VKEdit2Change()
{
    FieldChanged(VKEdit2->text(), GetKommentar, SetKommentar);
}

void Tformedit::FieldChanged(const QString& shown, const FieldGetter& get, const FieldSetter& set)
{
    if (state_.CurrentPuzzle < 1)
        return;
    const std::string text = toAnsi(shown);
    if (text == get(state_.CurrentPuzzle, state_.store))
        return;
    set(state_.CurrentPuzzle, text, state_.store);
    // Typing, pasting or cutting changes the file (showing a puzzle fills the fields quietly).
    if (!state_.EditorModified)
        SetModifiedMark();
}

void Tformedit::ComboBox1Change(int index)
{
    if (state_.CurrentPuzzle < 1 || index < 0 || index == GetSchwierigkeit(state_.CurrentPuzzle, state_.store))
        return;
    SetSchwierigkeit(state_.CurrentPuzzle, index, state_.store);
    if (!state_.EditorModified)
        SetModifiedMark();
}

void Tformedit::GoTo(int number)
{
    if (number == state_.CurrentPuzzle)
        return;
    state_.CurrentPuzzle = number;
    ShowCurrentPuzzle();
}

void Tformedit::GoToFirst()
{
    GoTo(1);
}

void Tformedit::GoToLast()
{
    if (GetPuzzleCount(state_.store) >= 1)
        GoTo(GetPuzzleCount(state_.store));
}

void Tformedit::StepUp()
{
    if (state_.CurrentPuzzle < GetPuzzleCount(state_.store))
        GoTo(state_.CurrentPuzzle + 1);
}

void Tformedit::StepDown()
{
    if (state_.CurrentPuzzle > 1)
        GoTo(state_.CurrentPuzzle - 1);
}

void Tformedit::GoToClick()
{
    SpinEdit1->interpretText();
    const int number = SpinEdit1->value();
    if (number < 1 || number > GetPuzzleCount(state_.store)) {
        if (beep)
            beep();
        return;
    }
    GoTo(number);
}

void Tformedit::NewPuzzle1Click()
{
    const int count = GetPuzzleCount(state_.store);
    if (count >= MaxPuzzles) {
        messageBox(QStringLiteral("Fehler"),
                   QStringLiteral("Maximal %1 Worträtsel pro Datei sind in dieser Version zulässig!").arg(MaxPuzzles),
                   MsgIcon::Error);
        return;
    }
    SetPuzzleCount(count + 1, state_.store);
    NewPuzzle(count + 1, state_.store);
    state_.CurrentPuzzle = count + 1;
    ShowCurrentPuzzle();
    DrawGrid1->setFocus();
    SetModifiedMark();
}

void Tformedit::RowsUpClick()
{
    ChangeBoardText(MoveRowsUp, true);
}

void Tformedit::RowsDownClick()
{
    ChangeBoardText(MoveRowsDown, true);
}

void Tformedit::CentreClick()
{
    bool changed = false;
    ChangeBoardText([&](std::string& text) { changed = CentreRows(text); }, false);
    if (changed && !state_.EditorModified)
        SetModifiedMark();
}

void Tformedit::Wortrtsellschen1Click()
{
    if (!tools_.deleteRange)
        return; // the program start makes it
    if (!AskDeleteRange(*tools_.deleteRange, state_.CurrentPuzzle, GetPuzzleCount(state_.store)))
        return;
    CloseOverview();
    RemovePuzzles(tools_.deleteRange->first, tools_.deleteRange->last, state_.store);
    state_.CurrentPuzzle = 1;
    ShowCurrentPuzzle();
    if (!state_.EditorModified)
        SetModifiedMark();
}

} // namespace vk
