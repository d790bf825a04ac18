/*
 * Builds and runs the new-game form: a name field and a computer-player check box per seat, a
 * read-only puzzle-file field with a chooser button, and buttons for help, cancel and start. Run
 * clears the last choice and calls FormShow, which rereads the player-name file and the stored
 * seat settings and fills every drop-down from that list. It then shows the form modally and
 * returns choice_ only when StartClick has set Ergebnis. StartClick checks the puzzle file and the
 * player count, then packs the filled seats into choice_. Every close goes through done and
 * FormClose, which add the typed names to the list and write the list and the settings back,
 * whether the user started or cancelled.
 */
#include "gameview/newgamedialog.h"

#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "components/formparts.h"
#include "helppages/help.h"
#include "rules/settingsstore.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/widgets/ansifield.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/registry.h"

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

constexpr int FormWidth = 470;
constexpr int FormHeight = 296;
constexpr int Margin = 16;    // inside the textured panel
// Top of the first seat row: seat n sits at FirstLine + (n - 1) * LinesSpacing, so seat 3 is at 58
// + 2 * 32 = 122.
constexpr int FirstLine = 58;
constexpr int LinesSpacing = 32;

// Makes one seat's settings key by putting the seat number in place of the first '#':
// ("sp#iscomp", 2) gives "sp2iscomp". The pattern must hold a '#', or replace is handed npos and
// throws std::out_of_range.
std::string setting(const char* pattern, int seat)
{
    std::string name = pattern;
    name.replace(name.find('#'), 1, std::to_string(seat));
    return name;
}

// The fallback when the settings hold no puzzle path: begriffe.wbr in the program folder.
QString standardPuzzleFile()
{
    return QDir(programFolder()).filePath(QStringLiteral("begriffe.wbr"));
}

} // namespace

Tformneuspiel::Tformneuspiel(bool highColourDepth, QWidget* parent) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("Neues Spiel"), FormWidth, FormHeight, true);
    Label901 = sideTitle(this, QStringLiteral(" Neues Spiel..."), gameTitlePoints, FormHeight);
    const int title = Label901->width();

    Texturpanel1 = stoneFace(this, title, highColourDepth);
    QWidget* area = Texturpanel1;
    // The width left inside the panel once Margin is kept free on both sides; the text lines, the
    // file row and the button row are laid out within it.
    const int inner = area->width() - 2 * Margin;

    const FontSpec bold = formFont(QStringLiteral("Arial"), 9, true);
    plainLabel(area, QStringLiteral("Bitte geben Sie die Namen aller Spieler ein,"), QRect(Margin, 12, inner, 17), bold);
    plainLabel(area, QStringLiteral("die am Spiel teilnehmen..."), QRect(Margin, 29, inner, 17), bold);

    for (int seat = 1; seat <= MaxPlayers; ++seat) {
        const int y = FirstLine + (seat - 1) * LinesSpacing;
        plainLabel(area, QStringLiteral("%1. Spieler").arg(seat), QRect(Margin, y, 76, 24), bold);
        edit[seat] = new QComboBox(area);
        edit[seat]->setObjectName(QStringLiteral("edit%1").arg(seat));
        edit[seat]->setEditable(true);
        // With NoInsert, pressing Enter does not add the typed text to the drop-down. Names reach
        // the entries only through NamesIntoList and the next FormShow.
        edit[seat]->setInsertPolicy(QComboBox::NoInsert);
        edit[seat]->lineEdit()->setMaxLength(static_cast<int>(LongestName));
        // The names are kept in "Spielernamen.dat" and the settings as Windows-1252.
        guardAnsi(edit[seat]->lineEdit());
        edit[seat]->setGeometry(Margin + 80, y, 200, 24);
        comp[seat] = new TVKCheckbox(area);
        comp[seat]->setObjectName(QStringLiteral("comp%1").arg(seat));
        comp[seat]->setCaption(QStringLiteral("Computerspieler"));
        comp[seat]->setFont(formFont(QStringLiteral("MS Sans Serif"), 8, true));
        // The caption follows the style's check-box picture: wide enough for all of it.
        comp[seat]->setGeometry(Margin + 292, y + 2, std::max(130, comp[seat]->sizeHint().width()), 20);
    }

    // The file label starts 6 pixels below the point where one more seat row would begin.
    const int fileLine = FirstLine + MaxPlayers * LinesSpacing + 6;
    plainLabel(area, QStringLiteral("Verwendete Rätseldatei:"), QRect(Margin, fileLine, inner, 17), bold);
    Edit5 = new QLineEdit(area);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setReadOnly(true);
    Edit5->setGeometry(Margin, fileLine + 19, inner - 32, 22);
    Button1 = new QPushButton(QStringLiteral("..."), area);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(Margin + inner - 28, fileLine + 19, 28, 22);
    // The button only forwards to FileChoiceClick, so it does nothing while PuzzleFileChoice is
    // empty.
    connect(Button1, &QPushButton::clicked, this, [this] { FileChoiceClick(); });

    // The button row's top is 14 pixels above the form's bottom: 296 - 14 - 30 = 252.
    const int buttonLine = FormHeight - 14 - 30;
    VKButton4 = plainButton(area, QStringLiteral("VKButton4"), QStringLiteral("Hilfe"), buttonYellow,
                      QRect(Margin, buttonLine, 90, 30));
    VKButton4->OnClick = [this](QWidget*) { HelpClick(); };
    VKButton2 = plainButton(area, QStringLiteral("VKButton2"), QStringLiteral("Abbruch"), buttonRed,
                      QRect(Margin + inner - 110, buttonLine, 110, 30));
    VKButton2->setCancel(true);
    VKButton2->OnClick = [this](QWidget*) { CancelClick(); };
    VKButton1 = plainButton(area, QStringLiteral("VKButton1"), QStringLiteral("Start!"), buttonGreen,
                      QRect(Margin + inner - 110 - 10 - 110, buttonLine, 110, 30));
    VKButton1->setDefault(true);
    VKButton1->OnClick = [this](QWidget*) { StartClick(); };
}

