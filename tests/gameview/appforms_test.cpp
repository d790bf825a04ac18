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
#include "gameview/highloesch.h"
#include "gameview/highscoreform.h"
#include "gameview/kommentar.h"
#include "gameview/neuspiel.h"
#include "gameview/optionen.h"
#include "optionsprobe.h"
#include "rules/settings.h"
#include "app/start.h"
#include "gameview/ueber.h"
#include "gameview/mainwindow.h"
#include "gameview/zwischenst.h"
#include "mainwindow_fixtures.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/language.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/timer.h"
#include "tests/editor/editor_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <typeinfo>

using namespace vk;

namespace {

class Startformen : public vk::testing::FreshScreenInVirtualTime {
protected:
    void TearDown() override
    {
        formen.reset();
        FreshScreenInVirtualTime::TearDown();
    }

    // Makes the forms and shows the main window, as the program start does.
    Tformmain& starte()
    {
        formen = std::make_unique<Spielformen>();
        formen->Erstelle({});
        formen->formmain->AnwendungBeenden = [] {};
        formen->ZeigeHauptfenster({});
        advanceVirtualTime(10);
        return *formen->formmain;
    }
    QAction& eintrag(const QString& text) const
    {
        for (QAction* aktion : formen->formmain->menuBar()->findChildren<QAction*>())
            if (aktion->text() == text)
                return *aktion;
        ADD_FAILURE() << text.toStdString();
        throw std::runtime_error("no such menu item");
    }
    // Every form of the start, in the order made.
    std::vector<QWidget*> alleFormen() const
    {
        return {formen->formPasswortAbfrage.get(), formen->formKommentar.get(), formen->formDoppelteFinden.get(),
                formen->formmain.get(), formen->formneuspiel.get(), formen->formueber.get(),
                formen->formedit.get(), formen->formzwistand.get(), formen->formuebersic.get(),
                formen->formstatis.get(), formen->formhigh.get(), formen->formfort.get(),
                formen->formoptio.get(), formen->ladenForm.get(), formen->formratloesch.get(),
                formen->formHighLoesch.get()};
    }

