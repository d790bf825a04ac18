// The forms of the program start: each made once, in the start's order behind the splash window,
// without a running timer; the main window and the editor then use exactly these forms.
#include "app/forms.h"

#include "editor/deleterange.h"
#include "editor/duplicates.h"
#include "editor/formedit.h"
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
#include "tests/support/optionsprobe.h"
#include "rules/settingsstore.h"
#include "app/start.h"
#include "gameview/aboutbox.h"
#include "gameview/mainwindow.h"
#include "gameview/standingsform.h"
#include "tests/support/mainwindow_fixtures.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/applicationtitle.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/quitsignals.h"
#include "platform/timer.h"
#include "tests/support/editor_fixtures.h"
#include "tests/support/gameprobe.h"
#include "tests/support/everyfield.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <typeinfo>

using namespace vk;

namespace {

class StartForms : public vk::testing::FreshScreenInVirtualTime {
protected:
    void TearDown() override
    {
        forms.reset();
        FreshScreenInVirtualTime::TearDown();
    }

    // Makes the forms and shows the main window, as the program start does.
    Tformmain& launch()
    {
        forms = std::make_unique<GameForms>();
        forms->CreateForms({});
        forms->formmain->setQuitApplication([] {});
        forms->ShowMainWindow({});
        advanceVirtualTime(10);
        return *forms->formmain;
    }
    QAction& entry(const QString& text) const
    {
        for (QAction* action : forms->formmain->menuBar()->findChildren<QAction*>())
            if (action->text() == text)
                return *action;
        ADD_FAILURE() << text.toStdString();
        throw std::runtime_error("no such menu item");
    }
    // Every form of the start, in the order made.
    std::vector<QWidget*> allForms() const
    {
        return {forms->formPasswortAbfrage.get(), forms->formKommentar.get(), forms->formDoppelteFinden.get(),
                forms->formmain.get(), forms->formneuspiel.get(), forms->formueber.get(),
                forms->formedit.get(), forms->formzwistand.get(), forms->formuebersic.get(),
                forms->formstatis.get(), forms->formhigh.get(), forms->formfort.get(),
                forms->formoptio.get(), forms->ladenForm.get(), forms->formratloesch.get(),
                forms->formHighLoesch.get()};
    }

