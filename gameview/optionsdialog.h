#pragma once
// The options dialog: the game's settings on six pages ("Grafik", "Klänge", "Zeitbegrenzungen",
// "Preise", "Sonstiges", "Passwörter"). Every show fills the controls from the settings it is
// given (the page stays as last left; the main window's first show puts it on the first page);
// only "OK" takes them back (and saves them in the settings store), "Abbruch" and the close box
// take nothing. Three actions act at once: writing a sound-set file from the twelve
// chosen wave files, choosing files, and changing the puzzle editor's password.
//
// Code by concern: optionsdialog.cpp (the form, showing and taking back, presets),
// optionsdialog_pages.cpp (the six pages), optionsdialog_sounds.cpp (sound rows and the sound-set file),
// optionsdialog_password.cpp (the password change).
#include "rules/gamesettings.h"
#include "rules/soundids.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <string_view>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace vk {

class TLabel90;
class TOpenWaveDialog;
class TVKButton;
class TvkPanel;

// One row of the sound page.
struct SoundLine {
    int soundId = 0;
    std::string_view flag;      // the setting of the check box
    QCheckBox* check = nullptr; // the own-file flag
    QLineEdit* edit = nullptr;  // the own wave file (read only)
    TVKButton* choose = nullptr; // "..."
    TVKButton* show = nullptr;   // ">"
};

// The dialog's controls; only the dialog itself (and a test's probe) reaches them.
struct OptionsDialogControls {
    TLabel90* Label901 = nullptr;
    TvkPanel* vkPanel1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TVKButton* VKButton1 = nullptr;
    TVKButton* VKButton2 = nullptr;
    TVKButton* VKButton7 = nullptr;
    TOpenWaveDialog* OpenWaveDialog1 = nullptr;

    // "Grafik"
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label15 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QLabel* Label16 = nullptr;
    QCheckBox* CheckBox9 = nullptr;
    QCheckBox* CheckBox10 = nullptr;
    // "Klänge"
    QCheckBox* ckPlaySounds = nullptr;
    QRadioButton* radioKlangset = nullptr;
    QLineEdit* edKlangset = nullptr;
    TVKButton* VKButton13 = nullptr;
    QRadioButton* radioEigene = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    std::vector<SoundLine> SoundLines; // top to bottom
    TVKButton* VKButton12 = nullptr;
    // "Zeitbegrenzungen"
    QSlider* TrackBar3 = nullptr; // Bedenkzeit
    QSlider* TrackBar1 = nullptr; // normal input
    QSlider* TrackBar4 = nullptr; // solving, per letter
    QSlider* TrackBar2 = nullptr; // bonus round
    QLabel* Label10 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label6 = nullptr;
    TVKButton* VKButton9 = nullptr;
    // "Preise"
    QSpinBox* SpinVokalKost = nullptr;
    QSpinBox* SpinRundenBonus = nullptr;
    QSpinBox* SpinBonusBonus = nullptr;
    QComboBox* ComboWertZweite = nullptr;
    QComboBox* ComboWertDritte = nullptr;
    TVKButton* VKButton11 = nullptr;
    // "Sonstiges"
    QCheckBox* CheckBox12 = nullptr;
    QRadioButton* opBonusGeld = nullptr;
    QRadioButton* opBonusRunden = nullptr;
    QRadioButton* opBonusGeldRunden = nullptr;
    QButtonGroup* BonusRules = nullptr;
    QSlider* opSensi = nullptr;
    // "Passwörter"
    QLineEdit* Edit7 = nullptr; // old password
    QLineEdit* Edit8 = nullptr; // new password
    QLineEdit* Edit9 = nullptr; // confirmation
    TVKButton* VKButton18 = nullptr;
};

class Tformoptio : public QDialog, private OptionsDialogControls {
public:
    explicit Tformoptio(QWidget* parent = nullptr);
    ~Tformoptio() override;

