/*
 * The new-game dialog: a name combo box and a computer check box for each seat, the puzzle file,
 * and Start, cancel and help buttons, all on a stone face. Ausfuehren fills the fields through
 * FormShow from the settings and the saved list of player names, runs the dialog modally, and
 * returns the choice only when StartClick accepted it. Every close passes through done, which
 * calls FormClose: the typed names go into the list, the list is written when it changed and could
 * be read, and the seats and puzzle file are saved to the settings. gemeldeterGrund_ keeps one
 * read failure from being reported at every opening.
 */
#include "gameview/neuspiel.h"

#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "components/formparts.h"
#include "helppages/help.h"
#include "rules/settings.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string>

namespace vk {

namespace {

constexpr int Breite = 470;
constexpr int Hoehe = 296;
constexpr int Links = 16;    // inside the textured panel
constexpr int ErsteZeile = 58;
constexpr int ZeilenAbstand = 32;

// Replaces the first "#" in the pattern with the seat number: "sp#iscomp" and seat 3 give
// "sp3iscomp".
std::string einstellung(const char* muster, int sitz)
{
    std::string name = muster;
    name.replace(name.find('#'), 1, std::to_string(sitz));
    return name;
}

QString standardRaetseldatei()
{
    // The puzzle file used when the settings hold no path.
    return QDir(programFolder()).filePath(QStringLiteral("begriffe.wbr"));
}

} // namespace

Tformneuspiel::Tformneuspiel(bool hoheFarbtiefe, QWidget* parent) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("Neues Spiel"), Breite, Hoehe, true);
    Label901 = sideTitle(this, QStringLiteral(" Neues Spiel..."), gameTitlePoints, Hoehe);
    const int titel = Label901->width();

    Texturpanel1 = stoneFace(this, titel, hoheFarbtiefe);
    QWidget* flaeche = Texturpanel1;
    const int innen = flaeche->width() - 2 * Links;

    const FontSpec fett = formFont(QStringLiteral("Arial"), 9, true);
    plainLabel(flaeche, QStringLiteral("Bitte geben Sie die Namen aller Spieler ein,"), QRect(Links, 12, innen, 17), fett);
    plainLabel(flaeche, QStringLiteral("die am Spiel teilnehmen..."), QRect(Links, 29, innen, 17), fett);

    for (int sitz = 1; sitz <= MaxSpieler; ++sitz) {
        // Rows are 32 px apart from y 58: seat 4 sits at 58 + 3 * 32 = 154.
        const int y = ErsteZeile + (sitz - 1) * ZeilenAbstand;
        plainLabel(flaeche, QStringLiteral("%1. Spieler").arg(sitz), QRect(Links, y, 76, 24), fett);
        edit[sitz] = new QComboBox(flaeche);
        edit[sitz]->setObjectName(QStringLiteral("edit%1").arg(sitz));
        edit[sitz]->setEditable(true);
        // Typed names are not added to the combo's items; those come from the name list in
        // FormShow.
        edit[sitz]->setInsertPolicy(QComboBox::NoInsert);
        edit[sitz]->lineEdit()->setMaxLength(static_cast<int>(LaengsterName));
        edit[sitz]->setGeometry(Links + 80, y, 200, 24);
        comp[sitz] = new TVKCheckbox(flaeche);
        comp[sitz]->setObjectName(QStringLiteral("comp%1").arg(sitz));
        comp[sitz]->setCaption(QStringLiteral("Computerspieler"));
        comp[sitz]->setFont(formFont(QStringLiteral("MS Sans Serif"), 8, true));
        // The caption follows the style's check-box picture: wide enough for all of it.
        comp[sitz]->setGeometry(Links + 292, y + 2, std::max(130, comp[sitz]->sizeHint().width()), 20);
    }

    // The file row starts 6 px below the slot after the last seat row.
    const int dateiZeile = ErsteZeile + MaxSpieler * ZeilenAbstand + 6;
    plainLabel(flaeche, QStringLiteral("Verwendete Rätseldatei:"), QRect(Links, dateiZeile, innen, 17), fett);
    Edit5 = new QLineEdit(flaeche);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setReadOnly(true);
    Edit5->setGeometry(Links, dateiZeile + 19, innen - 32, 22);
    Button1 = new QPushButton(QStringLiteral("..."), flaeche);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(Links + innen - 28, dateiZeile + 19, 28, 22);
    connect(Button1, &QPushButton::clicked, this, [this] { DateiwahlClick(); });

    // The buttons are 30 px high and end 14 px above the dialog's bottom: help at the left, cancel
    // at the right edge, Start 10 px to its left.
    const int knopfZeile = Hoehe - 14 - 30;
    VKButton4 = plainButton(flaeche, QStringLiteral("VKButton4"), QStringLiteral("Hilfe"), buttonYellow,
                      QRect(Links, knopfZeile, 90, 30));
    VKButton4->OnClick = [this](QWidget*) { HilfeClick(); };
    VKButton2 = plainButton(flaeche, QStringLiteral("VKButton2"), QStringLiteral("Abbruch"), buttonRed,
                      QRect(Links + innen - 110, knopfZeile, 110, 30));
    VKButton2->setCancel(true);
    VKButton2->OnClick = [this](QWidget*) { AbbruchClick(); };
    VKButton1 = plainButton(flaeche, QStringLiteral("VKButton1"), QStringLiteral("Start!"), buttonGreen,
                      QRect(Links + innen - 110 - 10 - 110, knopfZeile, 110, 30));
    VKButton1->setDefault(true);
    VKButton1->OnClick = [this](QWidget*) { StartClick(); };
}