    std::unique_ptr<GameForms> forms;
    MessageBoxRecorder boxList;
};

TEST_F(StartForms, TheSplashStepsThroughEveryFormInTheStartsOrderAndEndsAt84)
{
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin")); // the splash picture
    // Each step's text with the form it makes; the form is made after its text.
    const std::vector<std::pair<QString, std::function<QWidget*()>>> steps = {
        {"Haupt-Formular", [this]() -> QWidget* { return forms->formmain.get(); }},
        {"Formular neues Spiel", [this]() -> QWidget* { return forms->formneuspiel.get(); }},
        {"About-Box", [this]() -> QWidget* { return forms->formueber.get(); }},
        {"Worträtsel-Editor", [this]() -> QWidget* { return forms->formedit.get(); }},
        {"Zwischenanzeige", [this]() -> QWidget* { return forms->formzwistand.get(); }},
        {"Übersicht", [this]() -> QWidget* { return forms->formuebersic.get(); }},
        {"Statistik", [this]() -> QWidget* { return forms->formstatis.get(); }},
        {"Highscore", [this]() -> QWidget* { return forms->formhigh.get(); }},
        {"Fortschritt", [this]() -> QWidget* { return forms->formfort.get(); }},
        {"Optionen", [this]() -> QWidget* { return forms->formoptio.get(); }},
        {"Laden", [this]() -> QWidget* { return forms->ladenForm.get(); }},
        {"Rätsel-löschen-Formular", [this]() -> QWidget* { return forms->formratloesch.get(); }},
        {"Highscore-löschen-Forumlar", [this]() -> QWidget* { return forms->formHighLoesch.get(); }},
    };
    TformSplash splash;
    splash.show();
    std::vector<QString> texts;
    std::vector<int> bars;
    const auto splashStep = [&](const QString& text) {
        const std::size_t n = texts.size();
        if (n < steps.size()) {
            EXPECT_EQ(steps[n].second(), nullptr) << text.toStdString(); // not made yet
            if (n > 0) {
                EXPECT_NE(steps[n - 1].second(), nullptr) << text.toStdString();
            }
        }
        // Before the first step already: the password prompt, the comment box, the duplicate search.
        EXPECT_NE(forms->formPasswortAbfrage, nullptr);
        EXPECT_NE(forms->formKommentar, nullptr);
        EXPECT_NE(forms->formDoppelteFinden, nullptr);
        splash.SplashSchritt(text);
        texts.push_back(text);
        bars.push_back(splash.ProgressBar1->value());
    };
    forms = std::make_unique<GameForms>();
    forms->CreateForms(splashStep);
    forms->formmain->setQuitApplication([] {});
    EXPECT_FALSE(forms->formmain->isVisible());
    EXPECT_EQ(texts.size(), steps.size());
    EXPECT_NE(steps.back().second(), nullptr);
    forms->ShowMainWindow(splashStep);
    EXPECT_TRUE(forms->formmain->isVisible());

    std::vector<QString> expected;
    for (const auto& step : steps)
        expected.push_back(step.first);
    expected.push_back(QStringLiteral("Hauptformular anzeigen"));
    EXPECT_EQ(texts, expected);
    std::vector<int> expectedBar;
    for (int i = 1; i <= 14; ++i)
        expectedBar.push_back(6 * i);
    EXPECT_EQ(bars, expectedBar);
    EXPECT_EQ(splash.ProgressBar1->value(), 84);
    EXPECT_EQ(splash.Label1->text(), QStringLiteral("Hauptformular anzeigen..."));
    const QImage pictureImage = splash.grab().toImage();
    EXPECT_TRUE(pictureImage.save(QStringLiteral(VK_BUILD_DIR "/splash.png")));
    // The bar is filled up to 84 of its 100 and no further.
    const QRect bar = splash.ProgressBar1->geometry();
    const int y = bar.center().y();
    EXPECT_NE(pictureImage.pixel(bar.left() + bar.width() * 80 / 100, y), pictureImage.pixel(bar.left() + bar.width() * 90 / 100, y));

    // Every form the start owns is freed with it.
    std::vector<QPointer<QWidget>> made;
    for (QWidget* form : allForms())
        made.emplace_back(form);
    forms.reset();
    for (const QPointer<QWidget>& form : made)
        EXPECT_TRUE(form.isNull()); // freed with the start's forms
}

TEST_F(StartForms, MakingTheFormsArmsNoTimer)
{
    ASSERT_EQ(countingTimers(), 0);
    forms = std::make_unique<GameForms>();
    forms->CreateForms({});
    EXPECT_EQ(countingTimers(), 0);
    advanceVirtualTime(60000);
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(StartForms, TheMainWindowAndTheEditorShowTheFormsMadeAtStartEveryTime)
{
    launch();
    std::vector<QDialog*> shownNow;
    ScopedModalHook hook([&](QDialog& dialog) {
        shownNow.push_back(&dialog);
        if (auto* newGameForm = dynamic_cast<Tformneuspiel*>(&dialog))
            newGameForm->FileChoiceClick(); // the puzzle-file chooser inside it
        if (auto* highscoreForm = dynamic_cast<Tformhigh*>(&dialog))
            highscoreForm->DeletePlaceClick(); // the place-deleting dialog inside it
        dialog.reject();
    });
    for (int repeat = 0; repeat < 2; ++repeat) {
        entry(QStringLiteral("&Neues Spiel beginnen")).trigger();
        entry(QStringLiteral("&Optionen")).trigger();
        entry(QStringLiteral("&Über Lunara Kreis")).trigger();
        entry(QStringLiteral("&Highscore-Tabelle")).trigger();
    }
    std::vector<QDialog*> expected;
    for (int repeat = 0; repeat < 2; ++repeat)
        expected.insert(expected.end(), {forms->formneuspiel.get(), forms->ladenForm.get(), forms->formoptio.get(),
                                         forms->formueber.get(), forms->formhigh.get(),
                                         forms->formHighLoesch.get()});
    EXPECT_EQ(shownNow, expected);

    // The editor with a file of a few puzzles, so that its tools have something to show.
    const QString path = vk::testing::writePuzzleFile(QDir(programDir()).filePath(QStringLiteral("start.wbr")),
                                                       vk::testing::numberedPuzzles(3));
    forms->formmain->StartCommandLine(path);
    advanceVirtualTime(10);
    Tformedit& editor = *forms->formedit;
    ASSERT_TRUE(editor.isVisible());
    shownNow.clear();
    editor.files().Rtseldateiladen1Click();
    editor.files().Dateikonkatisieren1Click();
    editor.ShowStatistics();
    editor.FindDuplicates();
    editor.Wortrtsellschen1Click();
    EXPECT_EQ(shownNow, (std::vector<QDialog*>{forms->ladenForm.get(), forms->ladenForm.get(),
                                               forms->formstatis.get(), forms->formDoppelteFinden.get(),
                                               forms->formratloesch.get()}));
    editor.ShowOverview();
    EXPECT_TRUE(forms->formuebersic->isVisible());
    editor.close();
    advanceVirtualTime(10);
    EXPECT_FALSE(forms->formuebersic->isVisible());
    EXPECT_EQ(boxList.count(), 0u);

    // No second form of any kind came into being on the way.
    for (QWidget* form : allForms()) {
        int same = 0;
        for (QWidget* shownWindow : QApplication::topLevelWidgets())
            same += typeid(*shownWindow) == typeid(*form) ? 1 : 0;
        EXPECT_EQ(same, 1) << typeid(*form).name();
    }
}

TEST_F(StartForms, TheOptionsOpenOnTheirFirstPageAtTheFirstShowAndAlwaysWithTheLetterStyleOfTheSetting)
{
    struct Case {
        const char* saved; // "zeigeGerenderte" in the store
        bool rendered;
    } cases[] = {{"", true}, {"Ja", true}, {"Nein", false}, {"nein", false}};
    for (const Case& c : cases) {
        WriteSettingString("zeigeGerenderte", c.saved);
        forms.reset();
        forms = std::make_unique<GameForms>();
        forms->CreateForms({});
        forms->formmain->setQuitApplication([] {});
        Tformoptio& optionen = *forms->formoptio;
        optionen.setCurrentPage(4); // wherever it stood, the first show turns it back
        forms->ShowMainWindow({});
        EXPECT_EQ(optionen.currentPage(), 0) << c.saved;
        EXPECT_EQ(controls(optionen).RadioButton1->isChecked(), c.rendered) << c.saved;
        EXPECT_EQ(controls(optionen).RadioButton2->isChecked(), !c.rendered) << c.saved;
        // The font choice is greyed exactly for the pre-rendered letters.
        EXPECT_EQ(controls(optionen).ComboBox1->isEnabled(), !c.rendered) << c.saved;
        EXPECT_EQ(controls(optionen).CheckBox10->isEnabled(), !c.rendered) << c.saved;
    }
    ASSERT_FALSE(forms->formmain->game().settings().zeigeGerenderte);

    // The user turns to another page and the other style, and cancels.
    Tformoptio& optionen = *forms->formoptio;
    {
        ScopedModalHook hook([](QDialog& dialog) {
            auto& f = dynamic_cast<Tformoptio&>(dialog);
            EXPECT_EQ(f.currentPage(), 0);
            EXPECT_TRUE(controls(f).RadioButton2->isChecked());
            f.setCurrentPage(4);
            controls(f).RadioButton1->click();
            f.VKButton2Click();
        });
        entry(QStringLiteral("&Optionen")).trigger();
    }
    EXPECT_FALSE(forms->formmain->game().settings().zeigeGerenderte);
    // A later show of the main window (as after the editor) reads nothing again.
    forms->formmain->hide();
    forms->formmain->show();
    advanceVirtualTime(10);
    EXPECT_EQ(optionen.currentPage(), 4);
    EXPECT_TRUE(controls(optionen).RadioButton1->isChecked());
    // The dialog stays on the page the user left; the cancelled style is not taken by "OK".
    {
        ScopedModalHook hook([](QDialog& dialog) {
            auto& f = dynamic_cast<Tformoptio&>(dialog);
            EXPECT_EQ(f.currentPage(), 4);
            EXPECT_TRUE(controls(f).RadioButton2->isChecked());
            f.VKButton1Click();
        });
        entry(QStringLiteral("&Optionen")).trigger();
    }
    EXPECT_FALSE(forms->formmain->game().settings().zeigeGerenderte);
    EXPECT_EQ(boxList.count(), 0u);
}

} // namespace

namespace {

TEST_F(StartForms, EveryCaptionReadsAsItsFormSetsItWithNoDisplayNameForTheWindowSystemToAppend)
{
    const QString name = QCoreApplication::applicationName();
    SetUpApplication();
    // The window system appends a display name that was set to every caption; one that was never
    // set follows the application's name.
    QCoreApplication::setApplicationName(QStringLiteral("probe-name"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe-name"));
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(applicationTitle(), QStringLiteral("Lunara Kreis  ")); // the boxes' title

    launch();
    const std::vector<std::pair<QWidget*, QString>> cases = {
        {forms->formmain.get(), QStringLiteral("Lunara Kreis  ")},
        {forms->formueber.get(), QStringLiteral("Über Lunara Kreis...")},
        {forms->formoptio.get(), QStringLiteral("Hier können Sie Lunara Kreis an Ihre Wünsche anpassen...")},
        {forms->formhigh.get(), QStringLiteral("Highscore-Tabelle")},
        {forms->formneuspiel.get(), QStringLiteral("Neues Spiel")},
        {forms->formzwistand.get(), QStringLiteral("Der aktuelle Zwischenstand...")},
        {forms->formKommentar.get(), QStringLiteral("Kommentar zu diesem Rätsel...")},
        {forms->formuebersic.get(), QStringLiteral("Übersicht aller Worträtsel...")},
        {forms->formstatis.get(), QStringLiteral("Statistik")},
        {forms->formDoppelteFinden.get(), QStringLiteral("Doppelte Worträtsel finden...")},
        {forms->formPasswortAbfrage.get(), QStringLiteral("Passwort erforderlich...")},
        {forms->formratloesch.get(), QStringLiteral("Welche Worträtsel sollen gelöscht werden?")},
    };
    for (const auto& [form, caption] : cases) {
        ASSERT_NE(form, nullptr) << caption.toStdString();
        EXPECT_EQ(form->windowTitle(), caption);
        form->winId(); // the window the window system shows carries exactly that caption
        ASSERT_NE(form->windowHandle(), nullptr);
        EXPECT_EQ(form->windowHandle()->title(), caption);
    }
}

} // namespace

TEST_F(StartForms, AQuitRequestAsksTheEditorFirstAndTearsNothingDownUntilTheQuitIsCertain)
{
    launch();
    int ended = 0;
    forms->formmain->setQuitApplication([&] { ++ended; });
    GameProbe::settings(forms->formmain->game()).ZeichenGroesse = 33;
    const QString path = vk::testing::writePuzzleFile(QDir(programDir()).filePath(QStringLiteral("ende.wbr")),
                                                       vk::testing::numberedPuzzles(2));
    forms->formmain->StartCommandLine(path);
    advanceVirtualTime(10);
    Tformedit& editor = *forms->formedit;
    ASSERT_TRUE(editor.isVisible());
    editor.SetModifiedMark();

    // "No, keep editing": the program goes on as it was, settings unwritten, nothing ended.
    boxList.answerNext(MsgAnswer::No);
    EXPECT_FALSE(forms->EndOnRequest());
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_TRUE(boxList.boxes()[0].text.startsWith("Sie haben die Rätseldatei geändert!"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(ended, 0);
    EXPECT_NE(ReadSettingString("ZeichenGroesse"), "33");
    // The editor still gives the main window back when it is closed later.
    EXPECT_TRUE(static_cast<bool>(editor.OnEditorClosed));

    // "Yes": the editor closes without bringing the main window back, then the program ends.
    boxList.answerNext(MsgAnswer::Yes);
    EXPECT_TRUE(forms->EndOnRequest());
    EXPECT_EQ(boxList.count(), 2u);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(forms->formmain->isVisible());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "33");
}

TEST_F(StartForms, AQuitSignalDuringAGameEndsItWithoutAQuestionAndWritesTheSettings)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        forms.reset();
        launch();
        int ended = 0;
        forms->formmain->setQuitApplication([&] { ++ended; });
        GameProbe::settings(forms->formmain->game()).ZeichenGroesse = 33 + signal;
        GameProbe::state(forms->formmain->game()).SpielLaeuft = true;
        EndOnQuitSignals(*forms);
        ::raise(signal);
        for (int round = 0; round < 500 && ended == 0; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        onQuitSignals({});
        EXPECT_EQ(ended, 1) << signal;
        EXPECT_EQ(boxList.count(), 0u) << "a signal was asked like a click: "
                                       << (boxList.count() ? boxList.boxes()[0].text.toStdString() : "");
        EXPECT_FALSE(forms->formmain->game().state().SpielLaeuft);
        EXPECT_FALSE(forms->formmain->isVisible());
        EXPECT_EQ(ReadSettingString("ZeichenGroesse"), std::to_string(33 + signal));
        boxList.clear();
    }
}

TEST_F(StartForms, AQuitSignalWhileAQuestionIsOpenEndsTheGameAndWritesTheSettings)
{
    struct Case {
        QString item;     // the menu item that asks
        QString question; // on screen when the signal comes
    } cases[] = {
        {QStringLiteral("Lunara Kreis &beenden"), QStringLiteral("Wollen Sie Lunara Kreis wirklich beenden?")},
        {QStringLiteral("Laufendes Spiel &abbrechen"), QStringLiteral("Wollen Sie wirklich das laufende Spiel abbrechen?")},
    };
    // The boxes are real dialogs here, not the recorder's answers.
    setMessageBoxService(nullptr);
    struct RecorderBack {
        MessageBoxRecorder& recorder;
        ~RecorderBack() { setMessageBoxService(&recorder); }
    } back{boxList};
    for (const int signal : {SIGTERM, SIGINT}) {
        for (const Case& c : cases) {
            forms.reset();
            launch();
            int ended = 0;
            // As the program does: its quit ends every running loop, the question's too.
            forms->formmain->setQuitApplication([&] {
                ++ended;
                QCoreApplication::quit();
            });
            GameProbe::settings(forms->formmain->game()).ZeichenGroesse = 40 + signal;
            GameProbe::state(forms->formmain->game()).SpielLaeuft = true;
            EndOnQuitSignals(*forms);
            // The question is a real box on the screen; while it waits for the user, the desktop
            // asks the program to end. Should the box still stand much later, the user says "No".
            QString asked;
            QObject thisCase; // its timers go with it
            QTimer::singleShot(100, &thisCase, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    asked = box->text();
                ::raise(signal);
            });
            QTimer::singleShot(3000, &thisCase, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::No)->click();
            });
            entry(c.item).trigger();
            for (int round = 0; round < 100 && ended == 0; ++round)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            onQuitSignals({});
            const std::string name = c.question.toStdString() + " / " + std::to_string(signal);
            EXPECT_EQ(asked, c.question) << name;
            EXPECT_EQ(ended, 1) << name;
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name;
            EXPECT_FALSE(forms->formmain->game().state().SpielLaeuft) << name;
            EXPECT_FALSE(forms->formmain->isVisible()) << name;
            EXPECT_EQ(ReadSettingString("ZeichenGroesse"), std::to_string(40 + signal)) << name;
        }
    }
}

