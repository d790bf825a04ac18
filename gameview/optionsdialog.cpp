// The options dialog: the form, showing the settings and taking them back, the presets.
#include "gameview/optionsdialog.h"

#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/vkpanel.h"
#include "gameview/openwavedialog.h"
#include "gameview/optionsdialog_build.h"
#include "helppages/help.h"
#include "platform/folders.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vk {

namespace {

// The title strip takes the left 30 pixels, and the panel takes the remaining 570 × 450.
constexpr int FormWidth = 600;
constexpr int FormHeight = 450;
constexpr int StripWidth = 30; // the turned title

// The index comes from settingIndex when the binding is made; T picks the field's pointer by type
// and must be the setting's stored type.
template <typename T>
T& settingAt(GameSettings& settings, std::size_t index)
{
    return *std::get<T*>(SettingsTable()[index].field(settings));
}

} // namespace

// The order matters: BuildPages creates the page controls and sound rows that BindControls later
// reads, so binding comes last.
Tformoptio::Tformoptio(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Hier können Sie Lunara Kreis an Ihre Wünsche anpassen..."));
    // Only a title, a system menu and a close button; there is no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(FormWidth, FormHeight);
    setFont(FontSpec{}.toFont());

    Label901 = new TLabel90(this);
    Label901->setObjectName(QStringLiteral("Label901"));
    // Starts from the label's current font and changes only size and boldness; the point size
    // equals the strip width.
    FontSpec title = Label901->font();
    title.size = StripWidth;
    title.bold = true;
    Label901->setFont(title);
    Label901->setCaption(QStringLiteral(" Optionen"));
    Label901->setGeometry(0, 0, StripWidth, FormHeight);

    vkPanel1 = new TvkPanel(this);
    vkPanel1->setObjectName(QStringLiteral("vkPanel1"));
    vkPanel1->setZeichnen(true);
    vkPanel1->setBevelOuter(bvNone);
    vkPanel1->setGeometry(StripWidth, 0, FormWidth - StripWidth, FormHeight);

    PageControl1 = new QTabWidget(vkPanel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tabs end at y = 398, leaving room for the button row at y = 410.
    PageControl1->setGeometry(10, 10, FormWidth - StripWidth - 20, FormHeight - 62);
    PageControl1->tabBar()->setMouseTracking(true); // hot-tracking tabs
    BuildPages();

    const int right = FormWidth - StripWidth - 10;
    const int top = FormHeight - 40;
    VKButton7 = optionsBuild::makeButton(vkPanel1, QStringLiteral("VKButton7"), QStringLiteral("Hilfe"), 10, top, 96, 28);
    // right = 560, so Abbruch spans 464..560 and OK spans 360..456, 8 pixels apart; Hilfe sits
    // alone on the left.
    VKButton1 = optionsBuild::makeButton(vkPanel1, QStringLiteral("VKButton1"), QStringLiteral("OK"), right - 2 * 96 - 8, top,
                                   96, 28);
    VKButton2 = optionsBuild::makeButton(vkPanel1, QStringLiteral("VKButton2"), QStringLiteral("Abbruch"), right - 96, top, 96,
                                   28);
    VKButton1->setDefault(true);
    VKButton2->setCancel(true);
    VKButton1->OnClick = [this](QWidget*) { safe([this] { VKButton1Click(); }); };
    VKButton2->OnClick = [this](QWidget*) { safe([this] { VKButton2Click(); }); };
    VKButton7->OnClick = [this](QWidget*) { safe([this] { VKButton7Click(); }); };

    OpenWaveDialog1 = new TOpenWaveDialog(this);
    OpenWaveDialog1->Title = QStringLiteral("Klang auswählen...");
    OpenWaveDialog1->AllowAllFilesInDir = false;

    BindControls();
}

Tformoptio::~Tformoptio() = default;

// Any std::exception from a handler is shown in an error box and swallowed, so the dialog stays
// open; other exception types pass through.
void Tformoptio::safe(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        messageBox(QStringLiteral("Fehler"), errorText(failure), MsgIcon::Error);
    }
}

