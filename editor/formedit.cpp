/*
 * Runs the editor window's life: it opens on a fresh one-puzzle store, shows the current record in
 * the board and fields, and keeps the caption and modified mark in the status bar. It also takes
 * the application's other windows off the screen and back, and asks before closing. OpenEditor
 * resets the store and shows puzzle 1 before an optional file load replaces it, and it and
 * closeEvent run their work inside Guarded. MinimiseApplication fills minimisedWindows_ and
 * changeEvent empties it on the next restore.
 */
#include "editor/formedit.h"
#include "editor/overview.h"

#include "components/drehregler.h"
#include "components/float.h"
#include "components/texturen.h"
#include "components/vkedit.h"
#include "components/vksiebenseg2.h"
#include "editor/boardgrid.h"
#include "components/formparts.h"
#include "editor/editorstate.h"
#include "puzzles/puzzlestore.h"
#include "platform/widgets/ansifield.h"
#include "platform/widgets/display.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/widgets/showpaint.h"
#include "platform/text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <utility>

namespace vk {

namespace {

// The categories the category field offers before any file is loaded.
constexpr std::string_view DefaultCategories[] = {"Ding", "Ereignis", "Sache", "Person", "Ort",
                                                  "Kunst", "Technik", "Geschichte", "Geographie"};

} // namespace

// tools_ is declared before files_, so it exists when files_ takes a reference to its puzzleFiles
// pointer, and a later setTools is seen there. The window is passed as its own controls, whose
// components stay null until BuildWindow fills them.
Tformedit::Tformedit(EditorState& state, QWidget* parent) : QMainWindow(parent), state_(state), files_(*this, state, *this, tools_.puzzleFiles)
{
    beep = [] { QApplication::beep(); };
    BuildWindow();
    FormCreate();
}

Tformedit::~Tformedit() = default;

void Tformedit::FormCreate()
{
    // Without a high colour depth both panels drop their texture image.
    if (!highColourDepth()) {
        Texturpanel1->setTexturbild(nullptr);
        Texturpanel2->setTexturbild(nullptr);
    }
    for (std::string_view category : DefaultCategories)
        VKEdit1->addWord(category);
    state_.EditorFileName.clear();
}

void Tformedit::OpenEditor(const QString& puzzleFile, int sensitivity)
{
    // The store is reset and puzzle 1 shown before the file load, so a load that fails or is
    // refused leaves the welcome puzzle in view with no modified mark.
    Guarded([&] {
        DrehRegler1->setSensitivity(sensitivity);
        files_.LoadHistory();
        ClearModifiedMark();
        state_.EditorFileName.clear();
        UpdateEditorCaption();
        ResetStore();
        StatusPanels[2]->clear(); // a fresh store has no file message yet
        state_.CurrentPuzzle = 1;
        ShowCurrentPuzzle();
        DrawGrid1->setCursor({});
        centreOnScreen(*this);
        showNormal();
        raise();
        activateWindow();
        DrawGrid1->setFocus();
        if (!puzzleFile.isEmpty())
            files_.LoadFile(puzzleFile, true);
    });
}

void Tformedit::ResetStore()
{
    // The store shrinks to one record, which is overwritten with a default record holding the
    // default text and then stamped.
    SetPuzzleCount(1, state_.store);
    TPuzzleRecord& welcome = state_.store.record(1);
    welcome = TPuzzleRecord();
    welcome.Text = defaultPuzzleText();
    StampPuzzle(1, state_.store);
}

void Tformedit::ShowCurrentPuzzle()
{
    // An out-of-range number, including the 0 of an editor never opened, falls back to 1; the
    // blank puzzle added next makes sure record 1 exists.
    if (state_.CurrentPuzzle < 1 || state_.CurrentPuzzle > GetPuzzleCount(state_.store))
        state_.CurrentPuzzle = 1;
    AddBlankPuzzleIfEmpty(state_.store);
    // A refusal hint belongs to the puzzle it was typed into.
    StatusPanels[1]->clear();
    StatusPanels[1]->setToolTip(QString());
    siebenseg1->setWert(state_.CurrentPuzzle);
    // The fields show what the record holds: no change to write back, no completion to offer.
    for (auto [field, text] : {std::pair{VKEdit1, GetSachgebiet(state_.CurrentPuzzle, state_.store)}, std::pair{VKEdit2, GetKommentar(state_.CurrentPuzzle, state_.store)}}) {
        // The blocker keeps the change signals from reaching FieldChanged, so showing a puzzle
        // does not mark the file.
        const QSignalBlocker quiet(field);
        field->setText(fromAnsi(text));
    }
    // The combo box is not blocked: ComboBox1Change then sees an index equal to the stored
    // difficulty and changes nothing.
    ComboBox1->setCurrentIndex(GetSchwierigkeit(state_.CurrentPuzzle, state_.store));
    DrawGrid1->setShowsText(true);
    DrawGrid1->setText(GetPuzzleText(state_.CurrentPuzzle, state_.store));
}

void Tformedit::UpdateEditorCaption()
{
    // For a file named raetsel.txt in any folder the caption ends in "[ raetsel.txt ]", with the
    // folder left out.
    const QString file = state_.EditorFileName.isEmpty()
                             ? QStringLiteral("[ Keine Datei ]")
                             : QStringLiteral("[ ") + QFileInfo(state_.EditorFileName).fileName() + QStringLiteral(" ]");
    setWindowTitle(EditorCaptionPrefix + file);
}

void Tformedit::SetModifiedMark()
{
    state_.EditorModified = true;
    StatusPanels[0]->setText(QStringLiteral("Geändert"));
}

void Tformedit::ClearModifiedMark()
{
    state_.EditorModified = false;
    StatusPanels[0]->clear();
}

void Tformedit::ShowRefusalHint(QWidget* field, const QString& characters)
{
    // The panel is narrow: the hint ends in "…" there, and is shown whole as the panel's tip and,
    // at once, below the field that refused.
    const QString hint = ansiRefusalHint(characters);
    StatusPanels[1]->setText(hint);
    StatusPanels[1]->setToolTip(hint);
    showRefusalTip(field, characters);
}

QString Tformedit::statusText(int panel) const
{
    // at() throws for a panel outside 0..2.
    return StatusPanels.at(static_cast<std::size_t>(panel))->text();
}

void Tformedit::MinimiseApplication()
{
    // The windows of an earlier round are forgotten before this round's are recorded.
    minimisedWindows_.clear();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible() || window->isMinimized())
            continue;
        minimisedWindows_.emplace_back(window);
        // A tool window has no task-bar entry to come back from: it leaves the screen and returns
        // with the editor.
        if (window->windowType() == Qt::Tool)
            window->hide();
        else
            window->showMinimized();
    }
    showMinimized();
}

