// The main window's input handed to the game: keys (the window sees every key before its
// controls), the letter panels, the action buttons, the power knob, the game commands of the
// menu and the tool bar, and the pause panel's button.
#include "components/float.h"
#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/image.h"
#include "gameview/mainwindow.h"
#include "platform/applicationtitle.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenuBar>

namespace vk {

void Tformmain::SafeRun(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& failure) {
        messageBox(applicationTitle(), errorText(failure));
    }
}

void Tformmain::ConnectInputs()
{
    auto command = [this](void (Game::*action)()) {
        return [this, action] { SafeRun([&] { (game_.*action)(); }); };
    };
    connect(ui_.NeuesSpiel1, &QAction::triggered, this, command(&Game::NewGame));
    connect(ui_.Pause1, &QAction::triggered, this, command(&Game::Pause1Click));
    connect(ui_.Spielabbrechen1, &QAction::triggered, this, command(&Game::CancelGameClick));
    ui_.Float1->OnClick = [this](QWidget*) { ui_.NeuesSpiel1->trigger(); };
    ui_.Float7->OnClick = [this](QWidget*) { ui_.Pause1->trigger(); };
    ui_.VKButton3->OnClick = [this](QWidget*) { SafeRun([this] { game_.VKButton3Click(); }); };

    ui_.tVKGraphicButton1->OnClick = [this](QWidget*) { SafeRun([this] { game_.SpinClick(); }); };
    ui_.tVKGraphicButton2->OnClick = [this](QWidget*) { SafeRun([this] { game_.VowelClick(); }); };
    ui_.tVKGraphicButton3->OnClick = [this](QWidget*) { SafeRun([this] { game_.SolveClick(); }); };

    for (TvkPanel* panel : ui_.LetterPanelWidgets)
        panel->OnClick = [this, panel](QWidget*) {
            const std::string letter = toAnsi(panel->caption());
            if (!letter.empty())
                SafeRun([&] { game_.Panel69Click(letter[0]); });
        };

    // Clicks on the title count towards the hidden test buttons, as clicks on the time display do.
    ui_.Label901->OnClick = [this](QWidget*) {
        game_.testButtons().countTitleClick();
    };

    // The power knob follows the mouse while the left button holds it, at any time.
    ui_.Image5->OnMouseDown = [this](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
        if (button != Qt::LeftButton)
            return;
        knobDrag_ = true;
        knobStartX_ = QCursor::pos().x();
        knobStartLeft_ = game_.wheel().spin().KnobLeft;
    };
    ui_.Image5->OnMouseMove = [this](QWidget*, Qt::KeyboardModifiers, QPoint) {
        if (knobDrag_)
            game_.SetKnob(knobStartLeft_ + QCursor::pos().x() - knobStartX_);
    };
    ui_.Image5->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { knobDrag_ = false; };

    qApp->installEventFilter(this);
}

bool Tformmain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        GiveKeyboardBack(watched);
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    // Only the key's first receiver: the focused control of this window, or the window itself.
    QWidget* receiver = QApplication::focusWidget();
    if (watched != (receiver ? static_cast<QObject*>(receiver) : static_cast<QObject*>(this))
        || (receiver && receiver->window() != this) || !isActiveWindow())
        return QMainWindow::eventFilter(watched, event);
    auto* keyCode = static_cast<QKeyEvent*>(event);
    if (keyCode->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QMainWindow::eventFilter(watched, event);
    const std::string character = toAnsi(keyCode->text());
    if (character.size() != 1)
        return QMainWindow::eventFilter(watched, event);
    bool taken = false;
    SafeRun([&] { taken = game_.FormKeyPress(character[0]); });
    if (!taken)
        return QMainWindow::eventFilter(watched, event);
    // A key the game took is the game's alone: the menu bar, left in its keyboard mode by a menu
    // closed with Escape, would open a menu by it or run a command.
    if (receiver == menuBar())
        menuBar()->clearFocus();
    return true;
}

void Tformmain::GiveKeyboardBack(QObject* watched)
{
    // A menu closed with Escape leaves the keyboard with the menu bar; a click elsewhere in the
    // window hands it back to the game, also on a picture that takes no focus itself.
    auto* pressed = qobject_cast<QWidget*>(watched);
    if (!pressed || pressed->window() != this || QApplication::focusWidget() != menuBar())
        return;
    if (pressed == menuBar() || menuBar()->isAncestorOf(pressed))
        return;
    menuBar()->clearFocus();
}

} // namespace vk