// An unknown id throws out_of_range rather than returning some row.
const SoundLine& Tformoptio::soundLine(int soundId) const
{
    for (const SoundLine& row : SoundLines)
        if (row.soundId == soundId)
            return row;
    throw std::out_of_range("Kein Klang " + std::to_string(soundId));
}

void Tformoptio::bind(QWidget* control, std::size_t setting, std::function<void(GameSettings&)> present,
                      std::function<void(GameSettings&)> take)
{
    // Each binding records its setting index. FormShow and TakeValues run present and take in the
    // order the bindings were made, and SaveSettings uses the recorded indices.
    controlBindings_.push_back({control, {setting}, std::move(present), std::move(take)});
}

void Tformoptio::bindSwitch(QAbstractButton* box, std::string_view name)
{
    const std::size_t i = settingIndex(name);
    bind(box, i, [box, i](GameSettings& s) { box->setChecked(settingAt<bool>(s, i)); },
         [box, i](GameSettings& s) { settingAt<bool>(s, i) = box->isChecked(); });
}

// A number field or a bar offers exactly the setting's range.
template <typename Control>
void Tformoptio::bindNumber(Control* control, std::string_view name)
{
    const std::size_t i = settingIndex(name);
    const SettingRange range = settingRange(name);
    optionsBuild::setRange(control, range);
    bind(control, i, [control, i](GameSettings& s) { control->setValue(settingAt<std::int32_t>(s, i)); },
         [control, i, range](GameSettings& s) {
             // Clamped on take as well, so a value outside the setting's range is never written
             // back, even if the control held one.
             settingAt<std::int32_t>(s, i) = std::clamp(control->value(), range.lowest, range.highest);
         });
}
// Explicit instantiations for the two control kinds, because the template is defined in this
// source file.
template void Tformoptio::bindNumber<QSpinBox>(QSpinBox*, std::string_view);
template void Tformoptio::bindNumber<QSlider>(QSlider*, std::string_view);

void Tformoptio::bindText(QLineEdit* edit, std::string_view name)
{
    const std::size_t i = settingIndex(name);
    bind(edit, i, [edit, i](GameSettings& s) { edit->setText(settingAt<QString>(s, i)); },
         [edit, i](GameSettings& s) { settingAt<QString>(s, i) = edit->text(); });
}

// A list with one entry per value of the setting's range; a value outside selects none and is
// kept by "OK".
void Tformoptio::bindList(QComboBox* list, std::string_view name)
{
    const std::size_t i = settingIndex(name);
    const SettingRange range = settingRange(name);
    // Checked once, when the binding is made. For example, a range of 1..4 needs exactly 4
    // entries; a mismatch throws logic_error out of the constructor.
    if (list->count() != range.highest - range.lowest + 1)
        throw std::logic_error("Die Liste für \"" + std::string(name) + "\" passt nicht zu ihrem Bereich");
    bind(list, i,
         [list, i, range](GameSettings& s) {
             const std::int32_t v = settingAt<std::int32_t>(s, i);
             // With range 1..4, a stored 3 selects index 2, and a stored 0 gives -1, which selects
             // nothing.
             list->setCurrentIndex(v >= range.lowest && v <= range.highest ? v - range.lowest : -1);
         },
         [list, i, range](GameSettings& s) {
             if (list->currentIndex() >= 0)
                 settingAt<std::int32_t>(s, i) = range.lowest + list->currentIndex();
         });
}

