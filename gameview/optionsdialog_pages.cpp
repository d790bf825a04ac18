// The six pages of the options dialog and what lies on them.
#include "gameview/optionsdialog.h"

#include "components/formparts.h"
#include "components/vkbutton.h"
#include "gameview/optionsdialog_build.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace vk {

using namespace optionsBuild;

// The order of these addTab calls gives the page indices 0 to 5 that setCurrentPage and
// currentPage use, so moving one tab renumbers the pages. Each Build call also fills the dialog's
// control pointers, so nothing may touch those controls before this runs.
void Tformoptio::BuildPages()
{
    PageControl1->addTab(BuildGraphics(), QStringLiteral("Grafik"));
    PageControl1->addTab(BuildSounds(), QStringLiteral("Klänge"));
    PageControl1->addTab(BuildTimes(), QStringLiteral("Zeitbegrenzungen"));
    PageControl1->addTab(BuildPrices(), QStringLiteral("Preise"));
    PageControl1->addTab(BuildMisc(), QStringLiteral("Sonstiges"));
    PageControl1->addTab(BuildPasswords(), QStringLiteral("Passwörter"));
}

// Controls are placed by absolute pixel geometry on a bare page with no layout, so the x, y and
// width numbers here are the whole layout.
QWidget* Tformoptio::BuildGraphics()
{
    auto* page = new QWidget;
    CheckBox1 = control<QCheckBox>(page, QStringLiteral("Animiertes Hoch- und Runterzählen der Kontostände"), 16, 14, 480);
    CheckBox2 = control<QCheckBox>(page, QStringLiteral("Leichter: Bereits eingegebene Buchstaben markieren"), 16, 40, 480);
    RadioButton1 = control<QRadioButton>(page, QStringLiteral("Gerenderte Buchstaben für Ratewand"), 16, 80, 480);
    RadioButton2 = control<QRadioButton>(page, QStringLiteral("Herkömmliche Buchstaben für Ratewand"), 16, 106, 480);
    Label7 = text(page, QStringLiteral("Zeichensatz für Ratewand und Bereich:"), 38, 138, 230);
    ComboBox1 = new QComboBox(page);
    ComboBox1->setGeometry(270, 138, 200, RowHeight);
    ComboBox1->setMaxVisibleItems(16);
    Label15 = text(page, QStringLiteral("Zeichengröße für Ratewand:"), 38, 168, 230);
    SpinEdit1 = number(page, 270, 168, 64);
    Label16 = text(page, QStringLiteral("Pixel"), 342, 168, 60);
    CheckBox9 = control<QCheckBox>(
        page, QStringLiteral("Hintergrund der Ratewand unscharf (kostet Rechenzeit, sieht aber gut aus :-)"), 38, 204, 470);
    CheckBox10 = control<QCheckBox>(page, QStringLiteral("Ratewandbuchstaben mit Schatten zeichnen"), 38, 230, 470);
    // toggled fires on both check and uncheck, so choosing "Gerenderte" greys the font list and
    // switching to "Herkömmliche" (which unchecks RadioButton1) makes it active again.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { SetFontChoiceActive(!on); });
    return page;
}

QWidget* Tformoptio::BuildTimes()
{
    auto* page = new QWidget;
    QLabel* heading = text(page, QStringLiteral("Zeitbegrenzungen für Spieler"), 16, 10, 400);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The fields are references to the dialog's own member pointers, so assigning line.bar and
    // line.label in the loop fills TrackBar3, Label10 and the rest; a plain pointer copy would
    // leave those members null.
    struct Line {
        QSlider*& bar;
        QLabel*& label;
        const char* caption;
        const char* whatFor;
    };
    const Line lines[] = {
        {TrackBar3, Label10, "Bedenkzeit", "(Drehen, Vokal oder Lösen)"},
        {TrackBar1, Label4, "Normale Eingaben", "(Konsonanten und Vokale)"},
        {TrackBar4, Label12, "Lösen", "(Zeit pro Buchstabe)"},
        {TrackBar2, Label6, "Bonusrunde", "(Gesamtzeit)"},
    };
    // Rows start at y 44 and are 56 pixels apart, so the four bars sit at 44, 100, 156 and 212,
    // above the preset button at 290.
    int y = 44;
    for (const Line& line : lines) {
        // Each row has its caption just above the bar's top, a second line below it explaining
        // what the limit applies to, the bar at x 200 and an empty value label at x 412.
        text(page, QString::fromUtf8(line.caption), 16, y - 2, 190);
        text(page, QString::fromUtf8(line.whatFor), 16, y + 14, 190);
        line.bar = dial(page, 200, y, 200);
        line.label = text(page, QString(), 412, y + 2, 100);
        // valueChanged also fires when a value is set from code and it differs, so the value
        // labels follow both dragging and values filled in by the dialog.
        connect(line.bar, &QSlider::valueChanged, this, [this] { ShowTimes(); });
        y += 56;
    }
    VKButton9 = makeButton(page, QStringLiteral("VKButton9"), QStringLiteral("Alle Zeiten auf Vorgabe"), 16, 290, 200);
    // Going through safe turns an exception from the preset into a message box while the dialog
    // stays open.
    VKButton9->OnClick = [this](QWidget*) { safe([this] { VKButton9Click(); }); };
    return page;
}

