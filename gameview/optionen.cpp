// The options dialog: the form, showing the settings and taking them back, the presets.
#include "gameview/optionen.h"

#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/vkpanel.h"
#include "gameview/openwavedialog.h"
#include "gameview/optionen_build.h"
#include "helppages/help.h"
#include "rules/settings.h"
#include "platform/folders.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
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

namespace vk {

namespace {

constexpr int FormWidth = 600;
constexpr int FormHeight = 450;
// The title strip's width, which also serves as the title font's size.
constexpr int StripWidth = 30; // the turned title

// Presets of the two preset buttons.
constexpr int ZeitVorgabe = 10;
// The bonus-time preset equals 60, the upper bound that Binde gives the time sliders.
constexpr int BonusZeitVorgabe = 60;
constexpr int VokalVorgabe = 300;
constexpr int RundenBonusVorgabe = 300;
constexpr int BonusBonusVorgabe = 10000;

// Finds entry index in the settings table and returns a reference to that field of the given
// settings. std::get selects the pointer of type T from what the entry's field returns.
template <typename T>
T& feld(GameSettings& settings, std::size_t index)
{
    return *std::get<T*>(SettingsTable()[index].field(settings));
}

} // namespace

Tformoptio::Tformoptio(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Hier können Sie Lunara Kreis an Ihre Wünsche anpassen..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(FormWidth, FormHeight);
    setFont(FontSpec{}.toFont());

    Label901 = new TLabel90(this);
    Label901->setObjectName(QStringLiteral("Label901"));
    FontSpec titel = Label901->font();
    titel.size = StripWidth;
    titel.bold = true;
    Label901->setFont(titel);
    Label901->setCaption(QStringLiteral(" Optionen"));
    Label901->setGeometry(0, 0, StripWidth, FormHeight);

    vkPanel1 = new TvkPanel(this);
    vkPanel1->setObjectName(QStringLiteral("vkPanel1"));
    vkPanel1->setZeichnen(true);
    vkPanel1->setBevelOuter(bvNone);
    vkPanel1->setGeometry(StripWidth, 0, FormWidth - StripWidth, FormHeight);

    PageControl1 = new QTabWidget(vkPanel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(10, 10, FormWidth - StripWidth - 20, FormHeight - 62);
    PageControl1->tabBar()->setMouseTracking(true); // hot-tracking tabs
    BaueSeiten();

    const int right = FormWidth - StripWidth - 10;
    const int top = FormHeight - 40;
    VKButton7 = optionenbau::knopf(vkPanel1, QStringLiteral("VKButton7"), QStringLiteral("Hilfe"), 10, top, 96, 28);
    // With right = 560, OK spans 360..456 and Abbruch spans 464..560, leaving an 8-pixel gap.
    VKButton1 = optionenbau::knopf(vkPanel1, QStringLiteral("VKButton1"), QStringLiteral("OK"), right - 2 * 96 - 8, top,
                                   96, 28);
    VKButton2 = optionenbau::knopf(vkPanel1, QStringLiteral("VKButton2"), QStringLiteral("Abbruch"), right - 96, top, 96,
                                   28);
    VKButton1->setDefault(true);
    VKButton2->setCancel(true);
    // Each handler runs inside sicher, so a std::exception thrown by it ends in a message box
    // instead of leaving the click handler.
    VKButton1->OnClick = [this](QWidget*) { sicher([this] { VKButton1Click(); }); };
    VKButton2->OnClick = [this](QWidget*) { sicher([this] { VKButton2Click(); }); };
    VKButton7->OnClick = [this](QWidget*) { sicher([this] { VKButton7Click(); }); };

    OpenWaveDialog1 = new TOpenWaveDialog(this);
    OpenWaveDialog1->Title = QStringLiteral("Klang auswählen...");
    OpenWaveDialog1->AllowAllFilesInDir = false;

    // Must come after BaueSeiten, because the bindings capture the pointers of the controls that
    // BaueSeiten creates.
    Binde();
}

Tformoptio::~Tformoptio() = default;

void Tformoptio::sicher(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& fehler) {
        messageBox(QStringLiteral("Fehler"), fromAnsi(fehler.what()), MsgIcon::Error);
    }
}

// Searches Klangzeilen in order for the row with this sound id. An unknown id throws
// std::out_of_range.
const Klangzeile& Tformoptio::zeile(int soundId) const
{
    for (const Klangzeile& row : Klangzeilen)
        if (row.soundId == soundId)
            return row;
    throw std::out_of_range("Kein Klang " + std::to_string(soundId));
}

// Every control names the setting it shows; value and place come from the settings table.
void Tformoptio::Binde()
{
    // Each Bindung holds the table indices it covers, a function that shows the stored value and
    // one that takes the control's value back. SpeichereEinstellungen reads the indices.
    auto schalter = [this](auto* box, std::string_view name) {
        const std::size_t i = settingIndex(name);
        bindungen_.push_back({{i}, [box, i](GameSettings& s) { box->setChecked(feld<bool>(s, i)); },
                              [box, i](GameSettings& s) { feld<bool>(s, i) = box->isChecked(); }});
    };
    auto zahl = [this](auto* control, std::string_view name, int low, int high) {
        const std::size_t i = settingIndex(name);
        bindungen_.push_back({{i}, [control, i](GameSettings& s) { control->setValue(feld<std::int32_t>(s, i)); },
                              [control, i, low, high](GameSettings& s) {
                                  // The value taken back is clamped: a time slider set to 70 is
                                  // stored as 60, and one set to 1 is stored as 2.
                                  feld<std::int32_t>(s, i) = std::clamp(control->value(), low, high);
                              }});
    };
    auto text = [this](QLineEdit* edit, std::string_view name) {
        const std::size_t i = settingIndex(name);
        bindungen_.push_back({{i}, [edit, i](GameSettings& s) { edit->setText(feld<QString>(s, i)); },
                              [edit, i](GameSettings& s) { feld<QString>(s, i) = edit->text(); }});
    };
    // The three multipliers as list entries 0..2; a stored value outside 1..3 selects none and
    // is kept by "OK".
    auto vielfaches = [this](QComboBox* list, std::string_view name) {
        const std::size_t i = settingIndex(name);
        bindungen_.push_back({{i},
                              [list, i](GameSettings& s) {
                                  const std::int32_t v = feld<std::int32_t>(s, i);
                                  // A stored 2 selects entry 1; a stored 5 selects none, and the
                                  // matching take-back then leaves the 5 unchanged.
                                  list->setCurrentIndex(v >= 1 && v <= 3 ? v - 1 : -1);
                              },
                              [list, i](GameSettings& s) {
                                  if (list->currentIndex() >= 0)
                                      feld<std::int32_t>(s, i) = list->currentIndex() + 1;
                              }});
    };

    // "Grafik"
    schalter(CheckBox1, "SloMo");
    schalter(CheckBox2, "markGehabte");
    {
        // Set at every show (besides the main window's first show), so that a choice cancelled
        // once is not taken over by a later "OK".
        const std::size_t i = settingIndex("zeigeGerenderte");
        // Showing goes through WaehleBuchstabenart, so the enabled state of the font controls
        // follows the stored choice.
        bindungen_.push_back({{i}, [this, i](GameSettings& s) { WaehleBuchstabenart(feld<bool>(s, i)); },
                              [this, i](GameSettings& s) { feld<bool>(s, i) = RadioButton1->isChecked(); }});
    }
    {
        // A font that is not installed selects none; "OK" then keeps the stored font.
        const std::size_t i = settingIndex("zeisatz");
        bindungen_.push_back({{i},
                              [this, i](GameSettings& s) {
                                  // The font list is refilled at every show, so fonts installed
                                  // since the last show are offered.
                                  FuelleSchriftliste();
                                  // MatchFixedString compares without regard to case: a stored
                                  // "arial" selects "Arial".
                                  ComboBox1->setCurrentIndex(ComboBox1->findText(feld<QString>(s, i), Qt::MatchFixedString));
                              },
                              [this, i](GameSettings& s) {
                                  if (ComboBox1->currentIndex() >= 0)
                                      feld<QString>(s, i) = ComboBox1->currentText();
                              }});
    }
    zahl(SpinEdit1, "ZeichenGroesse", 1, 100);
    schalter(CheckBox9, "unscharf");
    schalter(CheckBox10, "schatten");
    // "Klänge"
    schalter(ckPlaySounds, "Sounds");
    schalter(radioKlangset, "nimmKlangset");
    text(edKlangset, "Klangsetname");
    schalter(radioEigene, "nimmEigene");
    // Each sound row binds both its on/off flag and its file path, which uses the key taken from
    // soundInfo.
    for (const Klangzeile& row : Klangzeilen) {
        schalter(row.check, row.flag);
        text(row.edit, soundInfo(row.soundId).setting);
    }
    // "Zeitbegrenzungen"
    zahl(TrackBar3, "TimBedenk", 2, 60);
    zahl(TrackBar1, "TimEingabe", 2, 60);
    zahl(TrackBar4, "TimLoesen", 2, 60);
    zahl(TrackBar2, "TimBonusLoesen", 2, 60);
    // "Preise"
    zahl(SpinVokalKost, "VokalKosten", 2, 100000);
    zahl(SpinRundenBonus, "RundenBonus", 2, 100000);
    zahl(SpinBonusBonus, "BonusBonus", 2, 100000);
    vielfaches(ComboWertZweite, "WerteInDerZweitenRunde");
    vielfaches(ComboWertDritte, "WerteInDerDrittenRunde");
    // "Sonstiges"
    schalter(CheckBox12, "zeigeKommentare");
    {
        // A stored rule outside 1..3 checks none of the three, and "OK" then keeps it.
        const std::size_t i = settingIndex("RegelnBonus");
        bindungen_.push_back({{i},
                              [this, i](GameSettings& s) {
                                  // Exclusivity is switched off for a while so that all three
                                  // buttons can be unchecked when the stored rule matches none. It
                                  // is switched back on afterwards.
                                  BonusRegeln->setExclusive(false);
                                  for (QAbstractButton* b : BonusRegeln->buttons())
                                      b->setChecked(BonusRegeln->id(b) == feld<std::int32_t>(s, i));
                                  BonusRegeln->setExclusive(true);
                              },
                              [this, i](GameSettings& s) {
                                  // checkedId is -1 when no button is checked, so ids below 1
                                  // leave the stored rule as it was.
                                  if (BonusRegeln->checkedId() >= 1)
                                      feld<std::int32_t>(s, i) = BonusRegeln->checkedId();
                              }});
    }
    zahl(opSensi, "SensitivityRegler", 1, 90);
}

bool Tformoptio::ZeigeModal(GameSettings& settings, std::function<void()> setzeTafelSchrift)
{
    // settings_ points to the caller's settings only for the length of this call; the Ende guard
    // below clears it.
    settings_ = &settings;
    setzeTafelSchrift_ = std::move(setzeTafelSchrift);
    FormShow();
    // primaryScreen can be null; the form then stays where it was.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    struct Ende {
        Tformoptio& form;
        ~Ende()
        {
            form.settings_ = nullptr; // the settings are the caller's again, also after an error
            form.setzeTafelSchrift_ = {};
        }
    } ende{*this};
    // Ende's destructor runs when this returns or when execModal throws, so settings_ never
    // outlives the call.
    return execModal(*this) == QDialog::Accepted;
}