    // Shows the dialog modally for these settings. After "OK" the values are taken back and
    // handed to applySettings, saved in the settings store (a failure is reported) and
    // setzeTafelSchrift runs, so that the board takes the font; true then. False for "Abbruch"
    // and the close box. A changed password is handed over (and saved) at once.
    bool ShowModal(const GameSettings& settings, std::function<void(const GameSettings&)> applySettings,
                   std::function<void()> setzeTafelSchrift = {});

    // The letter style ("Gerenderte" or "Herkömmliche Buchstaben") with the font choice greyed
    // or not; set by the main window's first show and by every show of the dialog.
    void ChooseLetterKind(bool rendered);

    // The page the dialog shows next (0 "Grafik" .. 5 "Passwörter"); it stays where the user
    // leaves it.
    void setCurrentPage(int page);
    int currentPage() const;

    // ---- Handlers (tests play the user through them, or through the controls) ------------------
    void VKButton1Click(); // "OK"
    void VKButton2Click(); // "Abbruch"
    void VKButton7Click(); // "Hilfe"
    void VKButton9Click(); // "Alle Zeiten auf Vorgabe"
    void VKButton11Click(); // "Alle Preise auf Vorgabe"
    void VKButton13Click(); // "...": choose the sound-set file
    void VKButton12Click(); // "Klangset aus diesen Dateien erzeugen..."
    void VKButton18Click(); // "Nun ändern": the editor password
    void ChooseSoundFile(int soundId); // a row's "..."
    void ShowSoundFile(int soundId);    // a row's ">"

    const SoundLine& soundLine(int soundId) const;

protected:
    void done(int result) override;

private:
    friend class OptionsDialogProbe; // tests look at the controls and play the user on them

    // How one control shows its setting and takes it back, through the settings table.
    struct ControlBinding {
        QWidget* control;
        std::vector<std::size_t> settings; // indices in the table that the control edits
        std::function<void(GameSettings&)> present;
        std::function<void(GameSettings&)> take;
    };

    // optionsdialog_pages.cpp
    void BuildPages();
    QWidget* BuildGraphics();
    QWidget* BuildSounds();
    QWidget* BuildTimes();
    QWidget* BuildPrices();
    QWidget* BuildMisc();
    QWidget* BuildPasswords();
    // optionsdialog.cpp
    // Runs a handler; an error is shown in a box and the dialog goes on.
    void safe(const std::function<void()>& handler);
    void BindControls();
    // A control shows the setting of that name and takes it back; its value, and for a number
    // field, a bar or a value list its range, come from the settings table. A page binds a new
    // control in the line that places it: bindNumber(number(page, x, y, w), "name").
    void bind(QWidget* control, std::size_t setting, std::function<void(GameSettings&)> present,
              std::function<void(GameSettings&)> take);
    void bindSwitch(QAbstractButton* box, std::string_view name);
    template <typename Control> // QSpinBox or QSlider
    void bindNumber(Control* control, std::string_view name);
    void bindText(QLineEdit* edit, std::string_view name);
    void bindList(QComboBox* list, std::string_view name);
    void ShowTimes();
    void FormShow();
    void TakeValues();
    void SaveSettings();
    void SetFontChoiceActive(bool active);
    void FillFontList();
    // optionsdialog_password.cpp
    void EmptyPasswordFields();

    std::vector<ControlBinding> controlBindings_;
    GameSettings settings_; // what the dialog shows and changes, handed over by applySettings_
    std::function<void(const GameSettings&)> applySettings_;
    std::function<void()> setzeTafelSchrift_;
};

// Writes a sound-set file (the tree with the version and one wave file per sound) from the
// wave files of the sounds, by their slot as in GameSettings::OwnFiles. Stops at the first wave
// file that cannot be read; the target is then not touched, and neither is it when the file
// cannot be written. Returns an empty text on success, else the German reason.
QString WriteSoundSet(const QString& destination, const std::array<QString, SoundCount>& fileList);

} // namespace vk
