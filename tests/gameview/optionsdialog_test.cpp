/*
 * Tests the options dialog Tformoptio by running ShowModal under a modal hook. The hook hands the
 * options form to the test's steps, answers any file dialog with fileToChoose (or rejects it when
 * that is empty) and answers the wave chooser with waveToChoose. The apply callback copies the
 * applied settings back into the fixture's settings, and a counter records each time the board
 * font is set. Results are compared through allValues, which reads every setting of the settings
 * table as text. Other checks come from probes that report which table entries a control shows,
 * from values read back from the settings store, from recorded message boxes and sound plays, and
 * from written sound set files.
 */
#include "gameview/optionsdialog.h"
#include "tests/support/optionsprobe.h"

#include "platform/widgets/ansifield.h"
#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/xml.h"
#include "rules/game.h"
#include "gameview/assetcheck.h"
#include "gameview/openwavedialog.h"
#include "rules/settingsstore.h"
#include "rules/passwordhash.h"
#include "gameview/gamesounds.h"
#include "tests/support/mainwindow_fixtures.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/folders.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/wavefile.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"
#include "tests/support/typing.h"
#include "tests/support/tipshot.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QWindow>

#include <functional>
#include <map>
#include <optional>
#include <set>

using namespace vk;

namespace {

// Every setting as text, by name, read through the settings table.
std::map<std::string, QString> allValues(GameSettings& s)
{
    // Keyed by setting name, so comparing two maps compares every setting of the table at once.
    std::map<std::string, QString> values;
    for (const SettingEntry& e : SettingsTable())
        values[std::string(e.name)] = std::visit(
            [](auto* setting) {
                // QString fields are taken as they are and numeric fields go through
                // QString::number, so each alternative of the field variant gives text.
                if constexpr (std::is_same_v<std::remove_pointer_t<decltype(setting)>, QString>)
                    return *setting;
                else
                    return QString::number(*setting);
            },
            e.field(s));
    return values;
}

// A short wave that tells its sound apart by its samples.
std::string waveOf(int id)
{
    // 441 samples at 44100 Hz is 10 ms of mono, and every sample is id*100 (id 3 gives 300). The
    // bytes therefore differ per id and reveal which file a sound came from.
    return encodeWave16(std::vector<std::int16_t>(441, std::int16_t(id * 100)), 44100, 1);
}

std::string readAll(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty string, which never equals a non-empty wave.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// On the mark of a radio button or check box (its empty right part takes no clicks).
void clickMark(QWidget* box)
{
    // x = 6 hits the mark at the left edge; the vertical centre keeps the click inside the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

class OptionsForm : public vk::testing::FreshState {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the changes made here wrap its
        // state.
        FreshState::SetUp();
        ASSERT_TRUE(files.isValid());
        // Documents points into the temporary folder, so nothing lands in the user's real folder.
        setSpecialFolder(SpecialFolder::Documents, files.path());
        // Fixed display facts keep the dialog's layout independent of the machine running the
        // tests.
        setDisplayFacts({32, 1920, 1080, 96});
        useVirtualTime(0);
    }
    void TearDown() override
    {
        useRealTime();
        resetDisplayFacts();
        setSpecialFolder(SpecialFolder::Documents, QString());
        FreshState::TearDown();
    }

    // Shows the dialog for the settings with the user's part played by the steps; file
    // dialogs inside it choose fileToChoose, the wave chooser chooses waveToChoose.
    bool run(const std::function<void(Tformoptio&)>& user)
    {
        ScopedModalHook hook([&](QDialog& shown) {
            // The options form itself: the test's steps act as the user.
            if (auto* form = dynamic_cast<Tformoptio*>(&shown)) {
                user(*form);
            } else if (auto* files = dynamic_cast<QFileDialog*>(&shown)) {
                fileDialogTitles.push_back(files->windowTitle());
                // An empty fileToChoose makes the file dialog behave as if cancelled.
                if (fileToChoose.isEmpty()) {
                    files->reject();
                } else {
                    files->selectFile(fileToChoose);
                    // Accepts the dialog with the chosen file selected, so the dialog reports that
                    // file.
                    static_cast<QDialog*>(files)->done(QDialog::Accepted);
                }
            } else if (auto* chooser = dynamic_cast<THilfsForm*>(&shown)) {
                if (waveToChoose.isEmpty()) {
                    // An empty waveToChoose cancels the chooser; otherwise the wave is clicked and
                    // taken with OK.
                    chooser->CancelClick();
                } else {
                    chooser->FileClick(waveToChoose);
                    chooser->OkClick();
                }
            }
        });
        // Settings change only through the apply callback, so a cancelled dialog leaves them as
        // they were; the second callback counts board font settings.
        return dialog.ShowModal(
            settings, [this](const GameSettings& applied) { settings = applied; }, [this] { ++boardFontSet; });
    }
    QString file(const QString& name, const std::string& bytes)
    {
        // Writes the bytes into the temporary folder and returns the full path.
        const QString path = QDir(files.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
        return path;
    }
    // Fills every sound row with its own wave file.
    void fillSoundRows(Tformoptio& form)
    {
        // One file per row, named and filled by its sound id, so each later play can be traced
        // back to its row.
        for (const auto& row : controls(form).SoundLines)
            row.edit->setText(file(QStringLiteral("klang%1.wav").arg(row.soundId), waveOf(row.soundId)));
    }

    QTemporaryDir files;
    MessageBoxRecorder boxes;
    AudioRecorder audio;
    // One dialog object serves every run of a test, so a later show must refill its controls from
    // the settings.
    Tformoptio dialog;
    QString fileToChoose;
    QString waveToChoose;
    // The title of each file dialog shown, in order.
    std::vector<QString> fileDialogTitles;
    int boardFontSet = 0;
};

} // namespace

TEST_F(OptionsForm, ShowFillsEveryControlFromTheSettings)
{
    settings.SloMo = false;
    settings.zeigeGerenderte = false;
    // Matched to the installed "Courier New" regardless of case.
    settings.zeisatz = "courier new"; // found without regard to case
    settings.ZeichenGroesse = 33;
    settings.schatten = false;
    settings.Sounds = false;
    settings.nimmKlangset = false;
    settings.nimmEigene = true;
    settings.Klangsetname = "/irgendwo/mein.ks";
    settings.nimmBankrott = true;
    // OwnFiles is indexed by the sound's slot, not by its id.
    settings.OwnFiles[std::size_t(soundInfo(SoundBankrupt).slot)] = "/klaenge/pleite.wav";
    settings.TimBedenk = 7;
    settings.TimBonusLoesen = 45;
    settings.VokalKosten = 450;
    settings.WerteInDerZweitenRunde = 2;
    settings.WerteInDerDrittenRunde = 3;
    settings.RegelnBonus = 3;
    settings.zeigeKommentare = false;
    settings.SensitivityRegler = 55;
    const bool ok = run([&](Tformoptio& f) {
        EXPECT_EQ(f.windowTitle(), "Hier können Sie Lunara Kreis an Ihre Wünsche anpassen...");
        EXPECT_EQ(controls(f).Label901->caption(), " Optionen");
        EXPECT_FALSE(controls(f).CheckBox1->isChecked());
        EXPECT_TRUE(controls(f).CheckBox2->isChecked());
        EXPECT_TRUE(controls(f).RadioButton2->isChecked());
        EXPECT_TRUE(controls(f).ComboBox1->isEnabled());
        EXPECT_EQ(controls(f).ComboBox1->currentText(), "Courier New");
        EXPECT_EQ(controls(f).SpinEdit1->value(), 33);
        EXPECT_FALSE(controls(f).CheckBox10->isChecked());
        EXPECT_FALSE(controls(f).ckPlaySounds->isChecked());
        EXPECT_TRUE(controls(f).radioEigene->isChecked());
        EXPECT_FALSE(controls(f).radioKlangset->isChecked());
        EXPECT_EQ(controls(f).edKlangset->text(), "/irgendwo/mein.ks");
        EXPECT_TRUE(f.soundLine(SoundBankrupt).check->isChecked());
        EXPECT_EQ(f.soundLine(SoundBankrupt).check->objectName(), "ckBankrott");
        EXPECT_EQ(f.soundLine(SoundBankrupt).edit->text(), "/klaenge/pleite.wav");
        EXPECT_FALSE(f.soundLine(SoundSpin).check->isChecked());
        EXPECT_EQ(controls(f).TrackBar3->value(), 7);
        EXPECT_EQ(controls(f).Label10->text(), "7 Sekunden");
        EXPECT_EQ(controls(f).Label4->text(), "10 Sekunden");
        EXPECT_EQ(controls(f).Label6->text(), "45 Sekunden");
        EXPECT_EQ(controls(f).SpinVokalKost->value(), 450);
        // 2 shows as "verdoppeln" and 3 as "verdreifachen".
        EXPECT_EQ(controls(f).ComboWertZweite->currentText(), "verdoppeln");
        EXPECT_EQ(controls(f).ComboWertDritte->currentText(), "verdreifachen");
        EXPECT_TRUE(controls(f).opBonusGeldRunden->isChecked());
        EXPECT_FALSE(controls(f).CheckBox12->isChecked());
        EXPECT_EQ(controls(f).opSensi->value(), 55);
        click(controls(f).VKButton2);
    });
    // Cancel returns false and never sets the board font.
    EXPECT_FALSE(ok);
    EXPECT_EQ(boardFontSet, 0);
}

TEST_F(OptionsForm, OkWithoutChangesKeepsEverySettingAlsoValuesNoControlCanShow)
{
    struct Case {
        const char* name;
        std::function<void(GameSettings&)> put;
    } cases[] = {
        {"defaults", [](GameSettings&) {}},
        {"font not installed", [](GameSettings& s) { s.zeisatz = "Gibt Es Nicht Grotesk"; }},
        {"multipliers outside the list", [](GameSettings& s) {
             // Neither value appears in the lists; pressing OK without touching them must still
             // keep both.
             s.WerteInDerZweitenRunde = 5;
             s.WerteInDerDrittenRunde = 0;
         }},
        {"bonus rule outside 1..3", [](GameSettings& s) { s.RegelnBonus = 7; }},
        {"other values", [](GameSettings& s) {
             s.ZeichenGroesse = 100;
             s.RegelnBonus = 2;
             s.zeigeGerenderte = false;
             s.OwnFiles[3] = "/x/ä.wav";
             // A value with the top bit set must pass through unchanged.
             s.PassRat = 0x80000001u;
         }},
    };
    for (const Case& c : cases) {
        // Every case starts from the defaults plus its own changes.
        settings = GameSettings();
        c.put(settings);
        const auto before = allValues(settings);
        EXPECT_TRUE(run([](Tformoptio& f) { click(controls(f).VKButton1); })) << c.name;
        EXPECT_EQ(allValues(settings), before) << c.name;
    }
    // Each of the five OKs sets the board font once.
    EXPECT_EQ(boardFontSet, 5);
    // None of the cases raises a message box.
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(OptionsForm, OkTakesEveryControlBackAndSavesTheSettings)
{
    const bool ok = run([&](Tformoptio& f) {
        controls(f).CheckBox1->setChecked(false);
        controls(f).RadioButton2->setChecked(true);
        controls(f).ComboBox1->setCurrentIndex(controls(f).ComboBox1->findText("Verdana"));
        controls(f).SpinEdit1->setValue(40);
        controls(f).CheckBox9->setChecked(false);
        controls(f).ckPlaySounds->setChecked(false);
        controls(f).radioEigene->setChecked(true);
        controls(f).edKlangset->setText("/neu/set.ks");
        f.soundLine(SoundWon).check->setChecked(true);
        f.soundLine(SoundWon).edit->setText("/neu/jubel.wav");
        // TrackBar2 gives TimBonusLoesen and TrackBar1 gives TimEingabe, as the checks below show.
        controls(f).TrackBar2->setValue(30);
        controls(f).TrackBar1->setValue(2);
        controls(f).SpinBonusBonus->setValue(5000);
        // Index 2 gives the value 3.
        controls(f).ComboWertDritte->setCurrentIndex(2);
        // Stored in the settings store as "Runden".
        controls(f).opBonusRunden->setChecked(true);
        controls(f).CheckBox12->setChecked(false);
        controls(f).opSensi->setValue(90);
        click(controls(f).VKButton1);
    });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(settings.SloMo);
    EXPECT_FALSE(settings.zeigeGerenderte);
    EXPECT_EQ(settings.zeisatz, "Verdana");
    EXPECT_EQ(settings.ZeichenGroesse, 40);
    EXPECT_FALSE(settings.unscharf);
    EXPECT_FALSE(settings.Sounds);
    EXPECT_TRUE(settings.nimmEigene);
    EXPECT_FALSE(settings.nimmKlangset);
    EXPECT_EQ(settings.Klangsetname, "/neu/set.ks");
    EXPECT_TRUE(settings.nimmGewonnen);
    EXPECT_EQ(settings.OwnFiles[std::size_t(soundInfo(SoundWon).slot)], "/neu/jubel.wav");
    EXPECT_EQ(settings.TimBonusLoesen, 30);
    EXPECT_EQ(settings.TimEingabe, 2);
    EXPECT_EQ(settings.BonusBonus, 5000);
    EXPECT_EQ(settings.WerteInDerDrittenRunde, 3);
    EXPECT_EQ(settings.RegelnBonus, 2);
    EXPECT_FALSE(settings.zeigeKommentare);
    EXPECT_EQ(settings.SensitivityRegler, 90);
    // The board font is set once, on the single OK.
    EXPECT_EQ(boardFontSet, 1);
    // Saved at once, in the store's own forms.
    EXPECT_EQ(ReadSettingString("zeisatz"), "Verdana");
    EXPECT_EQ(ReadSettingString("RegelnBonus"), "Runden");
    EXPECT_EQ(ReadSettingString("nimmEigene"), "Ja");
    EXPECT_EQ(ReadSettingString("klGewonnen"), "/neu/jubel.wav");
    EXPECT_EQ(ReadSettingString("TimBonusLoesen"), "30");
}

TEST_F(OptionsForm, CancelAndTheCloseBoxTakeNothingAndTheNextShowShowsTheOldValues)
{
    const auto before = allValues(settings);
    // Both ways of closing without OK must leave the settings untouched.
    for (bool closeBox : {false, true}) {
        EXPECT_FALSE(run([&](Tformoptio& f) {
            controls(f).TrackBar3->setValue(50);
            controls(f).SpinVokalKost->setValue(999);
            f.soundLine(SoundSpin).check->setChecked(true);
            if (closeBox)
                f.close();
            else
                click(controls(f).VKButton2);
        }));
        EXPECT_EQ(allValues(settings), before);
    }
    // After both changed-but-cancelled runs, the controls show the old values again, not the
    // abandoned ones.
    run([&](Tformoptio& f) {
        // The setting's default of 10 is shown again, as is a vowel price of 300.
        EXPECT_EQ(controls(f).TrackBar3->value(), 10);
        EXPECT_EQ(controls(f).Label10->text(), "10 Sekunden");
        EXPECT_EQ(controls(f).SpinVokalKost->value(), 300);
        EXPECT_FALSE(f.soundLine(SoundSpin).check->isChecked());
        click(controls(f).VKButton2);
    });
    EXPECT_EQ(boardFontSet, 0);
    // Nothing was written to the store.
    EXPECT_FALSE(readRegistryValue(RegistryHive::CurrentUser, SettingsKey, "TimBedenk"));
}

TEST_F(OptionsForm, PresetsChangeOnlyTheControls)
{
    // Values different from the presets, so that pressing a preset button visibly changes the
    // controls.
    settings.TimBedenk = 20;
    settings.TimEingabe = 3;
    settings.TimLoesen = 59;
    settings.TimBonusLoesen = 12;
    settings.VokalKosten = 100;
    settings.RundenBonus = 2;
    settings.BonusBonus = 100000;
    const auto before = allValues(settings);
    run([&](Tformoptio& f) {
        // Page 2 holds the time bars and page 3 the prices; each preset button sits on its own
        // page.
        f.setCurrentPage(2);
        click(controls(f).VKButton9);
        EXPECT_EQ(controls(f).TrackBar3->value(), 10);
        EXPECT_EQ(controls(f).TrackBar1->value(), 10);
        EXPECT_EQ(controls(f).TrackBar4->value(), 10);
        EXPECT_EQ(controls(f).TrackBar2->value(), 60);
        EXPECT_EQ(controls(f).Label12->text(), "10 Sekunden");
        EXPECT_EQ(controls(f).Label6->text(), "60 Sekunden");
        f.setCurrentPage(3);
        click(controls(f).VKButton11);
        EXPECT_EQ(controls(f).SpinVokalKost->value(), 300);
        EXPECT_EQ(controls(f).SpinRundenBonus->value(), 300);
        EXPECT_EQ(controls(f).SpinBonusBonus->value(), 10000);
        click(controls(f).VKButton2);
    });
    // Presets followed by cancel leave the settings as they were.
    EXPECT_EQ(allValues(settings), before);
    // Taken over only with "OK".
    run([&](Tformoptio& f) {
        // The presets' click handlers are called directly; only the following OK applies their
        // values.
        f.VKButton9Click();
        f.VKButton11Click();
        click(controls(f).VKButton1);
    });
    EXPECT_EQ(settings.TimBedenk, 10);
    EXPECT_EQ(settings.TimBonusLoesen, 60);
    EXPECT_EQ(settings.RundenBonus, 300);
    EXPECT_EQ(settings.BonusBonus, 10000);
}

TEST_F(OptionsForm, EveryRangedControlTakesItsRangeFromTheSettingsTable)
{
    // Every number field, bar and value list on the pages shows one setting of the table and
    // offers exactly its range; so does a control added later, or this test fails.
    QTabWidget* pages = controls(dialog).PageControl1;
    std::set<std::size_t> shownRanged;
    auto rangeOf = [&](QWidget* control) -> std::optional<SettingRange> {
        // The probe returns the table indices a control shows; anything other than exactly one
        // index is reported and skipped.
        const std::vector<std::size_t> bound = OptionsDialogProbe::settingsOf(dialog, control);
        if (bound.size() != 1) {
            ADD_FAILURE() << control->metaObject()->className() << " shows " << bound.size() << " settings";
            return std::nullopt;
        }
        const SettingEntry& entry = SettingsTable()[bound.front()];
        // Only ranged entries are recorded, so shownRanged can later be compared with every ranged
        // entry of the table.
        if (entry.range)
            shownRanged.insert(bound.front());
        return entry.range;
    };
    for (QAbstractSpinBox* field : pages->findChildren<QAbstractSpinBox*>()) {
        auto* spin = qobject_cast<QSpinBox*>(field);
        // Any spin kind other than QSpinBox stops the test, since no check exists for it.
        ASSERT_NE(spin, nullptr) << field->metaObject()->className() << ": a kind of number field this test does not know";
        const auto range = rangeOf(spin);
        ASSERT_TRUE(range) << "a number field without a range in the settings table";
        EXPECT_EQ(spin->minimum(), range->lowest);
        EXPECT_EQ(spin->maximum(), range->highest);
    }
    for (QSlider* bar : pages->findChildren<QSlider*>()) {
        const auto range = rangeOf(bar);
        ASSERT_TRUE(range) << "a bar without a range in the settings table";
        EXPECT_EQ(bar->minimum(), range->lowest);
        EXPECT_EQ(bar->maximum(), range->highest);
    }
    for (QComboBox* list : pages->findChildren<QComboBox*>()) {
        const std::vector<std::size_t> bound = OptionsDialogProbe::settingsOf(dialog, list);
        ASSERT_EQ(bound.size(), 1u) << "a list that shows no setting";
        // Lists of other kinds, such as the font list, have no numeric range.
        if (SettingsTable()[bound.front()].kind != SettingKind::Number)
            continue; // the font list
        const auto range = rangeOf(list);
        ASSERT_TRUE(range) << "a list of numbers without a range in the settings table";
        // One item per whole value, so a range of 1..3 gives 3 items.
        EXPECT_EQ(list->count(), range->highest - range->lowest + 1);
    }
    // And every range of the table has its control.
    std::set<std::size_t> ranged;
    for (std::size_t i = 0; i < SettingsTable().size(); ++i)
        if (SettingsTable()[i].range)
            ranged.insert(i);
    // Guards the set comparison below against both sets being empty.
    EXPECT_FALSE(ranged.empty());
    EXPECT_EQ(shownRanged, ranged);
    // The note under the prices says the prices' range.
    const SettingRange prices = settingRange("VokalKosten");
    // The three prices share one range, which the single note under them states.
    EXPECT_EQ(settingRange("RundenBonus"), prices);
    EXPECT_EQ(settingRange("BonusBonus"), prices);
    bool noteFound = false;
    for (QLabel* label : pages->findChildren<QLabel*>())
        noteFound |= label->text() == QStringLiteral("Eingaben zwischen %1 und %2 Euro möglich").arg(prices.lowest).arg(prices.highest);
    EXPECT_TRUE(noteFound);
}

TEST_F(OptionsForm, StoredValuesOutsideTheirRangeShowAndAreSavedAsTheNearestBound)
{
    const std::pair<const char*, const char*> stored[] = {
        {"TimBedenk", "0"}, {"TimBonusLoesen", "75"}, {"VokalKosten", "1"}, {"BonusBonus", "250000"},
        {"WerteInDerZweitenRunde", "7"}, {"SensitivityRegler", "100"}};
    // Raw strings, written to the store as if saved earlier.
    for (const auto& [name, text] : stored)
        WriteSettingString(name, text);
    // Read in both moments, Creation and then FirstShow, as the program does, before the dialog is
    // shown.
    ReadSettings(settings, SettingMoment::Creation);
    ReadSettings(settings, SettingMoment::FirstShow);
    const bool ok = run([&](Tformoptio& f) {
        f.activateWindow();
        // The window must be active before real mouse clicks reach its tab bar.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTabBar* tabs = controls(f).PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        // "0" is below the lowest bound and is shown as 2; the saved value "2" confirms that this
        // is the bound.
        EXPECT_EQ(controls(f).TrackBar3->value(), 2);
        EXPECT_EQ(controls(f).Label10->text(), "2 Sekunden");
        EXPECT_EQ(controls(f).Label6->text(), "60 Sekunden");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        // A price of "1" is raised to 2.
        EXPECT_EQ(controls(f).SpinVokalKost->text(), "2");
        EXPECT_EQ(controls(f).SpinBonusBonus->text(), "100000");
        // A stored 7 for the second round shows as the highest list entry.
        EXPECT_EQ(controls(f).ComboWertZweite->currentText(), "verdreifachen");
        click(controls(f).VKButton1);
    });
    EXPECT_TRUE(ok);
    // Every value is saved as its nearest bound, for example 100 is saved as 90 for the
    // sensitivity.
    const std::pair<const char*, const char*> saved[] = {
        {"TimBedenk", "2"}, {"TimBonusLoesen", "60"}, {"VokalKosten", "2"}, {"BonusBonus", "100000"},
        {"WerteInDerZweitenRunde", "3"}, {"SensitivityRegler", "90"}};
    for (const auto& [name, text] : saved)
        EXPECT_EQ(ReadSettingString(name), text) << name;
    // Clamping happens silently, with no message box.
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(OptionsForm, TheUserReachesEveryBoundOfTheTableAndNoFurther)
{
    // Bars go to their ends with Home and End; a number typed beyond the top stops at the top.
    settings.zeigeGerenderte = false; // the font size field is open
    std::map<std::size_t, std::int32_t> expected;
    const bool ok = run([&](Tformoptio& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTabWidget* pages = controls(f).PageControl1;
        QWindow* window = f.windowHandle();
        // Finds the page holding the control, clicks its tab and then the control, and requires
        // that the control ends up focused.
        auto focusOn = [&](QWidget* control) {
            int page = 0;
            while (page < pages->count() && !pages->widget(page)->isAncestorOf(control))
                ++page;
            ASSERT_LT(page, pages->count());
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
            ASSERT_TRUE(control->hasFocus());
        };
        for (QSlider* bar : pages->findChildren<QSlider*>()) {
            const std::size_t i = OptionsDialogProbe::settingsOf(f, bar).at(0);
            const SettingRange range = *SettingsTable()[i].range;
            focusOn(bar);
            // Keys go to the window, so they reach the focused control as real key presses would.
            QTest::keyClick(window, Qt::Key_End);
            EXPECT_EQ(bar->value(), range.highest) << SettingsTable()[i].name;
            QTest::keyClick(window, Qt::Key_Home);
            EXPECT_EQ(bar->value(), range.lowest) << SettingsTable()[i].name;
            // Home was pressed last, so the bar is left at its lowest value.
            expected[i] = range.lowest;
        }
        for (QSpinBox* spin : pages->findChildren<QSpinBox*>()) {
            const std::size_t i = OptionsDialogProbe::settingsOf(f, spin).at(0);
            const SettingRange range = *SettingsTable()[i].range;
            focusOn(spin);
            // Ctrl+A selects the text so the typed digits replace it. The field then receives ten
            // times its highest value, for example "1000000" for a highest of 100000, and must
            // stop at the highest. The int64 product avoids overflow.
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            for (const char digit : std::to_string(std::int64_t(range.highest) * 10))
                QTest::keyClick(window, digit);
            EXPECT_EQ(spin->value(), range.highest) << SettingsTable()[i].name;
            expected[i] = range.highest;
        }
        click(controls(f).VKButton1);
    });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(expected.empty());
    for (const auto& [i, value] : expected)
        EXPECT_EQ(*std::get<std::int32_t*>(SettingsTable()[i].field(settings)), value) << SettingsTable()[i].name;
}

TEST_F(OptionsForm, TheLetterStyleGreysTheFontChoiceAndACancelledChoiceIsNotTakenLater)
{
    auto fontControls = [](Tformoptio& f) {
        return std::vector<QWidget*>{controls(f).ComboBox1, controls(f).SpinEdit1, controls(f).CheckBox9, controls(f).CheckBox10, controls(f).Label7, controls(f).Label15, controls(f).Label16};
    };
    settings.zeigeGerenderte = true;
    run([&](Tformoptio& f) {
        // The setting true selects RadioButton1 and greys every font control.
        EXPECT_TRUE(controls(f).RadioButton1->isChecked());
        for (QWidget* w : fontControls(f))
            EXPECT_FALSE(w->isEnabled());
        clickMark(controls(f).RadioButton2);
        for (QWidget* w : fontControls(f))
            EXPECT_TRUE(w->isEnabled());
        clickMark(controls(f).RadioButton1);
        for (QWidget* w : fontControls(f))
            EXPECT_FALSE(w->isEnabled());
        clickMark(controls(f).RadioButton2);
        // Left on RadioButton2 before cancelling.
        EXPECT_TRUE(controls(f).RadioButton2->isChecked());
        click(controls(f).VKButton2); // "Abbruch"
    });
    EXPECT_TRUE(settings.zeigeGerenderte);
    // The next show sets the style from the setting again, so "OK" does not take the cancelled choice.
    run([&](Tformoptio& f) {
        // The new show restores RadioButton1 from the setting.
        EXPECT_TRUE(controls(f).RadioButton1->isChecked());
        EXPECT_FALSE(controls(f).ComboBox1->isEnabled());
        click(controls(f).VKButton1);
    });
    EXPECT_TRUE(settings.zeigeGerenderte);

    // Set from outside (the main window's first show), the font choice follows at once.
    dialog.ChooseLetterKind(false);
    EXPECT_TRUE(controls(dialog).RadioButton2->isChecked());
    for (QWidget* w : fontControls(dialog))
        EXPECT_TRUE(w->isEnabled());
    dialog.ChooseLetterKind(true);
    EXPECT_TRUE(controls(dialog).RadioButton1->isChecked());
    EXPECT_FALSE(controls(dialog).ComboBox1->isEnabled());
}

TEST_F(OptionsForm, ThePasswordChangesOnlyWithTheRightOldOneAndTwoEqualNewOnes)
{
    const std::uint32_t secret = PasswortHash("geheim");
    struct Case {
        std::uint32_t before;
        const char* oldPassword;
        const char* newPassword;
        const char* confirmation;
        std::uint32_t after;
        const char* message; // "" for none
    } cases[] = {
        {0, "", "geheim", "geheim", secret, ""},
        {secret, "geheim", "", "", 0, ""},
        {secret, "geheim", "anders", "anders", PasswortHash("anders"), ""},
        {secret, "falsch", "anders", "anders", secret, "Ihr altes Passwort ist nicht korrekt!"},
        {secret, "", "anders", "anders", secret, "Ihr altes Passwort ist nicht korrekt!"},
        {secret, "geheim", "anders", "ander", secret,
         "Das neue Passwort muss zweimal eingegeben werden - und zwar beide Male gleich!"},
        {0, "", "Wörter", "Wörter", PasswortHash(toAnsi(QStringLiteral("Wörter"))), ""},
    };
    for (const Case& c : cases) {
        settings.PassRat = c.before;
        // Each case counts only its own boxes.
        boxes.clear();
        // The change holds also when the dialog is then cancelled.
        run([&](Tformoptio& f) {
            for (QLineEdit* field : {controls(f).Edit7, controls(f).Edit8, controls(f).Edit9})
                EXPECT_EQ(field->echoMode(), QLineEdit::Password);
            controls(f).Edit7->insert(QString::fromUtf8(c.oldPassword));
            controls(f).Edit8->insert(QString::fromUtf8(c.newPassword));
            controls(f).Edit9->insert(QString::fromUtf8(c.confirmation));
            // The displayed text never contains a non-empty new password.
            EXPECT_FALSE(controls(f).Edit8->displayText().contains(QString::fromUtf8(c.newPassword)) && *c.newPassword);
            f.setCurrentPage(5);
            // VKButton18 on page 5 carries out the change and clears all three fields, whatever
            // the outcome.
            click(controls(f).VKButton18);
            for (QLineEdit* field : {controls(f).Edit7, controls(f).Edit8, controls(f).Edit9})
                EXPECT_TRUE(field->text().isEmpty());
            // Cancelling afterwards does not undo the change already made.
            click(controls(f).VKButton2);
        });
        // Prints the case's old and new password next to any failure.
        EXPECT_EQ(settings.PassRat, c.after) << c.oldPassword << "/" << c.newPassword;
        if (*c.message) {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.boxes()[0].caption, "Fehler");
            EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Error);
        } else {
            EXPECT_EQ(boxes.count(), 0u);
            // Saved at once as the hash pattern.
            EXPECT_EQ(ReadSettingHash("PassRat"), c.after);
        }
    }
}

TEST_F(OptionsForm, PasswordFieldsShowAStarForEveryTypedCharacter)
{
    run([&](Tformoptio& f) {
        f.setCurrentPage(5);
        for (QLineEdit* field : {controls(f).Edit7, controls(f).Edit8, controls(f).Edit9}) {
            field->setFocus();
            // Eight characters, including one outside ASCII, give eight stars.
            vk::testing::typeText(field, QStringLiteral("Geheim1ü"));
            EXPECT_EQ(field->text(), QStringLiteral("Geheim1ü"));
            EXPECT_EQ(field->displayText(), QStringLiteral("********"));
        }
        click(controls(f).VKButton2);
    });
}

TEST_F(OptionsForm, PasswordFieldsRefuseWhatTheHashCannotTellApart)
{
    // The hash is taken over Windows-1252: "Пароль" would have been "??????", which anyone types.
    settings.PassRat = 0;
    run([&](Tformoptio& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        auto* pages = f.findChild<QTabWidget*>();
        ASSERT_NE(pages, nullptr);
        // Edit8's parent is taken as the page widget, so indexOf gives that page's tab.
        const int passwords = pages->indexOf(controls(f).Edit8->parentWidget());
        ASSERT_GE(passwords, 0);
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(passwords).center());
        for (QLineEdit* field : {controls(f).Edit7, controls(f).Edit8, controls(f).Edit9}) {
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
            ASSERT_TRUE(field->hasFocus());
            vk::testing::typeText(field, QStringLiteral("Пароль"));
            // The refused characters are neither typed in nor pasted.
            EXPECT_EQ(field->text(), "");
            QApplication::clipboard()->setText(QStringLiteral("Пароль"));
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(field->text(), "");
            QLabel* tip = vk::testing::shownTip();
            ASSERT_NE(tip, nullptr) << "no hint";
            // The hint names no character of what was typed into a password field.
            EXPECT_EQ(tip->text(), vk::hiddenRefusalHint());
            EXPECT_FALSE(tip->text().contains(QStringLiteral("Пар")));
        }
        // Keeps a picture of the refusal hint in the build folder.
        EXPECT_TRUE(vk::testing::pictureWithTip(f).save(QStringLiteral(VK_BUILD_DIR "/password-refused.png")));
        // With all three fields empty and no password set, the change leaves PassRat at 0.
        click(controls(f).VKButton18);
        EXPECT_EQ(settings.PassRat, 0u);
        // What the code page holds still gives the hash stored before.
        QTest::mouseClick(controls(f).Edit8, Qt::LeftButton, {}, controls(f).Edit8->rect().center());
        vk::testing::typeText(controls(f).Edit8, QStringLiteral("Spaß"));
        QTest::mouseClick(controls(f).Edit9, Qt::LeftButton, {}, controls(f).Edit9->rect().center());
        vk::testing::typeText(controls(f).Edit9, QStringLiteral("Spaß"));
        click(controls(f).VKButton18);
        click(controls(f).VKButton2);
    });
    EXPECT_NE(settings.PassRat, PasswortHash("??????"));
    // "Spaß" fits the code page, so its hash is that of the Windows-1252 bytes.
    EXPECT_EQ(settings.PassRat, PasswortHash("Spa\xDF"));
}

TEST_F(OptionsForm, TypedPasswordsDoNotStayInTheFormAfterItCloses)
{
    run([&](Tformoptio& f) {
        // Typed into the field, then the dialog is cancelled.
        QTest::keyClicks(controls(f).Edit7, "geheim");
        click(controls(f).VKButton2);
    });
    // Checked on the dialog object after it has closed.
    EXPECT_TRUE(controls(dialog).Edit7->text().isEmpty());
}

TEST_F(OptionsForm, FailedSavesAreReportedAndNeverTakenForSuccess)
{
    QFile blocker(files.path() + "/datei");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The settings folder lies beneath a plain file, so nothing can be written there.
    setRegistryFolder(files.path() + "/datei/unter");
    EXPECT_TRUE(run([&](Tformoptio& f) {
        controls(f).Edit8->setText("neu");
        controls(f).Edit9->setText("neu");
        // The password change tries to save at once and produces the first error box; the OK
        // produces the second.
        f.VKButton18Click();
        controls(f).SpinVokalKost->setValue(500);
        click(controls(f).VKButton1);
    }));
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Fehler");
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Das neue Passwort konnte nicht gespeichert werden:"));
    EXPECT_EQ(boxes.boxes()[1].caption, "Fehler");
    // The store's own text, said once.
    EXPECT_EQ(boxes.boxes()[1].text,
              QStringLiteral("Der Ordner %1 für die Einstellungen konnte nicht angelegt werden: "
                             "Ein Teil des Pfades ist eine Datei, kein Ordner.")
                  .arg(files.path() + "/datei/unter"));
    EXPECT_EQ(boxes.boxes()[1].icon, MsgIcon::Error);
    // In memory all the same, to be written when the program ends.
    EXPECT_EQ(settings.PassRat, PasswortHash("neu"));
    EXPECT_EQ(settings.VokalKosten, 500);

    // Every further OK on the same unwritable store says nothing new.
    for (int again = 0; again < 3; ++again)
        EXPECT_TRUE(run([&](Tformoptio& f) {
            controls(f).SpinVokalKost->setValue(600 + again);
            click(controls(f).VKButton1);
        }));
    EXPECT_EQ(boxes.count(), 2u);
}

TEST_F(OptionsForm, ASoundSetWrittenFromTwelveFilesLoadsPassesTheVersionCheckAndPlaysThem)
{
    const QString destination = QDir(files.path()).filePath("eigen.ks");
    // The save dialog opened by VKButton12 is answered with this path.
    fileToChoose = destination;
    run([&](Tformoptio& f) {
        fillSoundRows(f);
        f.setCurrentPage(1);
        click(controls(f).VKButton12);
        click(controls(f).VKButton2); // the file stays written
    });
    // Exactly one file dialog, titled for saving.
    EXPECT_EQ(fileDialogTitles, std::vector<QString>{"Klangset speichern unter..."});
    EXPECT_EQ(boxes.count(), 0u);

    // The elements in the order written.
    TXML tree;
    ASSERT_TRUE(tree.loadFromFile(destination));
    std::vector<std::string> elements;
    // Walks the root's children through their next links, in file order.
    for (TXMLNode* e = tree.node(tree.Root()->firstChild); e; e = tree.node(e->next))
        elements.push_back(TXML::nodeName(e));
    std::vector<std::string> expected{"KlangsetInfo"};
    // KlangsetInfo comes first, then one element per sound in SoundSetWriteOrder.
    for (int id : SoundSetWriteOrder)
        expected.emplace_back(soundInfo(id).element);
    EXPECT_EQ(elements, expected);

    // Loaded as the main window loads a sound set, and played as a game plays it.
    vk::testing::RecordingDisplay display;
    PuzzleStore puzzles;
    Game game(display, puzzles);
    game.FormCreate(true);
    game.FormShow();
    // Settings are changed through the probe, as the main window would hold them.
    GameProbe::settings(game).nimmKlangset = true;
    GameProbe::settings(game).Klangsetname = destination;
    boxes.clear();
    TXML Klangsetbaum;
    // Loads with the version check; any box it raises must not be a sound set error.
    EXPECT_TRUE(LoadSoundSetWithCheck(Klangsetbaum, game.settings().Klangsetname));
    for (const MessageBoxRequest& box : boxes.boxes())
        EXPECT_NE(box.caption, "Klangset-Fehler");
    EXPECT_EQ(Klangsetbaum.getProp(Klangsetbaum.Root(), "KlangsetInfo.version"), "2.0");
    TSoundClass sounds;
    sounds.LoadSoundSet(true, Klangsetbaum, true);
    EXPECT_EQ(sounds.Instances.size(), 15u);
    // Each sound's play label is a file path; its bytes must equal waveOf of that same id, so
    // every sound played its own row's file.
    for (int id = 1; id <= SoundCount; ++id) {
        sounds.einenSoundAbspielen(id);
        ASSERT_FALSE(audio.plays().empty());
        EXPECT_EQ(readAll(QString::fromStdString(audio.plays().back().label)), waveOf(id)) << id;
    }
}

TEST_F(OptionsForm, AFailedSoundSetWriteIsReportedAndLeavesTheOldFileAsItWas)
{
    const QString oldSetPath = file("alt.ks", "das alte Klangset");
    fileToChoose = oldSetPath;
    // One "Yes" for each write's question about replacing the existing file.
    boxes.answerNext(MsgAnswer::Yes); // replace the existing file
    boxes.answerNext(MsgAnswer::Yes);
    run([&](Tformoptio& f) {
        fillSoundRows(f);
        // A missing file makes the first write fail while reading its rows.
        f.soundLine(SoundRegret).edit->setText(QDir(files.path()).filePath("fehlt.wav"));
        f.VKButton12Click();
        // The emptied row makes the second write fail with a message about that sound.
        f.soundLine(SoundRegret).edit->clear();
        f.VKButton12Click();
        click(controls(f).VKButton2);
    });
    // The boxes alternate: a question, then an error, once for each write.
    ASSERT_EQ(boxes.count(), 4u);
    for (std::size_t i : {1u, 3u}) {
        EXPECT_EQ(boxes.boxes()[i].caption, "Fehler");
        EXPECT_EQ(boxes.boxes()[i].icon, MsgIcon::Error);
    }
    EXPECT_TRUE(boxes.boxes()[1].text.contains("fehlt.wav\" kann nicht gelesen werden: Die Datei existiert nicht."))
        << boxes.boxes()[1].text.toStdString();
    EXPECT_TRUE(boxes.boxes()[3].text.contains("Bedauern"));
    // The old file keeps its content after both failures.
    EXPECT_EQ(readAll(oldSetPath), "das alte Klangset");
    EXPECT_EQ(QDir(files.path()).entryList({"*.ks"}, QDir::Files), QStringList{"alt.ks"}); // no temporary file left

    // A folder that cannot be written: reported, nothing written.
    QFile blocker(files.path() + "/datei");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    std::array<QString, SoundCount> fileList;
    for (int id = 1; id <= SoundCount; ++id)
        fileList[std::size_t(soundInfo(id).slot)] = file(QStringLiteral("w%1.wav").arg(id), waveOf(id));
    // WriteSoundSet returns the error text, or an empty string on success.
    EXPECT_EQ(WriteSoundSet(files.path() + "/datei/set.ks", fileList),
              "Die Datei \"" + files.path() + "/datei/set.ks\" kann nicht gespeichert werden: "
                                              "Ein Teil des Pfades ist eine Datei, kein Ordner.");
    EXPECT_TRUE(WriteSoundSet(files.path() + "/gut.ks", fileList).isEmpty());
}

TEST_F(OptionsForm, ASoundSetReplacesAnExistingFileOnlyWhenTheUserSaysSo)
{
    const QString oldSetPath = file("alt.ks", "das alte Klangset");
    fileToChoose = oldSetPath;
    // The first question is answered with No, the second with Yes.
    boxes.answerNext(MsgAnswer::No);
    boxes.answerNext(MsgAnswer::Yes);
    run([&](Tformoptio& f) {
        fillSoundRows(f);
        f.VKButton12Click();
        EXPECT_EQ(readAll(oldSetPath), "das alte Klangset"); // "No": untouched
        f.VKButton12Click();
        click(controls(f).VKButton2);
    });
    ASSERT_EQ(boxes.count(), 2u);
    for (const MessageBoxRequest& box : boxes.boxes()) {
        EXPECT_EQ(box.caption, "Frage");
        EXPECT_EQ(box.icon, MsgIcon::Question);
        // Lines are separated by "\r\n".
        EXPECT_EQ(box.text, "Die Datei \"" + oldSetPath + "\" gibt es schon.\r\nSoll sie durch das neue Klangset ersetzt werden?");
    }
    TXML tree;
    ASSERT_TRUE(tree.loadFromFile(oldSetPath)); // "Yes": the new set in its place
    EXPECT_EQ(tree.getProp(tree.Root(), "KlangsetInfo.version"), "2.0");
}

TEST_F(OptionsForm, SoundRowsChooseTheirFilesAndShowThem)
{
    const QString wave = file("jubel.wav", waveOf(3));
    waveToChoose = wave;
    run([&](Tformoptio& f) {
        // The chooser starts in the program folder; after a choice it starts in that file's
        // folder.
        EXPECT_EQ(controls(f).OpenWaveDialog1->InitialDir, programFolder());
        f.setCurrentPage(1);
        controls(f).ScrollBox1->ensureWidgetVisible(f.soundLine(SoundWon).choose);
        click(f.soundLine(SoundWon).choose);
        EXPECT_EQ(f.soundLine(SoundWon).edit->text(), wave);
        EXPECT_EQ(controls(f).OpenWaveDialog1->InitialDir, files.path());
        // Cancelling the chooser changes nothing.
        waveToChoose.clear();
        f.ChooseSoundFile(SoundWon);
        EXPECT_EQ(f.soundLine(SoundWon).edit->text(), wave);
        // ">" shows the path in the plain box, and nothing for an empty row.
        QTest::mousePress(f.soundLine(SoundWon).show, Qt::LeftButton);
        QTest::mouseRelease(f.soundLine(SoundWon).show, Qt::LeftButton);
        // An empty row shows no box, which is why exactly one box is counted below.
        f.ShowSoundFile(SoundRegret);
        click(controls(f).VKButton1);
    });
    EXPECT_EQ(settings.OwnFiles[std::size_t(soundInfo(SoundWon).slot)], wave);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, wave);
    // The path is shown as plain text, without an icon.
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::None);
}