Tformneuspiel::~Tformneuspiel() = default;

void Tformneuspiel::SetzeRaetseldatei(const QString& pfad)
{
    raetseldatei_ = pfad;
    // Capitals are only how the field looks; the path keeps its spelling everywhere else.
    Edit5->setText(pfad.toUpper());
    Edit5->setToolTip(pfad);
}

std::optional<NeuesSpielWahl> Tformneuspiel::Ausfuehren(bool spielLaeuft)
{
    spielLaeuft_ = spielLaeuft;
    // Cleared on each run so that an earlier choice cannot come back.
    wahl_ = NeuesSpielWahl{};
    FormShow();
    centreOnScreen(*this);
    execModal(*this);
    // Only StartClick sets Ergebnis, so any other way of closing gives no choice.
    if (!Ergebnis)
        return std::nullopt;
    return wahl_;
}

void Tformneuspiel::FormShow()
{
    Ergebnis = false;
    QString grund;
    // Whether the list may be written at close follows from the read: a read or missing file
    // allows it, with namenImDatei_ holding the bytes to compare (empty when missing), while a
    // refused read forbids it.
    switch (LiesSpielernamen(SpielernamenPfad(), namensliste_, &grund)) {
    case NamenLesen::Gelesen:
        namenImDatei_ = NamenAlsBytes(namensliste_);
        namenSchreiben_ = true;
        break;
    case NamenLesen::Fehlt:
        namenImDatei_.clear();
        namenSchreiben_ = true;
        break;
    case NamenLesen::Verweigert:
        namenSchreiben_ = false;
        // A warning is shown once for each new reason; the same reason at the next opening is not
        // reported again.
        if (grund != gemeldeterGrund_)
            messageBox(QStringLiteral("Hinweis"),
                       QStringLiteral("Die Liste der Spielernamen \"%1\" kann nicht gelesen werden: %2\r\n"
                                      "Sie bleibt, wie sie ist; neue Namen werden nicht in ihr gespeichert.")
                           .arg(QDir::toNativeSeparators(SpielernamenPfad()), grund),
                       MsgIcon::Warning);
        gemeldeterGrund_ = grund;
        break;
    }

    bool alleLeer = true;
    for (int sitz = 1; sitz <= MaxSpieler; ++sitz) {
        const QString name = fromAnsi(ReadSettingString(einstellung("sp#", sitz)));
        edit[sitz]->setEditText(name);
        comp[sitz]->setChecked(JaNeinToBool(ReadSettingString(einstellung("sp#iscomp", sitz))));
        alleLeer = alleLeer && name.isEmpty();
    }
    // When every seat's setting is empty, the seats get "Spieler 1", "Spieler 2" and so on.
    if (alleLeer)
        for (int sitz = 1; sitz <= MaxSpieler; ++sitz)
            edit[sitz]->setEditText(QStringLiteral("Spieler %1").arg(sitz));
    // The names from the settings enter the list before the combo items are built, so they are
    // among the choices.
    NamenInDieListe();

    QStringList eintraege;
    for (const std::string& name : namensliste_.Namen())
        eintraege << fromAnsi(name);
    for (int sitz = 1; sitz <= MaxSpieler; ++sitz) {
        const QString getippt = edit[sitz]->currentText();
        // clear also empties the edit text, so the typed text is kept and put back afterwards.
        edit[sitz]->clear();
        edit[sitz]->addItems(eintraege);
        edit[sitz]->setEditText(getippt);
    }

    const QString radat = ReadSettingPath("radat");
    // An empty path setting falls back to the standard puzzle file.
    SetzeRaetseldatei(radat.isEmpty() ? standardRaetseldatei() : radat);
    edit[1]->setFocus();
}

