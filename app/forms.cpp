#include "app/forms.h"

#include "editor/deleterange.h"
#include "editor/duplicates.h"
#include "editor/formedit.h"
#include "editor/openeditor.h"
#include "editor/overview.h"
#include "editor/passwordprompt.h"
#include "editor/puzzlefiledialog.h"
#include "editor/statistics.h"
#include "app/progress.h"
#include "gameview/highscoredelete.h"
#include "gameview/highscoreform.h"
#include "gameview/commentbox.h"
#include "gameview/newgamedialog.h"
#include "gameview/optionsdialog.h"
#include "gameview/aboutbox.h"
#include "gameview/mainwindow.h"
#include "gameview/standingsform.h"
#include "platform/widgets/display.h"

namespace vk {

GameForms::GameForms() = default;

// The members go in reverse order: the last form made is freed first.
GameForms::~GameForms() = default;

void GameForms::CreateForms(const ProgressStep& step)
{
    const auto report = [&](const char* text) {
        if (step)
            step(QString::fromUtf8(text));
    };
    // Without a step of their own, before the main window: what it needs from the first moment.
    formPasswortAbfrage = std::make_unique<TformPasswortAbfrage>();
    formKommentar = std::make_unique<TformKommentar>(highColourDepth());
    formDoppelteFinden = std::make_unique<TformDoppelteFinden>(nullptr, editorState.store);

    report("Haupt-Formular");
    formmain = std::make_unique<Tformmain>(nullptr, PuzzleTable);
    // The dialogs after it take the colour depth that the main window found.
    const bool highColourDepth = formmain->game().state().HoheFarbtiefe;
    report("Formular neues Spiel");
    formneuspiel = std::make_unique<Tformneuspiel>(highColourDepth);
    report("About-Box");
    formueber = std::make_unique<Tformueber>();
    report("Worträtsel-Editor");
    formedit = std::make_unique<Tformedit>(editorState);
    report("Zwischenanzeige");
    formzwistand = std::make_unique<Tformzwistand>(highColourDepth);
    report("Übersicht");
    formuebersic = std::make_unique<Tformuebersic>(nullptr, editorState);
    report("Statistik");
    formstatis = std::make_unique<Tformstatis>(nullptr, editorState.store, &editorState.OverviewMode);
    report("Highscore");
    formhigh = std::make_unique<Tformhigh>(formmain->highscore(), highColourDepth);
    report("Fortschritt");
    formfort = std::make_unique<Tformfort>();
    report("Optionen");
    formoptio = std::make_unique<Tformoptio>();
    report("Laden");
    ladenForm = std::make_unique<TladenForm>();
    report("Rätsel-löschen-Formular");
    formratloesch = std::make_unique<Tformratloesch>();
    report("Highscore-löschen-Forumlar");
    formHighLoesch = std::make_unique<TformHighLoesch>();
    connectForms();
}

void GameForms::connectForms()
{
    formmain->setDialogs({formoptio.get(), formneuspiel.get(), formueber.get(), formKommentar.get(),
                          formzwistand.get(), formhigh.get()});
    formmain->setEditorOpener([this](const GameState& state, QString& pendingFile, const GameSettings& settings) {
        formedit->OnEditorClosed = [this] { formmain->show(); };
        return OpenEditorFromGame(*formedit, *formPasswortAbfrage, state, pendingFile, settings);
    });
    // The new game's puzzle file is chosen in the editor's file chooser.
    formneuspiel->PuzzleFileChoice = [this](const QString& title) -> std::optional<QString> {
        ladenForm->setWindowTitle(title);
        if (AskPuzzleFile(*ladenForm))
            return ladenForm->Dateiname;
        return std::nullopt;
    };
    formhigh->setPlaceDialog(formHighLoesch.get());
    formedit->setTools({formuebersic.get(), formstatis.get(), formDoppelteFinden.get(), ladenForm.get(),
                        formratloesch.get()});
    formDoppelteFinden->storeChanged = [this] { formuebersic->StoreChanged(); };
    // A request to end the program that came while the editor asked about its changes.
    formedit->OnClosedToEnd = [this] { formmain->CloseOnRequest(); };
}

bool GameForms::EndOnRequest()
{
    if (formedit && formedit->isVisible()) {
        if (formedit->IsAskingToClose()) {
            // The editor asks whether its changes may go: the question stays until it is
            // answered, and the answer decides for this request too.
            formedit->EndAfterAnswer();
            return false;
        }
        // On the way out the main window is not shown again when the editor closes, and this
        // request ends the program itself once the editor agreed.
        std::function<void()> back = std::move(formedit->OnEditorClosed);
        std::function<void()> toEnd = std::move(formedit->OnClosedToEnd);
        formedit->OnEditorClosed = nullptr;
        formedit->OnClosedToEnd = nullptr;
        const bool closed = formedit->close();
        formedit->OnClosedToEnd = std::move(toEnd);
        if (!closed) {
            formedit->OnEditorClosed = std::move(back);
            return false;
        }
    }
    return formmain && formmain->CloseOnRequest();
}

void GameForms::ShowMainWindow(const ProgressStep& step)
{
    if (step)
        step(QStringLiteral("Hauptformular anzeigen"));
    formmain->show();
}

} // namespace vk
