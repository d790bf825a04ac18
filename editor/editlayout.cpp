// The components of the editor window, its menu and its tool bar, and where they stand.
#include "components/drehregler.h"
#include "components/float.h"
#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkedit.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "editor/boardgrid.h"
#include "editor/deleterange.h"
#include "components/formparts.h"
#include "editor/formedit.h"
#include "editor/puzzlefiledialog.h"
#include "components/pictures.h"
#include "helppages/help.h"
#include "platform/widgets/ansifield.h"
#include "puzzles/puzzlefile.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <climits>

namespace vk {

namespace {

// The client area below the menu, as the editor has always had it.
constexpr int ClientWidth = 549;
constexpr int ClientHeight = 354;
constexpr int ToolbarHeight = 41;
constexpr int StatusHeight = 20;
constexpr int TitleWidth = 25;
// Worked number: 354 - 41 - 20 = 293, the height of both the side title strip and the dark panel
// that sits between the tool bar and the status bar.
constexpr int AreaHeight = ClientHeight - ToolbarHeight - StatusHeight;
// The boards and fields span x 8 to 337 inside the dark panel, so this column starts 13 pixels to
// their right; 350 + 166 = 516 stays inside the panel's 549 - 25 = 524 width.
constexpr int RightColumn = 350; // left edge of the navigation column
constexpr int RightWidth = 166;

const QColor LabelColour(0xE4, 0xE4, 0xE4);

// Every caption under a board, field or control shares this font, drawn in the light grey so it
// reads on the dark stone texture.
FontSpec labelFont()
{
    return formFont(QStringLiteral("Arial"), 8, true, LabelColour);
}

// An etched vertical line between groups of tool buttons.
QFrame* toolSeparator(QWidget* bar)
{
    // The line is 41 - 10 = 31 high and is placed at top 5, which leaves 5 pixels above and below
    // it in the 41-pixel tool bar.
    auto* line = new QFrame(bar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->resize(4, ToolbarHeight - 10);
    return line;
}

// An empty key sequence, the default, sets no shortcut, so items without keys can go through the
// same helper.
QAction* menuItem(QMenu* menu, const QString& text, const QKeySequence& keys = {})
{
    QAction* action = menu->addAction(text);
    action->setShortcut(keys);
    return action;
}

} // namespace

// The order of steps matters: the textures are loaded into members before the panels get pointers
// to them, each panel exists before the Build step that fills it, and the event filter goes in
// only after the grid and both edits have been created.
void Tformedit::BuildWindow()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(FontSpec{}.toFont());
    steintextur = programPicture(pictures::stoneTexture.file);
    steindunkel = programPicture(pictures::darkStoneTexture.file);

    auto* area = new QWidget(this);
    // The central widget leaves out the status bar, which the main window places below it: 354 -
    // 20 = 334 high.
    area->setFixedSize(ClientWidth, ClientHeight - StatusHeight);
    setCentralWidget(area);
    BuildMenu();

    Texturpanel2 = new TTexturpanel(area);
    Texturpanel2->setGeometry(0, 0, ClientWidth, ToolbarHeight);
    Texturpanel2->setTexturbild(&steintextur);
    BuildToolbar();

    // The title strip fills x 0 to 24 below the tool bar; the dark panel starts right after it, at
    // TitleWidth.
    Label901 = sideTitle(area, QStringLiteral(" Worträtseleditor"), TitleWidth, AreaHeight);
    Label901->move(0, ToolbarHeight);

    Texturpanel1 = new TTexturpanel(area);
    Texturpanel1->setGeometry(TitleWidth, ToolbarHeight, ClientWidth - TitleWidth, AreaHeight);
    Texturpanel1->setTexturbild(&steindunkel);
    BuildBoardArea();
    BuildFieldsArea();
    BuildNavigation();
    BuildStatusBar();