QWidget* Tformoptio::BuildPrices()
{
    auto* page = new QWidget;
    // Same reference trick as on the times page: the loop writes SpinVokalKost, SpinRundenBonus
    // and SpinBonusBonus directly.
    struct Line {
        QSpinBox*& spin;
        const char* ask;
    };
    const Line lines[] = {
        {SpinVokalKost, "Was kostet ein Vokal?"},
        {SpinRundenBonus, "Belohnung für gewonnene Runde:"},
        {SpinBonusBonus, "Belohnung für gewonnene Bonusrunde:"},
    };
    int y = 16;
    for (const Line& line : lines) {
        text(page, QString::fromUtf8(line.ask), 16, y, 240);
        line.spin = number(page, 260, y, 90);
        text(page, QStringLiteral("Euro"), 358, y, 60);
        y += 30;
    }
    // The hint text is built once from the table's range for VokalKosten, so it only describes the
    // other two fields while they share that range.
    const SettingRange prices = settingRange("VokalKosten"); // the three prices share it
    QLabel* hint =
        text(page, QStringLiteral("Eingaben zwischen %1 und %2 Euro möglich").arg(prices.lowest).arg(prices.highest), 16,
             y, 400);
    hint->setEnabled(false);

    text(page, QStringLiteral("Tatsächlichen Wert gegenüber dem auf dem Rad angezeigten Wert"), 16, 150, 480);
    // Both round lists get the same three items in the same order, so an index chosen in one means
    // the same multiple in the other.
    const QStringList multiple = {QStringLiteral("nicht ändern"), QStringLiteral("verdoppeln"),
                                   QStringLiteral("verdreifachen")};
    text(page, QStringLiteral("in der zweiten Runde"), 32, 178, 200);
    ComboWertZweite = new QComboBox(page);
    ComboWertZweite->setGeometry(260, 178, 150, RowHeight);
    ComboWertZweite->addItems(multiple);
    text(page, QStringLiteral("in der dritten Runde"), 32, 208, 200);
    ComboWertDritte = new QComboBox(page);
    ComboWertDritte->setGeometry(260, 208, 150, RowHeight);
    ComboWertDritte->addItems(multiple);

    VKButton11 = makeButton(page, QStringLiteral("VKButton11"), QStringLiteral("Alle Preise auf Vorgabe"), 16, 290, 200);
    VKButton11->OnClick = [this](QWidget*) { safe([this] { VKButton11Click(); }); };
    return page;
}

QWidget* Tformoptio::BuildMisc()
{
    auto* page = new QWidget;
    CheckBox12 = control<QCheckBox>(page, QStringLiteral("Kommentare (falls vorhanden) zu gelösten Worträtseln anzeigen"),
                                    16, 14, 480);
    auto* bonus = new QGroupBox(QStringLiteral("Wer darf die Bonusrunde spielen?"), page);
    bonus->setGeometry(16, 50, 490, 108);
    opBonusGeld = control<QRadioButton>(bonus, QStringLiteral("Der Spieler mit dem höchsten Umsatz"), 14, 24, 460);
    opBonusRunden =
        control<QRadioButton>(bonus, QStringLiteral("Der Spieler mit den meisten gewonnenen Runden"), 14, 50, 460);
    opBonusGeldRunden = control<QRadioButton>(
        bonus, QStringLiteral("Der Spieler mit dem höchsten Umsatz in gewonnenen Runden"), 14, 76, 460);
    // The group belongs to the dialog rather than the page; the ids 1, 2 and 3 are what checkedId
    // reports for the three choices, and Qt reports -1 while none is checked.
    BonusRules = new QButtonGroup(this);
    BonusRules->addButton(opBonusGeld, 1);
    BonusRules->addButton(opBonusRunden, 2);
    BonusRules->addButton(opBonusGeldRunden, 3);

    auto* sensi = new QGroupBox(QStringLiteral("Sensibilität des Drehreglers im Rätseleditor"), page);
    sensi->setGeometry(16, 172, 490, 80);
    text(sensi, QStringLiteral("hoch"), 14, 32, 40);
    // The bar's range comes from binding; with "hoch" on the left and "niedrig" on the right, a
    // larger value reads as lower sensitivity.
    opSensi = dial(sensi, 60, 28, 360);
    text(sensi, QStringLiteral("niedrig"), 428, 32, 56);
    return page;
}

QWidget* Tformoptio::BuildPasswords()
{
    auto* page = new QWidget;
    const char* explanation[] = {
        "Um in den Rätseleditor zu kommen, benötigen Sie ein Passwort.",
        "Um es zu ändern, geben Sie Ihr altes Passwort ein, und dann darunter",
        "das neue Passwort zweimal. Klicken Sie dann auf \"Nun ändern\"",
        "Wenn Sie kein Passwort benötigen, lassen Sie die Felder für das neue Passwort",
        "einfach leer.",
    };
    // The five explanation lines sit 18 pixels apart, from y 12 to 84, ending above the fields
    // that start at 124.
    int y = 12;
    for (const char* line : explanation) {
        text(page, QString::fromUtf8(line), 16, y, 490);
        y += 18;
    }
    struct Field {
        QLineEdit*& edit;
        const char* name;
        const char* caption;
    };
    const Field fields[] = {
        {Edit7, "Edit7", "Altes Passwort"},
        {Edit8, "Edit8", "Neues Passwort"},
        {Edit9, "Edit9", "Bestätigung"},
    };
    y = 124;
    // The reference fields fill Edit7, Edit8 and Edit9; the object names given here match the
    // member names, and every field passes through makePasswordField right after it is placed.
    for (const Field& f : fields) {
        text(page, QString::fromUtf8(f.caption), 16, y, 140);
        f.edit = input(page, QString::fromLatin1(f.name), 160, y, 200);
        makePasswordField(*f.edit);
        y += 30;
    }
    // After the loop y is 214 (124 plus three steps of 30), so the button sits just under the
    // confirmation field.
    VKButton18 = makeButton(page, QStringLiteral("VKButton18"), QStringLiteral("Nun ändern"), 160, y + 4, 120);
    VKButton18->OnClick = [this](QWidget*) { safe([this] { VKButton18Click(); }); };
    return page;
}

} // namespace vk