Tformneuspiel::~Tformneuspiel() = default;

// puzzleFile_ keeps the path exactly as given. StartClick checks that path and hands it on, and
// the tooltip shows the same spelling.
void Tformneuspiel::SetPuzzleFile(const QString& location)
{
    puzzleFile_ = location;
    // Capitals are only how the field looks; the path keeps its spelling everywhere else.
    Edit5->setText(location.toUpper());
    Edit5->setToolTip(location);
}

std::optional<NewGameChoice> Tformneuspiel::Run(bool spielLaeuft)
{
    spielLaeuft_ = spielLaeuft;
    // Resetting choice_ here means a cancelled run can never return players from an earlier run.
    choice_ = NewGameChoice{};
    FormShow();
    centreOnScreen(*this);
    execModal(*this);
    // Ergebnis is cleared by FormShow and set only by StartClick, so a cancel, Escape or the close
    // box all lead to nullopt.
    if (!Ergebnis)
        return std::nullopt;
    return choice_;
}

void Tformneuspiel::FormShow()
{
    Ergebnis = false;
    namesFile_.SetPath(PlayerNamesPath());
    // The list is read from the file again at every show, so names saved by earlier runs are
    // offered.
    namesFile_.Read(namensliste_);

    bool allEmpty = true;
    for (int seat = 1; seat <= MaxPlayers; ++seat) {
        const QString name = fromAnsi(ReadSettingString(setting("sp#", seat)));
        edit[seat]->setEditText(name);
        comp[seat]->setChecked(JaNeinToBool(ReadSettingString(setting("sp#iscomp", seat))));
        allEmpty = allEmpty && name.isEmpty();
    }
    // When no seat has a stored name, every field gets a default such as "Spieler 2". A single
    // stored name suppresses all of the defaults.
    if (allEmpty)
        for (int seat = 1; seat <= MaxPlayers; ++seat)
            edit[seat]->setEditText(QStringLiteral("Spieler %1").arg(seat));
    // The shown names, whether stored or default, join the list before the drop-downs are filled,
    // so they appear among the entries.
    NamesIntoList();

    QStringList entries;
    for (const std::string& name : namensliste_.Names())
        entries << fromAnsi(name);
    for (int seat = 1; seat <= MaxPlayers; ++seat) {
        // clear() also empties the edit text, so the typed name is saved first and put back after
        // the entries are added.
        const QString typed = edit[seat]->currentText();
        edit[seat]->clear();
        edit[seat]->addItems(entries);
        edit[seat]->setEditText(typed);
    }

    const QString storedFile = ReadSettingPath("radat");
    SetPuzzleFile(storedFile.isEmpty() ? standardPuzzleFile() : storedFile);
    edit[1]->setFocus();
}