// Every control names the setting it shows; value, place and range come from the settings table.
void Tformoptio::BindControls()
{
    // "Grafik"
    bindSwitch(CheckBox1, "SloMo");
    bindSwitch(CheckBox2, "markGehabte");
    {
        // Set at every show (besides the main window's first show), so that a choice cancelled
        // once is not taken over by a later "OK".
        const std::size_t i = settingIndex("zeigeGerenderte");
        // Presenting goes through ChooseLetterKind, which also greys the font controls. Taking
        // reads only RadioButton1, so RadioButton2 stands for false.
        bind(RadioButton1, i, [this, i](GameSettings& s) { ChooseLetterKind(settingAt<bool>(s, i)); },
             [this, i](GameSettings& s) { settingAt<bool>(s, i) = RadioButton1->isChecked(); });
    }
    {
        // A font that is not installed selects none; "OK" then keeps the stored font.
        const std::size_t i = settingIndex("zeisatz");
        bind(ComboBox1, i,
             [this, i](GameSettings& s) {
                 // The list is rebuilt at every show, so fonts installed since the last show
                 // appear.
                 FillFontList();
                 // MatchFixedString compares case-insensitively; no match gives -1.
                 ComboBox1->setCurrentIndex(ComboBox1->findText(settingAt<QString>(s, i), Qt::MatchFixedString));
             },
             [this, i](GameSettings& s) {
                 if (ComboBox1->currentIndex() >= 0)
                     settingAt<QString>(s, i) = ComboBox1->currentText();
             });
    }
    bindNumber(SpinEdit1, "ZeichenGroesse");
    bindSwitch(CheckBox9, "unscharf");
    bindSwitch(CheckBox10, "schatten");
    // "Klänge"
    bindSwitch(ckPlaySounds, "Sounds");
    bindSwitch(radioKlangset, "nimmKlangset");
    bindText(edKlangset, "Klangsetname");
    bindSwitch(radioEigene, "nimmEigene");
    // Binds only the rows already in SoundLines, one switch and one path per row.
    for (const SoundLine& row : SoundLines) {
        bindSwitch(row.check, row.flag);
        bindText(row.edit, soundInfo(row.soundId).setting);
    }
    // "Zeitbegrenzungen"
    bindNumber(TrackBar3, "TimBedenk");
    bindNumber(TrackBar1, "TimEingabe");
    bindNumber(TrackBar4, "TimLoesen");
    bindNumber(TrackBar2, "TimBonusLoesen");
    // "Preise"
    bindNumber(SpinVokalKost, "VokalKosten");
    bindNumber(SpinRundenBonus, "RundenBonus");
    bindNumber(SpinBonusBonus, "BonusBonus");
    bindList(ComboWertZweite, "WerteInDerZweitenRunde");
    bindList(ComboWertDritte, "WerteInDerDrittenRunde");
    // "Sonstiges"
    bindSwitch(CheckBox12, "zeigeKommentare");
    {
        // A stored rule outside 1..3 checks none of the three, and "OK" then keeps it.
        const std::size_t i = settingIndex("RegelnBonus");
        bind(opBonusGeld, i,
             [this, i](GameSettings& s) {
                 // Exclusivity is off while the buttons are set, because an exclusive group cannot
                 // leave all its buttons unchecked. That state is needed for a rule outside the
                 // ids.
                 BonusRules->setExclusive(false);
                 for (QAbstractButton* b : BonusRules->buttons())
                     b->setChecked(BonusRules->id(b) == settingAt<std::int32_t>(s, i));
                 BonusRules->setExclusive(true);
             },
             [this, i](GameSettings& s) {
                 // checkedId is -1 when nothing is checked.
                 if (BonusRules->checkedId() >= 1)
                     settingAt<std::int32_t>(s, i) = BonusRules->checkedId();
             });
    }
    bindNumber(opSensi, "SensitivityRegler");
}

bool Tformoptio::ShowModal(const GameSettings& settings, std::function<void(const GameSettings&)> applySettings,
                           std::function<void()> setzeTafelSchrift)
{
    // The dialog works on a copy; the caller's settings change only through applySettings on OK.
    settings_ = settings;
    applySettings_ = std::move(applySettings);
    setzeTafelSchrift_ = std::move(setzeTafelSchrift);
    FormShow();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The guard's destructor runs whether execModal returns or throws, so neither callback is kept
    // after this call.
    struct End {
        Tformoptio& form;
        ~End()
        {
            form.applySettings_ = {}; // the settings are the caller's again, also after an error
            form.setzeTafelSchrift_ = {};
        }
    } finish{*this};
    return execModal(*this) == QDialog::Accepted;
}

void Tformoptio::FormShow()
{
    // Each show resets the wave dialog to the program folder, dropping the folder kept from the
    // last choice.
    OpenWaveDialog1->InitialDir = programFolder();
    for (const ControlBinding& b : controlBindings_)
        b.present(settings_);
    // Runs after present has set the bars, because the labels are filled from the bar values.
    ShowTimes();
    EmptyPasswordFields();
}