void Tformoptio::FormShow()
{
    OpenWaveDialog1->InitialDir = programFolder();
    for (const Bindung& b : bindungen_)
        b.zeige(*settings_);
    // Runs after the bindings, since it reads the slider values they have just set.
    ZeigeZeiten();
    LeerePasswortfelder();
}

void Tformoptio::ZeigeZeiten()
{
    // Each time slider is paired with the label that shows its value in seconds.
    for (auto [bar, label] : {std::pair{TrackBar3, Label10}, std::pair{TrackBar1, Label4}, std::pair{TrackBar4, Label12},
                              std::pair{TrackBar2, Label6}})
        label->setText(QStringLiteral("%1 Sekunden").arg(bar->value()));
}

void Tformoptio::WaehleBuchstabenart(bool gerendert)
{
    // As a click on the button would: checked, and the font choice greyed or not.
    (gerendert ? RadioButton1 : RadioButton2)->setChecked(true);
    // Per-pixel font settings count only for letters that are not rendered, so they are enabled
    // exactly when the plain-font button is checked.
    SetzeSchriftwahlAktiv(!gerendert);
}

void Tformoptio::setCurrentPage(int page)
{
    PageControl1->setCurrentIndex(page);
}

int Tformoptio::currentPage() const
{
    return PageControl1->currentIndex();
}