TEST_F(StartForms, AQuitSignalStillLetsTheEditorAskAboutUnsavedChanges)
{
    launch();
    int ended = 0;
    forms->formmain->setQuitApplication([&] { ++ended; });
    const QString path = vk::testing::writePuzzleFile(QDir(programDir()).filePath(QStringLiteral("signal.wbr")),
                                                       vk::testing::numberedPuzzles(2));
    forms->formmain->StartCommandLine(path);
    advanceVirtualTime(10);
    ASSERT_TRUE(forms->formedit->isVisible());
    forms->formedit->SetModifiedMark();
    EndOnQuitSignals(*forms);
    boxList.answerNext(MsgAnswer::No);
    ::raise(SIGTERM);
    for (int round = 0; round < 500 && boxList.count() == 0; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    onQuitSignals({});
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_TRUE(boxList.boxes()[0].text.startsWith("Sie haben die Rätseldatei geändert!"));
    EXPECT_TRUE(forms->formedit->isVisible());
    EXPECT_EQ(ended, 0);
}

TEST_F(StartForms, ARefusalHintInEveryFormLetsTheNextClickThroughAndGoesWithTheFocus)
{
    launch();
    std::vector<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!qobject_cast<QMenu*>(window) && !vk::testing::isTipWindow(window))
            windows.push_back(window);
    QStringList hinted;
    for (QWidget* window : windows) {
        if (vk::testing::textFields(window).empty())
            continue;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << vk::testing::windowClass(*window).toStdString();
        for (QWidget* field : vk::testing::textFields(window)) {
            const QString name = vk::testing::fieldName(window, field);
            bool shown = false;
            EXPECT_EQ(vk::testing::checkRefusalHint(window, field, shown), "") << name.toStdString();
            if (shown)
                hinted << name;
        }
        window->hide();
    }
    // The password prompt, the new game's four names, the editor's category and comment at least.
    EXPECT_GE(hinted.size(), 7) << hinted.join(QStringLiteral(", ")).toStdString();
}