    // DrawGrid1, VKEdit1 and VKEdit2 are only set by BuildBoardArea and BuildFieldsArea, so this
    // loop must come after those calls.
    for (QWidget* field : std::initializer_list<QWidget*>{DrawGrid1, VKEdit1, VKEdit2})
        field->installEventFilter(this);
    // The window is fixed at 549 wide and 354 plus the menu bar's own height, because the client
    // constants leave the menu out.
    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

void Tformedit::BuildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    Rtseldateiladen1 = menuItem(file, QStringLiteral("Rätseldatei &laden"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Dateikonkatisieren1 = menuItem(file, QStringLiteral("Rätseldatei &dazuladen"));
    Rtseldateispeichern1 = menuItem(file, QStringLiteral("Rätseldatei &speichern"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Rtseldateispeichernunter1 = menuItem(file, QStringLiteral("Rätseldatei speichern &unter..."));
    file->addSeparator();
    // Hidden placeholders with 1-based tags; EditorFiles::UpdateHistoryMenu shows the first
    // count() of them with captions, and History8Click ignores any tag above the list's count.
    for (int k = 1; k <= RecentFileList::MaxEntries; ++k) {
        QAction* item = file->addAction(QString());
        item->setData(k); // the item's tag
        item->setVisible(false);
        // The tag is read when the item fires, not when it is connected, so the item keeps its
        // slot k while its caption changes.
        connect(item, &QAction::triggered, this, [this, item] { Guarded([&] { files_.History8Click(item->data().toInt()); }); });
        History[static_cast<std::size_t>(k - 1)] = item;
    }
    file->addSeparator();
    Rtseleditorbeenden1 = menuItem(file, QStringLiteral("Rätseleditor &beenden"));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    NeuesRtsel1 = menuItem(edit, QStringLiteral("&Neues Rätsel"), QKeySequence(Qt::CTRL | Qt::Key_N));
    Wortrtsellschen1 = menuItem(edit, QStringLiteral("Worträtsel löschen..."));
    Zeilehoch1 = menuItem(edit, QStringLiteral("Alles um eine Zeile nach oben verschieben"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    Zeilerunter1 = menuItem(edit, QStringLiteral("Alles um eine Zeile nach unten verschieben"), QKeySequence(Qt::CTRL | Qt::Key_A));
    Horizontalausrichten1 = menuItem(edit, QStringLiteral("Horizontal ausrichten"), QKeySequence(Qt::CTRL | Qt::Key_W));

    QMenu* extras = menuBar()->addMenu(QStringLiteral("&Extras"));
    bersicht1 = menuItem(extras, QStringLiteral("&Übersicht"), QKeySequence(Qt::Key_F5));
    Statistik1 = menuItem(extras, QStringLiteral("&Statistik"));
    DoppelteRtselfinden1 = menuItem(extras, QStringLiteral("Doppelte Rätsel finden..."));

    // Help is a bare action on the menu bar, with F1 as its shortcut, not a menu of its own.
    Help1 = menuBar()->addAction(QStringLiteral("&Hilfe"));
    Help1->setShortcut(QKeySequence(Qt::Key_F1));

    // These two helpers connect an action to a handler given as a member pointer, one on the form
    // and one on the file commands, and route every call through Guarded.
    const auto on = [this](QAction* action, void (Tformedit::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    const auto onFile = [this](QAction* action, void (EditorFiles::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { Guarded([&] { (files_.*handler)(); }); });
    };
    onFile(Rtseldateiladen1, &EditorFiles::Rtseldateiladen1Click);
    onFile(Dateikonkatisieren1, &EditorFiles::Dateikonkatisieren1Click);
    onFile(Rtseldateispeichern1, &EditorFiles::Rtseldateispeichern1Click);
    onFile(Rtseldateispeichernunter1, &EditorFiles::Rtseldateispeichernunter1Click);
    // Quitting goes straight to close() without Guarded, like the quit tool button further down.
    connect(Rtseleditorbeenden1, &QAction::triggered, this, &QWidget::close);
    on(NeuesRtsel1, &Tformedit::NewPuzzle1Click);
    on(Wortrtsellschen1, &Tformedit::Wortrtsellschen1Click);
    on(Zeilehoch1, &Tformedit::RowsUpClick);
    on(Zeilerunter1, &Tformedit::RowsDownClick);
    on(Horizontalausrichten1, &Tformedit::CentreClick);
    on(bersicht1, &Tformedit::ShowOverview);
    on(Statistik1, &Tformedit::ShowStatistics);
    on(DoppelteRtselfinden1, &Tformedit::FindDuplicates);
    connect(Help1, &QAction::triggered, this, [this] { Guarded([] { OpenHelpPage(HelpTopicEditor); }); });
}

void Tformedit::BuildToolbar()
{
    TTexturpanel* bar = Texturpanel2;
    Float2 = toolButton(bar, QStringLiteral("Datei laden"), pictures::iconLoadFile, pictures::iconLoadFileGrey);
    Float1 = toolButton(bar, QStringLiteral("Datei sichern"), pictures::iconSaveFile, pictures::iconSaveFileGrey);
    Float8 = toolButton(bar, QStringLiteral("Neues Rätsel"), pictures::iconNewPuzzle, pictures::iconNewPuzzleGrey);
    Float7 = toolButton(bar, QStringLiteral("Übersicht"), pictures::iconOverview, pictures::iconOverviewGrey);
    Float6 = toolButton(bar, QStringLiteral("Statistik"), pictures::iconStatistics, pictures::iconStatisticsGrey);
    Float4 = toolButton(bar, QStringLiteral("Hilfe"), pictures::iconHelp, pictures::iconHelpGrey);
    Float5 = toolButton(bar, QStringLiteral("Minimieren"), pictures::iconMinimise, pictures::iconMinimiseGrey);
    Float3 = toolButton(bar, QStringLiteral("Beenden"), pictures::iconQuit, pictures::iconQuitGrey);

    // Each part is placed at the running left edge, which then moves past the part plus a 1-pixel
    // gap: the first button sits at 4, and the second at 4 + its width + 1.
    int left = 4;
    const auto place = [&](QWidget* part, int top) {
        part->move(left, top);
        left += part->width() + 1;
    };
    place(Float2, 1);
    place(Float1, 1);
    place(toolSeparator(bar), 5);
    place(Float8, 1);
    place(Float7, 1);
    place(Float6, 1);
    place(toolSeparator(bar), 5);
    place(Float4, 1);
    place(Float5, 1);
    place(Float3, 1);

    Float2->OnClick = [this](QWidget*) { Guarded([this] { files_.Rtseldateiladen1Click(); }); };
    Float1->OnClick = [this](QWidget*) { Guarded([this] { files_.Rtseldateispeichern1Click(); }); };
    Float8->OnClick = [this](QWidget*) { Guarded([this] { NewPuzzle1Click(); }); };
    Float7->OnClick = [this](QWidget*) { Guarded([this] { ShowOverview(); }); };
    Float6->OnClick = [this](QWidget*) { Guarded([this] { ShowStatistics(); }); };
    Float4->OnClick = [this](QWidget*) { Guarded([] { OpenHelpPage(HelpTopicEditor); }); };
    // Minimise and quit call directly, without Guarded.
    Float5->OnClick = [this](QWidget*) { MinimiseApplication(); };
    Float3->OnClick = [this](QWidget*) { close(); };
}

void Tformedit::BuildBoardArea()
{
    QWidget* area = Texturpanel1;
    DrawGrid1 = new TBoardGrid(area);
    DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
    // The caption below starts at 155, two pixels under the grid's bottom edge of 16 + 137 = 153.
    DrawGrid1->setGeometry(8, 16, 329, 137);
    plainLabel(area, QStringLiteral("Worträtsel"), {8, 155, 329, 16}, labelFont(), Qt::AlignCenter);
}

void Tformedit::BuildFieldsArea()
{
    QWidget* area = Texturpanel1;
    const QFont fieldFont = formFont(QStringLiteral("Arial"), 9, true).toFont();
    VKEdit1 = new TVKEdit(area);
    VKEdit1->setObjectName(QStringLiteral("VKEdit1"));
    VKEdit1->setStil(tStil::dsHint);
    VKEdit1->setFont(fieldFont);
    // The rows in this column are VKEdit1 at 176 to 197, the two-line Label2 at 199 to 226 and
    // VKEdit2 at 229, so the taller label pushes the second field down.
    VKEdit1->setGeometry(8, 176, 329, 22);
    // Two lines, for the longer caption shown while a completion is offered.
    Label2 = plainLabel(area, QStringLiteral("Sachgebiet"), {8, 199, 329, 28}, labelFont(), Qt::AlignLeft | Qt::AlignTop);
    Label2->setWordWrap(true);

    VKEdit2 = new TVKEdit(area);
    VKEdit2->setObjectName(QStringLiteral("VKEdit2"));
    VKEdit2->setStil(tStil::dsHint);
    VKEdit2->setFont(fieldFont);
    VKEdit2->setGeometry(8, 229, 329, 22);
    plainLabel(area, QStringLiteral("Kommentar nach der Auflösung"), {8, 252, 329, 16}, labelFont());

    ComboBox1 = new QComboBox(area);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The five difficulty levels in this order; ComboBox1Change receives their index, 0 to 4.
    ComboBox1->addItems({QStringLiteral("Sehr leicht"), QStringLiteral("Leicht"), QStringLiteral("Normal"),
                         QStringLiteral("Schwer"), QStringLiteral("Sehr schwer")});
    ComboBox1->setFont(fieldFont);
    ComboBox1->setGeometry(RightColumn, 176, RightWidth, 22);
    plainLabel(area, QStringLiteral("Schwierigkeitsgrad"), {RightColumn, 199, RightWidth, 16}, labelFont());

    // The fields take what the file can hold: as many characters as a text of a record has, and
    // only characters of Windows-1252, so what the user sees is what is saved.
    for (TVKEdit* field : {VKEdit1, VKEdit2}) {
        field->setMaxLength(static_cast<int>(MaxPuzzleFieldText));
        // Characters outside Windows-1252 are refused as they are typed, and the hint names the
        // refused characters next to the field.
        guardAnsi(field, [this, field](const QString& characters) { ShowRefusalHint(field, characters); });
    }
    VKEdit1->OnChange = [this](QWidget*) { Guarded([this] { VKEdit1Change(); }); };
    VKEdit2->OnChange = [this](QWidget*) { Guarded([this] { VKEdit2Change(); }); };
    // While the completion list is offered, Label2 shows the key help; OnHideTip restores the
    // plain caption.
    VKEdit1->OnShowTip = [this](QWidget*) {
        Label2->setText(QStringLiteral("Sachgebiet - Cursor hoch/runter: weitere Sachgebiete, Return: Übernahme"));
    };
    VKEdit1->OnHideTip = [this](QWidget*) { Label2->setText(QStringLiteral("Sachgebiet")); };
    // Qt emits activated only when the user picks an item, so setting the level from code while
    // showing a puzzle does not run ComboBox1Change.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) { Guarded([&] { ComboBox1Change(index); }); });
}

void Tformedit::BuildNavigation()
{
    QWidget* area = Texturpanel1;
    Panel1 = new TvkPanel(area);
    Panel1->setZeichnen(true);
    Panel1->setColor(QColor(0, 0, 0));
    Panel1->setBevelOuter(bvLowered);
    // A black, lowered panel 34 pixels high; the five-digit display inside it is centred by half
    // of the space left over on each axis.
    Panel1->setGeometry(RightColumn, 16, RightWidth, 34);
    siebenseg1 = new TVKSiebenSeg2(Panel1);
    siebenseg1->setStellen(5);
    siebenseg1->setBackgroundColor(QColor(0, 0, 0));
    siebenseg1->setZiffernBitmap(programPicture(pictures::smallDigits.file));
    siebenseg1->move((RightWidth - siebenseg1->width()) / 2, (34 - siebenseg1->height()) / 2);
    plainLabel(area, QStringLiteral("Aktuelles Rätsel"), {RightColumn, 52, RightWidth, 16}, labelFont(), Qt::AlignCenter);

    // The two buttons are centred on the dial: the dial's middle is at 75 + 32 = 107 and each
    // button's middle at 94 + 13 = 107. The dial itself sits at x 350 + (166 - 64) / 2 = 401, and
    // ">>" at 350 + 166 - 42 = 474.
    VKButton6 = roundedButton(area, QStringLiteral("VKButton6"), QStringLiteral("<<"), {RightColumn, 94, 42, 26});
    VKButton6->setToolTip(QStringLiteral("Zum Anfang gehen"));
    DrehRegler1 = new TDrehRegler(area);
    DrehRegler1->setObjectName(QStringLiteral("DrehRegler1"));
    DrehRegler1->setAnzeigen(false);
    DrehRegler1->setGeometry(RightColumn + (RightWidth - 64) / 2, 75, 64, 64);
    VKButton7 = roundedButton(area, QStringLiteral("VKButton7"), QStringLiteral(">>"), {RightColumn + RightWidth - 42, 94, 42, 26});

    SpinEdit1 = new QSpinBox(area);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(INT_MIN, INT_MAX); // no limits: a number outside the store only beeps
    SpinEdit1->setFont(formFont(QStringLiteral("Arial"), 9, true).toFont());
    SpinEdit1->setValue(1);
    SpinEdit1->setGeometry(RightColumn, 146, 76, 24);
    // The "Gehe zu" button fills the rest of the row from x 432, which is 84 pixels wide.
    VKButton1 = roundedButton(area, QStringLiteral("VKButton1"), QStringLiteral("Gehe zu"), {RightColumn + 82, 146, RightWidth - 82, 24});

    // These act on the mouse press itself, not on a click, and only for the left button.
    VKButton6->OnMouseDown = [this](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
        if (button == Qt::LeftButton)
            Guarded([this] { GoToFirst(); });
    };
    VKButton7->OnMouseDown = [this](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
        if (button == Qt::LeftButton)
            Guarded([this] { GoToLast(); });
    };
    DrehRegler1->OnStepUp = [this](QWidget*) { Guarded([this] { StepUp(); }); };
    DrehRegler1->OnStepDown = [this](QWidget*) { Guarded([this] { StepDown(); }); };
    VKButton1->OnClick = [this](QWidget*) { Guarded([this] { GoToClick(); }); };
    // Return in the spin box's own line edit does the same as the "Gehe zu" button.
    connect(SpinEdit1->findChild<QLineEdit*>(), &QLineEdit::returnPressed, this, [this] { Guarded([this] { GoToClick(); }); });
}

void Tformedit::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(StatusHeight);
    // These are the minimum widths of the panels in order. In a status bar of three, the first two
    // are held at 70 and 150 and the last grows from 100 over the rest. EditorFiles writes its
    // load and save messages into StatusPanels[2].
    const int widths[] = {70, 150, 100};
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        // A long text (a refusal hint) ends in "…" in the narrow panel.
        auto* panel = new ElidedLabel(bar);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(widths[i]);
        if (i + 1 < StatusPanels.size())
            panel->setFixedWidth(widths[i]);
        // Stretch 0 keeps the fixed panels at their width; stretch 1 gives the last panel whatever
        // width remains.
        bar->addWidget(panel, i + 1 < StatusPanels.size() ? 0 : 1); // the last panel takes the rest
        StatusPanels[i] = panel;
    }
}

} // namespace vk