void Tformoptio::SetzeSchriftwahlAktiv(bool aktiv)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, SpinEdit1, CheckBox9, CheckBox10, Label7, Label15, Label16})
        w->setEnabled(aktiv);
}

void Tformoptio::FuelleSchriftliste()
{
    // The installed faces, and the classic names that stand for installed twins.
    QStringList faces = QFontDatabase::families();
    // A classic name is added only when the face standing in for it is installed; removeDuplicates
    // then drops any name that is already listed.
    for (const QString& classic : classicFaces())
        if (faces.contains(substituteFace(classic), Qt::CaseInsensitive))
            faces << classic;
    faces.removeDuplicates();
    faces.sort(Qt::CaseInsensitive);
    ComboBox1->clear();
    ComboBox1->addItems(faces);
}

void Tformoptio::NimmWerte()
{
    for (const Bindung& b : bindungen_)
        b.nimm(*settings_);
}

// Before writing, every bound setting is marked as coming from the store, even where the store had
// no value for it.
void Tformoptio::SpeichereEinstellungen()
{
    // What the user confirmed here is the user's value, also where the store had none.
    for (const Bindung& b : bindungen_)
        for (std::size_t i : b.settings)
            settings_->readFromStore.set(i);
    try {
        // A write failure is reported but does not stop the OK path: the board font is still
        // applied and the dialog still closes.
        WriteAllSettings(*settings_);
    } catch (const std::exception& fehler) {
        messageBox(QStringLiteral("Fehler"),
                   QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\n") + fromAnsi(fehler.what()),
                   MsgIcon::Error);
    }
}

void Tformoptio::VKButton1Click()
{
    // The order is required: values are taken into the settings, then saved, then the board-font
    // callback sees them, and only then does the dialog close.
    NimmWerte();
    SpeichereEinstellungen();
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

void Tformoptio::VKButton9Click()
{
    // The presets only set the controls. They reach the settings only when OK takes the values
    // back, and Abbruch discards them.
    TrackBar3->setValue(ZeitVorgabe);
    TrackBar1->setValue(ZeitVorgabe);
    TrackBar4->setValue(ZeitVorgabe);
    TrackBar2->setValue(BonusZeitVorgabe);
}

void Tformoptio::VKButton11Click()
{
    SpinVokalKost->setValue(VokalVorgabe);
    SpinRundenBonus->setValue(RundenBonusVorgabe);
    SpinBonusBonus->setValue(BonusBonusVorgabe);
}

// Runs on every close, whether by OK, Abbruch or the close box.
void Tformoptio::done(int result)
{
    // Typed passwords do not stay in the hidden form.
    LeerePasswortfelder();
    QDialog::done(result);
}

} // namespace vk