TEST_F(StartForms, ASecondQuitSignalWaitsForTheEditorsQuestionAndFollowsItsAnswer)
{
    struct Case {
        const char* name;
        bool userAsked; // the question came from the user's own "Beenden", else from a first signal
        bool yes;       // the user's answer, given after the (further) signal
    } cases[] = {
        {"signal, then a second signal, No", false, false},
        {"signal, then a second signal, Yes", false, true},
        {"Beenden, then a signal, No", true, false},
        {"Beenden, then a signal, Yes", true, true},
    };
    // The question is a real box on the screen, not the recorder's answer.
    setMessageBoxService(nullptr);
    struct RecorderBack {
        MessageBoxRecorder& recorder;
        ~RecorderBack() { setMessageBoxService(&recorder); }
    } back{boxList};
    int round = 0;
    for (const Case& c : cases) {
        const int first = ++round % 2 ? SIGTERM : SIGINT;
        const int second = first == SIGTERM ? SIGINT : SIGTERM;
        forms.reset();
        launch();
        int ended = 0;
        // As the program does: its quit ends every running loop.
        forms->formmain->setQuitApplication([&] {
            ++ended;
            QCoreApplication::quit();
        });
        const QString path = vk::testing::writePuzzleFile(QDir(programDir()).filePath(QStringLiteral("signal.wbr")),
                                                           vk::testing::numberedPuzzles(2));
        forms->formmain->StartCommandLine(path);
        advanceVirtualTime(10);
        ASSERT_TRUE(forms->formedit->isVisible()) << c.name;
        forms->formedit->SetModifiedMark();
        EndOnQuitSignals(*forms);

        QString asked;
        bool standing = false;
        bool editorShown = false;
        int endedMeanwhile = -1;
        bool answered = false;
        QObject thisCase; // its timers go with it
        QTimer::singleShot(100, &thisCase, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                asked = box->text();
            ::raise(c.userAsked ? first : second);
        });
        // Well after the signal: the question still stands, nothing ended; the user answers.
        QTimer::singleShot(800, &thisCase, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            standing = box && box->text() == asked;
            editorShown = forms->formedit->isVisible();
            endedMeanwhile = ended;
            if (box)
                box->button(c.yes ? QMessageBox::Yes : QMessageBox::No)->click();
            answered = true;
        });
        if (c.userAsked) {
            QAction* quit = nullptr;
            for (QAction* action : forms->formedit->findChildren<QAction*>())
                if (action->text() == QStringLiteral("Rätseleditor &beenden"))
                    quit = action;
            ASSERT_NE(quit, nullptr);
            quit->trigger();
        } else {
            ::raise(first);
        }
        for (int wait = 0; wait < 300 && !(answered && QApplication::activeModalWidget() == nullptr); ++wait)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (int wait = 0; wait < 20; ++wait)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        onQuitSignals({});
        EXPECT_TRUE(asked.startsWith(QStringLiteral("Sie haben die Rätseldatei geändert!"))) << c.name;
        EXPECT_TRUE(standing) << c.name << ": the question went without an answer";
        EXPECT_TRUE(editorShown) << c.name;
        EXPECT_EQ(endedMeanwhile, 0) << c.name;
        // "Yes" lets the editor go and the program end; "No" keeps both.
        EXPECT_EQ(ended, c.yes ? 1 : 0) << c.name;
        EXPECT_EQ(forms->formedit->isVisible(), !c.yes) << c.name;
        EXPECT_FALSE(forms->formmain->isVisible()) << c.name;
    }
}

