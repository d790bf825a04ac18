// The main window's input handed to the game: keys (the window sees every key before its
// controls), the letter panels, the action buttons, the power knob, the game commands of the
// menu and the tool bar, and the pause panel's button.
#include "components/float.h"
#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "gameview/picturebox.h"
#include "gameview/mainwindow.h"
#include "platform/language.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>

namespace vk {

void Tformmain::SicherAusfuehren(const std::function<void()>& schritt)
{
    try {
        schritt();
    } catch (const std::exception& fehler) {
        messageBox(applicationTitle(), fromAnsi(fehler.what()));
    }
}

void Tformmain::VerbindeEingaben()
{
    auto befehl = [this](void (Game::*aktion)()) {
        return [this, aktion] { SicherAusfuehren([&] { (game_.*aktion)(); }); };
    };
    connect(ui_.NeuesSpiel1, &QAction::triggered, this, befehl(&Game::NeuesSpiel));
    connect(ui_.Pause1, &QAction::triggered, this, befehl(&Game::Pause1Click));
    connect(ui_.Spielabbrechen1, &QAction::triggered, this, befehl(&Game::SpielAbbrechenKlick));
    ui_.Float1->OnClick = [this](QWidget*) { ui_.NeuesSpiel1->trigger(); };
    ui_.Float7->OnClick = [this](QWidget*) { ui_.Pause1->trigger(); };
    ui_.VKButton3->OnClick = [this](QWidget*) { SicherAusfuehren([this] { game_.VKButton3Click(); }); };

    ui_.tVKGraphicButton1->OnClick = [this](QWidget*) { SicherAusfuehren([this] { game_.DrehenKlick(); }); };
    ui_.tVKGraphicButton2->OnClick = [this](QWidget*) { SicherAusfuehren([this] { game_.VokalKlick(); }); };
    ui_.tVKGraphicButton3->OnClick = [this](QWidget*) { SicherAusfuehren([this] { game_.LoesenKlick(); }); };

    for (TvkPanel* panel : ui_.Buchstabenpanels)
        panel->OnClick = [this, panel](QWidget*) {
            const std::string buchstabe = toAnsi(panel->caption());
            if (!buchstabe.empty())
                SicherAusfuehren([&] { game_.Panel69Click(buchstabe[0]); });
        };

    // Clicks on the title count towards the hidden test buttons, as clicks on the time display do.
    ui_.Label901->OnClick = [this](QWidget*) {
        game_.countTitleClick();
    };

    // The power knob follows the mouse while the left button holds it, at any time.
    ui_.Image5->OnMouseDown = [this](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
        if (button != Qt::LeftButton)
            return;
        knopfZiehen_ = true;
        knopfStartX_ = QCursor::pos().x();
        knopfStartLinks_ = game_.spin().KnopfLinks;
    };
    ui_.Image5->OnMouseMove = [this](QWidget*, Qt::KeyboardModifiers, QPoint) {
        if (knopfZiehen_)
            game_.SetzeKnopf(knopfStartLinks_ + QCursor::pos().x() - knopfStartX_);
    };
    ui_.Image5->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { knopfZiehen_ = false; };

    qApp->installEventFilter(this);
}

bool Tformmain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    // Only the key's first receiver: the focused control of this window, or the window itself.
    QWidget* empfaenger = QApplication::focusWidget();
    if (watched != (empfaenger ? static_cast<QObject*>(empfaenger) : static_cast<QObject*>(this))
        || (empfaenger && empfaenger->window() != this) || !isActiveWindow())
        return QMainWindow::eventFilter(watched, event);
    auto* taste = static_cast<QKeyEvent*>(event);
    if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QMainWindow::eventFilter(watched, event);
    const std::string zeichen = toAnsi(taste->text());
    if (zeichen.size() == 1)
        SicherAusfuehren([&] { game_.FormKeyPress(zeichen[0]); });
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vk