    std::unique_ptr<Spielformen> formen;
    MessageBoxRecorder boxen;
};

TEST_F(Startformen, TheSplashStepsThroughEveryFormInTheStartsOrderAndEndsAt84)
{
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin")); // the splash picture
    // Each step's text with the form it makes; the form is made after its text.
    const std::vector<std::pair<QString, std::function<QWidget*()>>> tabelle = {
        {"Haupt-Formular", [this]() -> QWidget* { return formen->formmain.get(); }},
        {"Formular neues Spiel", [this]() -> QWidget* { return formen->formneuspiel.get(); }},
        {"About-Box", [this]() -> QWidget* { return formen->formueber.get(); }},
        {"Worträtsel-Editor", [this]() -> QWidget* { return formen->formedit.get(); }},
        {"Zwischenanzeige", [this]() -> QWidget* { return formen->formzwistand.get(); }},
        {"Übersicht", [this]() -> QWidget* { return formen->formuebersic.get(); }},
        {"Statistik", [this]() -> QWidget* { return formen->formstatis.get(); }},
        {"Highscore", [this]() -> QWidget* { return formen->formhigh.get(); }},
        {"Fortschritt", [this]() -> QWidget* { return formen->formfort.get(); }},
        {"Optionen", [this]() -> QWidget* { return formen->formoptio.get(); }},
        {"Laden", [this]() -> QWidget* { return formen->ladenForm.get(); }},
        {"Rätsel-löschen-Formular", [this]() -> QWidget* { return formen->formratloesch.get(); }},
        {"Highscore-löschen-Forumlar", [this]() -> QWidget* { return formen->formHighLoesch.get(); }},
    };
    TformSplash splash;
    splash.show();
    std::vector<QString> texte;
    std::vector<int> balken;
    const auto schritt = [&](const QString& text) {
        const std::size_t n = texte.size();
        if (n < tabelle.size()) {
            EXPECT_EQ(tabelle[n].second(), nullptr) << text.toStdString(); // not made yet
            if (n > 0) {
                EXPECT_NE(tabelle[n - 1].second(), nullptr) << text.toStdString();
            }
        }
        // Before the first step already: the password prompt, the comment box, the duplicate search.
        EXPECT_NE(formen->formPasswortAbfrage, nullptr);
        EXPECT_NE(formen->formKommentar, nullptr);
        EXPECT_NE(formen->formDoppelteFinden, nullptr);
        splash.SplashSchritt(text);
        texte.push_back(text);
        balken.push_back(splash.ProgressBar1->value());
    };
    formen = std::make_unique<Spielformen>();
    formen->Erstelle(schritt);
    formen->formmain->AnwendungBeenden = [] {};
    EXPECT_FALSE(formen->formmain->isVisible());
    EXPECT_EQ(texte.size(), tabelle.size());
    EXPECT_NE(tabelle.back().second(), nullptr);
    formen->ZeigeHauptfenster(schritt);
    EXPECT_TRUE(formen->formmain->isVisible());

    std::vector<QString> erwartet;
    for (const auto& zeile : tabelle)
        erwartet.push_back(zeile.first);
    erwartet.push_back(QStringLiteral("Hauptformular anzeigen"));
    EXPECT_EQ(texte, erwartet);
    std::vector<int> erwarteteBalken;
    for (int i = 1; i <= 14; ++i)
        erwarteteBalken.push_back(6 * i);
    EXPECT_EQ(balken, erwarteteBalken);
    EXPECT_EQ(splash.ProgressBar1->value(), 84);
    EXPECT_EQ(splash.Label1->text(), QStringLiteral("Hauptformular anzeigen..."));
    const QImage bild = splash.grab().toImage();
    EXPECT_TRUE(bild.save(QStringLiteral(VK_BUILD_DIR "/splash.png")));
    // The bar is filled up to 84 of its 100 and no further.
    const QRect bar = splash.ProgressBar1->geometry();
    const int y = bar.center().y();
    EXPECT_NE(bild.pixel(bar.left() + bar.width() * 80 / 100, y), bild.pixel(bar.left() + bar.width() * 90 / 100, y));

    // Every form the start owns is freed with it.
    std::vector<QPointer<QWidget>> gemacht;
    for (QWidget* form : alleFormen())
        gemacht.emplace_back(form);
    formen.reset();
    for (const QPointer<QWidget>& form : gemacht)
        EXPECT_TRUE(form.isNull()); // freed with the start's forms
}

TEST_F(Startformen, MakingTheFormsArmsNoTimer)
{
    ASSERT_EQ(countingTimers(), 0);
    formen = std::make_unique<Spielformen>();
    formen->Erstelle({});
    EXPECT_EQ(countingTimers(), 0);
    advanceVirtualTime(60000);
    EXPECT_EQ(boxen.count(), 0u);
}

TEST_F(Startformen, TheMainWindowAndTheEditorShowTheFormsMadeAtStartEveryTime)
{
    starte();
    std::vector<QDialog*> gezeigt;
    ScopedModalHook hook([&](QDialog& dialog) {
        gezeigt.push_back(&dialog);
        if (auto* neu = dynamic_cast<Tformneuspiel*>(&dialog))
            neu->DateiwahlClick(); // the puzzle-file chooser inside it
        if (auto* tabelle = dynamic_cast<Tformhigh*>(&dialog))
            tabelle->PlatzLoeschenClick(); // the place-deleting dialog inside it
        dialog.reject();
    });
    for (int mal = 0; mal < 2; ++mal) {
        eintrag(QStringLiteral("&Neues Spiel beginnen")).trigger();
        eintrag(QStringLiteral("&Optionen")).trigger();
        eintrag(QStringLiteral("&Über Lunara Kreis")).trigger();
        eintrag(QStringLiteral("&Highscore-Tabelle")).trigger();
    }
    std::vector<QDialog*> erwartet;
    for (int mal = 0; mal < 2; ++mal)
        erwartet.insert(erwartet.end(), {formen->formneuspiel.get(), formen->ladenForm.get(), formen->formoptio.get(),
                                         formen->formueber.get(), formen->formhigh.get(),
                                         formen->formHighLoesch.get()});
    EXPECT_EQ(gezeigt, erwartet);

    // The editor with a file of a few puzzles, so that its tools have something to show.
    const QString datei = vk::testing::writePuzzleFile(QDir(programmordner()).filePath(QStringLiteral("start.wbr")),
                                                       vk::testing::numberedPuzzles(3));
    formen->formmain->StarteKommandozeile(datei);
    advanceVirtualTime(10);
    Tformedit& editor = *formen->formedit;
    ASSERT_TRUE(editor.isVisible());
    gezeigt.clear();
    editor.Rtseldateiladen1Click();
    editor.Dateikonkatisieren1Click();
    editor.ShowStatistics();
    editor.FindDuplicates();
    editor.Wortrtsellschen1Click();
    EXPECT_EQ(gezeigt, (std::vector<QDialog*>{formen->ladenForm.get(), formen->ladenForm.get(),
                                               formen->formstatis.get(), formen->formDoppelteFinden.get(),
                                               formen->formratloesch.get()}));
    editor.ShowOverview();
    EXPECT_TRUE(formen->formuebersic->isVisible());
    editor.close();
    advanceVirtualTime(10);
    EXPECT_FALSE(formen->formuebersic->isVisible());
    EXPECT_EQ(boxen.count(), 0u);

    // No second form of any kind came into being on the way.
    for (QWidget* form : alleFormen()) {
        int gleiche = 0;
        for (QWidget* fenster : QApplication::topLevelWidgets())
            gleiche += typeid(*fenster) == typeid(*form) ? 1 : 0;
        EXPECT_EQ(gleiche, 1) << typeid(*form).name();
    }
}

TEST_F(Startformen, TheOptionsOpenOnTheirFirstPageAtTheFirstShowAndAlwaysWithTheLetterStyleOfTheSetting)
{
    struct Fall {
        const char* gespeichert; // "zeigeGerenderte" in the store
        bool gerendert;
    } faelle[] = {{"", true}, {"Ja", true}, {"Nein", false}, {"nein", false}};
    for (const Fall& fall : faelle) {
        WriteSettingString("zeigeGerenderte", fall.gespeichert);
        formen.reset();
        formen = std::make_unique<Spielformen>();
        formen->Erstelle({});
        formen->formmain->AnwendungBeenden = [] {};
        Tformoptio& optionen = *formen->formoptio;
        optionen.setCurrentPage(4); // wherever it stood, the first show turns it back
        formen->ZeigeHauptfenster({});
        EXPECT_EQ(optionen.currentPage(), 0) << fall.gespeichert;
        EXPECT_EQ(controls(optionen).RadioButton1->isChecked(), fall.gerendert) << fall.gespeichert;
        EXPECT_EQ(controls(optionen).RadioButton2->isChecked(), !fall.gerendert) << fall.gespeichert;
        // The font choice is greyed exactly for the pre-rendered letters.
        EXPECT_EQ(controls(optionen).ComboBox1->isEnabled(), !fall.gerendert) << fall.gespeichert;
        EXPECT_EQ(controls(optionen).CheckBox10->isEnabled(), !fall.gerendert) << fall.gespeichert;
    }
    ASSERT_FALSE(formen->formmain->game().settings.zeigeGerenderte);

    // The user turns to another page and the other style, and cancels.
    Tformoptio& optionen = *formen->formoptio;
    {
        ScopedModalHook hook([](QDialog& dialog) {
            auto& f = dynamic_cast<Tformoptio&>(dialog);
            EXPECT_EQ(f.currentPage(), 0);
            EXPECT_TRUE(controls(f).RadioButton2->isChecked());
            f.setCurrentPage(4);
            controls(f).RadioButton1->click();
            f.VKButton2Click();
        });
        eintrag(QStringLiteral("&Optionen")).trigger();
    }
    EXPECT_FALSE(formen->formmain->game().settings.zeigeGerenderte);
    // A later show of the main window (as after the editor) reads nothing again.
    formen->formmain->hide();
    formen->formmain->show();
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
        eintrag(QStringLiteral("&Optionen")).trigger();
    }
    EXPECT_FALSE(formen->formmain->game().settings.zeigeGerenderte);
    EXPECT_EQ(boxen.count(), 0u);
}

} // namespace