TEST_F(OptionsForm, TheSoundSetFileIsChosenWithTheOpenDialog)
{
    const QString set = file("anderes.ks", "x");
    fileToChoose = set;
    run([&](Tformoptio& f) {
        // VKButton13 opens the set file through the open dialog answered with fileToChoose.
        f.VKButton13Click();
        EXPECT_EQ(controls(f).edKlangset->text(), set);
        click(controls(f).VKButton1);
    });
    EXPECT_EQ(settings.Klangsetname, set);
}

// Each of the six pages, side by side, in options.png of the build folder.
TEST_F(OptionsForm, PagesPicture)
{
    settings.OwnFiles[std::size_t(soundInfo(SoundOpening).slot)] = "/home/spieler/Klänge/fanfare.wav";
    settings.OwnFiles[std::size_t(soundInfo(SoundSpin).slot)] = "/home/spieler/Klänge/ratsche.wav";
    settings.nimmEroeffnung = true;
    // The letter style follows the setting before the first show.
    dialog.ChooseLetterKind(settings.zeigeGerenderte); // as the main window's first show does
    std::vector<QImage> pages;
    run([&](Tformoptio& f) {
        for (int i = 0; i < controls(f).PageControl1->count(); ++i) {
            f.setCurrentPage(i);
            QImage pictureImage = f.grab().toImage();
            // The page shows its own controls, not an empty face.
            EXPECT_GT(pictureImage.width(), 500);
            pages.push_back(pictureImage);
        }
        click(controls(f).VKButton2);
    });
    ASSERT_EQ(pages.size(), 6u);
    const int margin = 12;
    // Six pages side by side with a margin before each and after the last; a page width of 600
    // gives 12 + 6 × 612 = 3684 pixels.
    QImage pictureImage(margin + 6 * (pages[0].width() + margin), pages[0].height() + 2 * margin, QImage::Format_RGB32);
    pictureImage.fill(QColor(0x40, 0x48, 0x60));
    {
        QPainter p(&pictureImage);
        for (int i = 0; i < 6; ++i)
            p.drawImage(margin + i * (pages[0].width() + margin), margin, pages[std::size_t(i)]);
    }
    // Pages differ from each other.
    for (int i = 1; i < 6; ++i)
        EXPECT_NE(pages[std::size_t(i)], pages[0]);
    ASSERT_TRUE(pictureImage.save(QStringLiteral(VK_BUILD_DIR "/options.png")));
}