void Tformoptio::ShowTimes()
{
    // Each time bar is paired with its label; for example, a value of 30 shows "30 Sekunden".
    for (auto [bar, label] : {std::pair{TrackBar3, Label10}, std::pair{TrackBar1, Label4}, std::pair{TrackBar4, Label12},
                              std::pair{TrackBar2, Label6}})
        label->setText(QStringLiteral("%1 Sekunden").arg(bar->value()));
}

void Tformoptio::ChooseLetterKind(bool rendered)
{
    // As a click on the button would: checked, and the font choice greyed or not.
    (rendered ? RadioButton1 : RadioButton2)->setChecked(true);
    SetFontChoiceActive(!rendered);
}

void Tformoptio::setCurrentPage(int page)
{
    PageControl1->setCurrentIndex(page);
}

int Tformoptio::currentPage() const
{
    return PageControl1->currentIndex();
}

void Tformoptio::SetFontChoiceActive(bool active)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, SpinEdit1, CheckBox9, CheckBox10, Label7, Label15, Label16})
        w->setEnabled(active);
}

void Tformoptio::FillFontList()
{
    // The installed faces, and the classic names that stand for installed twins.
    QStringList faces = QFontDatabase::families();
    // A classic name is added only when its substitute is installed (compared case-insensitively).
    // removeDuplicates then drops it if it is also installed under exactly that name.
    for (const QString& classic : classicFaces())
        if (faces.contains(substituteFace(classic), Qt::CaseInsensitive))
            faces << classic;
    faces.removeDuplicates();
    faces.sort(Qt::CaseInsensitive);
    // Clearing also drops the selection, which the present step sets again right after.
    ComboBox1->clear();
    ComboBox1->addItems(faces);
}

void Tformoptio::TakeValues()
{
    // In binding order; a control with no valid choice leaves its setting as it was.
    for (const ControlBinding& b : controlBindings_)
        b.take(settings_);
}

void Tformoptio::SaveSettings()
{
    // What the user confirmed here is the user's value, also where the store had none.
    for (const ControlBinding& b : controlBindings_)
        for (std::size_t i : b.settings)
            settings_.readFromStore.set(i);
    // Applied before writing, so the game uses the new values even if storing them fails.
    if (applySettings_)
        applySettings_(settings_);
    try {
        WriteStoredSettings(settings_);
    } catch (const RegistryError& failure) {
        // The store's text says what failed; a store that stays unwritable is reported once for
        // each cause, as everywhere in the game, not at every OK.
        if (isNewRegistryFailure(failure))
            messageBox(QStringLiteral("Fehler"), errorText(failure), MsgIcon::Error);
    } catch (const std::exception& failure) {
        messageBox(QStringLiteral("Fehler"),
                   QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\n") + errorText(failure),
                   MsgIcon::Error);
    }
}

void Tformoptio::VKButton1Click()
{
    // Takes the values, saves and applies them, runs the board-font callback after the settings
    // are applied, and closes last.
    TakeValues();
    SaveSettings();
    if (setzeTafelSchrift_)
        setzeTafelSchrift_();
    accept();
}

void Tformoptio::VKButton2Click()
{
    reject();
}

void Tformoptio::VKButton7Click()
{
    OpenHelpPage(HelpTopicOptions);
}

// The presets are the settings' defaults.
void Tformoptio::VKButton9Click()
{
    // A default-constructed GameSettings supplies the presets. Only the four bars change, and
    // nothing is stored until OK.
    const GameSettings preset;
    TrackBar3->setValue(preset.TimBedenk);
    TrackBar1->setValue(preset.TimEingabe);
    TrackBar4->setValue(preset.TimLoesen);
    TrackBar2->setValue(preset.TimBonusLoesen);
}

void Tformoptio::VKButton11Click()
{
    // The same for the three price fields; the two value lists keep their choice.
    const GameSettings preset;
    SpinVokalKost->setValue(preset.VokalKosten);
    SpinRundenBonus->setValue(preset.RundenBonus);
    SpinBonusBonus->setValue(preset.BonusBonus);
}

void Tformoptio::done(int result)
{
    // Typed passwords do not stay in the hidden form.
    EmptyPasswordFields();
    QDialog::done(result);
}

} // namespace vk