namespace {

TEST_F(Startformen, EveryCaptionReadsAsItsFormSetsItWithNoDisplayNameForTheWindowSystemToAppend)
{
    const QString name = QCoreApplication::applicationName();
    RichteAnwendungEin();
    // The window system appends a display name that was set to every caption; one that was never
    // set follows the application's name.
    QCoreApplication::setApplicationName(QStringLiteral("probe-name"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe-name"));
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(applicationTitle(), QStringLiteral("Lunara Kreis  ")); // the boxes' title

    starte();
    const std::vector<std::pair<QWidget*, QString>> faelle = {
        {formen->formmain.get(), QStringLiteral("Lunara Kreis  ")},
        {formen->formueber.get(), QStringLiteral("Über Lunara Kreis...")},
        {formen->formoptio.get(), QStringLiteral("Hier können Sie Lunara Kreis an Ihre Wünsche anpassen...")},
        {formen->formhigh.get(), QStringLiteral("Highscore-Tabelle")},
        {formen->formneuspiel.get(), QStringLiteral("Neues Spiel")},
        {formen->formzwistand.get(), QStringLiteral("Der aktuelle Zwischenstand...")},
        {formen->formKommentar.get(), QStringLiteral("Kommentar zu diesem Rätsel...")},
        {formen->formuebersic.get(), QStringLiteral("Übersicht aller Worträtsel...")},
        {formen->formstatis.get(), QStringLiteral("Statistik")},
        {formen->formDoppelteFinden.get(), QStringLiteral("Doppelte Worträtsel finden...")},
        {formen->formPasswortAbfrage.get(), QStringLiteral("Passwort erforderlich...")},
        {formen->formratloesch.get(), QStringLiteral("Welche Worträtsel sollen gelöscht werden?")},
    };
    for (const auto& [form, caption] : faelle) {
        ASSERT_NE(form, nullptr) << caption.toStdString();
        EXPECT_EQ(form->windowTitle(), caption);
        form->winId(); // the window the window system shows carries exactly that caption
        ASSERT_NE(form->windowHandle(), nullptr);
        EXPECT_EQ(form->windowHandle()->title(), caption);
    }
}

} // namespace

TEST_F(Startformen, AQuitRequestAsksTheEditorFirstAndTearsNothingDownUntilTheQuitIsCertain)
{
    starte();
    int beendet = 0;
    formen->formmain->AnwendungBeenden = [&] { ++beendet; };
    formen->formmain->game().settings.ZeichenGroesse = 33;
    const QString datei = vk::testing::writePuzzleFile(QDir(programmordner()).filePath(QStringLiteral("ende.wbr")),
                                                       vk::testing::numberedPuzzles(2));
    formen->formmain->StarteKommandozeile(datei);
    advanceVirtualTime(10);
    Tformedit& editor = *formen->formedit;
    ASSERT_TRUE(editor.isVisible());
    editor.SetModifiedMark();

    // "No, keep editing": the program goes on as it was, settings unwritten, nothing ended.
    boxen.answerNext(MsgAnswer::No);
    EXPECT_FALSE(formen->BeendeAufWunsch());
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_TRUE(boxen.boxes()[0].text.startsWith("Sie haben die Rätseldatei geändert!"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(beendet, 0);
    EXPECT_NE(ReadSettingString("ZeichenGroesse"), "33");
    // The editor still gives the main window back when it is closed later.
    EXPECT_TRUE(static_cast<bool>(editor.OnEditorClosed));

    // "Yes": the editor closes without bringing the main window back, then the program ends.
    boxen.answerNext(MsgAnswer::Yes);
    EXPECT_TRUE(formen->BeendeAufWunsch());
    EXPECT_EQ(boxen.count(), 2u);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(formen->formmain->isVisible());
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "33");
}