void Tformedit::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Only a state change that leaves the editor not minimised, with windows still waiting, brings
    // them back.
    if (event->type() != QEvent::WindowStateChange || isMinimized() || minimisedWindows_.empty())
        return;
    // The list is moved out and emptied before any window is shown, so a changeEvent raised
    // meanwhile finds nothing to restore twice.
    const std::vector<QPointer<QWidget>> windows = std::move(minimisedWindows_);
    minimisedWindows_.clear();
    for (const QPointer<QWidget>& window : windows) {
        // The QPointer is null when the window was destroyed while off the screen.
        if (!window)
            continue;
        // Tool windows were hidden rather than minimised, so they are shown again; the others are
        // restored from minimised.
        if (window->windowType() == Qt::Tool)
            showPainted(*window);
        else
            window->showNormal();
    }
    raise();
}

void Tformedit::closeEvent(QCloseEvent* event)
{
    bool close = true;
    Guarded([&] {
        // askingToClose_ is true only while the question stands, when EndAfterAnswer may set
        // endAfterAnswer_. The earlier reset keeps a request from a past question from counting,
        // and the scope guard clears the flag if FormCloseQuery throws.
        askingToClose_ = true;
        endAfterAnswer_ = false;
        const auto asked = qScopeGuard([this] { askingToClose_ = false; });
        close = FormCloseQuery();
        askingToClose_ = false;
        // The request is read and reset in one step, so it counts for this answer only.
        const bool end = std::exchange(endAfterAnswer_, false);
        if (!close)
            return;
        FormClose();
        // Exactly one of the two callbacks runs, and only after FormClose.
        if (end && OnClosedToEnd)
            OnClosedToEnd();
        else if (OnEditorClosed)
            OnEditorClosed();
    });
    if (close)
        event->accept();
    else
        event->ignore();
}

bool Tformedit::FormCloseQuery()
{
    if (!state_.EditorModified)
        return true;
    // "Yes" closes and discards the changes; the default "No" keeps the editor open.
    return askYesDefaultNo(QStringLiteral("Sie haben die Rätseldatei geändert!\r\nWollen Sie den Rätseleditor "
                                          "wirklich beenden,\r\nohne zu Speichern?"));
}

void Tformedit::FormClose()
{
    minimisedWindows_.clear(); // a later opening brings none of them back
    CloseOverview();
}

void Tformedit::Guarded(const std::function<void()>& handler)
{
    // Only std::exception is caught: the message shows its class name and text, and the editor
    // goes on.
    try {
        handler();
    } catch (const std::exception& error) {
        messageBox(QStringLiteral("Fehler"),
                   QStringLiteral("Fehler im Rätseleditor: %1/%2")
                       .arg(QString::fromLatin1(exceptionClassName(error)), errorText(error)),
                   MsgIcon::Error);
    }
}

} // namespace vk