TEST_F(StartForms, EveryTextFieldOfEveryFormRefusesWhatWindows1252CannotHold)
{
    // Fields whose text is not kept as Windows-1252 take any character, each for its reason.
    const QStringList exceptions = {
        // The sound set's path is kept in its real spelling, as every path the user chose.
        QStringLiteral("Tformoptio/edKlangset"),
        // The overview's search term is only looked for in the shown texts, never kept.
        QStringLiteral("Tformuebersic/Edit1"),
    };
    launch();
    // Every window the program made at its start, so that a form added later is typed into too.
    std::vector<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!qobject_cast<QMenu*>(window) && !vk::testing::isTipWindow(window))
            windows.push_back(window);
    for (QWidget* form : allForms())
        EXPECT_NE(std::find(windows.begin(), windows.end(), form), windows.end()) << typeid(*form).name();

    QStringList named;
    int typedInto = 0;
    for (QWidget* window : windows) {
        if (vk::testing::textFields(window).empty())
            continue;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << vk::testing::windowClass(*window).toStdString();
        for (const auto& [field, result] : vk::testing::typeIntoEveryField(window, QStringLiteral("Ж"), exceptions)) {
            EXPECT_EQ(result, "") << field.toStdString();
            ++typedInto;
        }
        for (QWidget* field : vk::testing::textFields(window))
            named << vk::testing::fieldName(window, field);
        window->hide();
    }
    for (const QString& exception : exceptions)
        EXPECT_TRUE(named.contains(exception)) << "no such field: " << exception.toStdString();
    // The password prompt, the options (passwords, fields), the new game's names, the editor's
    // fields at least.
    EXPECT_GE(typedInto, 10);
}