// Adds each non-empty field to the list in Windows-1252 form. Fields left empty are skipped.
void Tformneuspiel::NamesIntoList()
{
    for (int seat = 1; seat <= MaxPlayers; ++seat)
        if (const QString name = edit[seat]->currentText(); !name.isEmpty())
            namensliste_.Add(toAnsi(name));
}

void Tformneuspiel::StartClick()
{
    // While a game runs, any answer but Yes returns at once and leaves both the form and the game
    // as they are.
    if (spielLaeuft_
        && messageBox(QStringLiteral("Frage"), QStringLiteral("Wollen Sie wirklich das laufende Spiel abbrechen?"),
                      MsgIcon::Question, MsgButtons::YesNo)
               != MsgAnswer::Yes)
        return;
    int playerCount = 0;
    for (int seat = 1; seat <= MaxPlayers; ++seat)
        if (!edit[seat]->currentText().isEmpty())
            ++playerCount;
    // The file check comes before the player check, so when both fail only the missing file is
    // reported. isFile is false for a folder as well as for a missing path.
    if (!QFileInfo(puzzleFile_).isFile()) {
        messageBox(QStringLiteral("Fehler!"),
                   QStringLiteral("Die angegebene Rätseldatei wurde nicht gefunden!\r\nOhne Rätsel kein Spiel!"),
                   MsgIcon::Error);
        return;
    }
    if (playerCount == 0) {
        messageBox(QStringLiteral("Fehler!"), QStringLiteral("Zu wenig Spieler!"), MsgIcon::Error);
        return;
    }
    choice_ = NewGameChoice{};
    for (int seat = 1; seat <= MaxPlayers; ++seat) {
        const QString name = edit[seat]->currentText();
        if (name.isEmpty())
            continue;
        // The pre-increment fills players from index 1 and closes gaps: names in seats 1 and 3
        // become players 1 and 2, with SpielerAnzahl 2.
        TSpieler& player = choice_.Spieler[++choice_.SpielerAnzahl];
        player = TSpieler{};
        player.Name = toAnsi(name);
        player.IstComputer = comp[seat]->checked();
    }
    choice_.PuzzleFile = puzzleFile_;
    // Ergebnis is set before accept because accept runs done and FormClose, and Run reads Ergebnis
    // only after execModal returns.
    Ergebnis = true;
    accept();
}

void Tformneuspiel::CancelClick()
{
    reject();
}

void Tformneuspiel::FileChoiceClick()
{
    if (!PuzzleFileChoice)
        return;
    if (const std::optional<QString> file = PuzzleFileChoice(QStringLiteral("Rätseldatei auswählen...")))
        SetPuzzleFile(*file);
}

void Tformneuspiel::HelpClick()
{
    OpenHelpPage(HelpTopicNewGame);
}

// Every close ends here, whether by Start!, Abbruch, Escape or the close box. FormClose runs
// before the dialog really closes, while the fields still hold the user's text.
void Tformneuspiel::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void Tformneuspiel::FormClose()
{
    // Names typed since the last show join the list before it is saved.
    NamesIntoList();
    // The list is a convenience: when it cannot be written, the old file stays and play goes on,
    // and the user hears of it once for each cause.
    namesFile_.SetPath(PlayerNamesPath());
    namesFile_.Save(namensliste_);
    // The first RegistryError stops the remaining writes. It is shown only when
    // isNewRegistryFailure reports it as new, so a store that keeps failing is not reported again
    // at every close.
    try {
        for (int seat = 1; seat <= MaxPlayers; ++seat) {
            WriteSettingString(setting("sp#", seat), toAnsi(edit[seat]->currentText()));
            WriteSettingString(setting("sp#iscomp", seat), BoolToJaNein(comp[seat]->checked()));
        }
        WriteSettingPath("radat", puzzleFile_);
    } catch (const RegistryError& failure) {
        // A store that stays unwritable was reported when it first failed, not at every new game.
        if (isNewRegistryFailure(failure))
            messageBox(QStringLiteral("Fehler"), errorText(failure), MsgIcon::Error);
    }
}

} // namespace vk