void Tformneuspiel::NamenInDieListe()
{
    for (int sitz = 1; sitz <= MaxSpieler; ++sitz)
        if (const QString name = edit[sitz]->currentText(); !name.isEmpty())
            namensliste_.Add(toAnsi(name));
}

void Tformneuspiel::StartClick()
{
    // While a game runs, any answer but Yes keeps the dialog open and the game unchanged.
    if (spielLaeuft_
        && messageBox(QStringLiteral("Frage"), QStringLiteral("Wollen Sie wirklich das laufende Spiel abbrechen?"),
                      MsgIcon::Question, MsgButtons::YesNo)
               != MsgAnswer::Yes)
        return;
    int namen = 0;
    for (int sitz = 1; sitz <= MaxSpieler; ++sitz)
        if (!edit[sitz]->currentText().isEmpty())
            ++namen;
    // The file is checked before the names, so a missing file is reported even when no name was
    // typed.
    if (!QFileInfo(raetseldatei_).isFile()) {
        messageBox(QStringLiteral("Fehler!"),
                   QStringLiteral("Die angegebene Rätseldatei wurde nicht gefunden!\r\nOhne Rätsel kein Spiel!"),
                   MsgIcon::Error);
        return;
    }
    if (namen == 0) {
        messageBox(QStringLiteral("Fehler!"), QStringLiteral("Zu wenig Spieler!"), MsgIcon::Error);
        return;
    }
    wahl_ = NeuesSpielWahl{};
    for (int sitz = 1; sitz <= MaxSpieler; ++sitz) {
        const QString name = edit[sitz]->currentText();
        if (name.isEmpty())
            continue;
        // Seats without a name are skipped and players are numbered from 1 on: names at seats 1
        // and 3 become players 1 and 2.
        TSpieler& spieler = wahl_.Spieler[++wahl_.SpielerAnzahl];
        spieler = TSpieler{};
        spieler.Name = toAnsi(name);
        spieler.IstComputer = comp[sitz]->checked();
    }
    wahl_.Raetseldatei = raetseldatei_;
    Ergebnis = true;
    accept();
}

void Tformneuspiel::AbbruchClick()
{
    reject();
}

void Tformneuspiel::DateiwahlClick()
{
    if (!Raetseldateiwahl)
        return;
    // Without a chooser nothing happens, and a cancelled choice keeps the current file.
    if (const std::optional<QString> datei = Raetseldateiwahl(QStringLiteral("Rätseldatei auswählen...")))
        SetzeRaetseldatei(*datei);
}

void Tformneuspiel::HilfeClick()
{
    OpenHelpPage(HelpTopicNewGame);
}

void Tformneuspiel::done(int ergebnis)
{
    // Each close goes through done, so FormClose runs before the dialog closes, after Start and
    // after cancel alike.
    FormClose();
    QDialog::done(ergebnis);
}

void Tformneuspiel::FormClose()
{
    NamenInDieListe();
    // The list is a convenience: when it cannot be written, the old file stays and play goes on.
    // It is written only when it changed, and never over a file that could not be read.
    if (namenSchreiben_) {
        std::string bytes = NamenAlsBytes(namensliste_);
        // When writing fails, namenImDatei_ keeps the old bytes, so the next close tries again.
        if (bytes != namenImDatei_ && SchreibeSpielernamen(SpielernamenPfad(), namensliste_))
            namenImDatei_ = std::move(bytes);
    }
    try {
        for (int sitz = 1; sitz <= MaxSpieler; ++sitz) {
            WriteSettingString(einstellung("sp#", sitz), toAnsi(edit[sitz]->currentText()));
            WriteSettingString(einstellung("sp#iscomp", sitz), BoolToJaNein(comp[sitz]->checked()));
        }
        WriteSettingPath("radat", raetseldatei_);
    } catch (const std::exception& fehler) {
        messageBox(QStringLiteral("Fehler"),
                   QStringLiteral("Die Einstellungen des neuen Spiels konnten nicht gespeichert werden: %1")
                       .arg(fromAnsi(fehler.what())),
                   MsgIcon::Error);
    }
}

} // namespace vk
