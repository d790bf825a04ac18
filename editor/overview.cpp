/*
 * A tool window that lists the store's puzzles in two link panes, an index above and a list below,
 * under a search strip. A build runs in stages. Records are made a slice per timer tick and sorted
 * on a worker thread, which hands them back through a queued call checked against a serial number.
 * An OverviewFill then fills the index at once and the list a slice per tick. Link names drive the
 * window: shortcuts jump to headings, sort links rebuild in a new order, category links rebuild by
 * category and then jump, and puzzle links report the puzzle's number.
 */
#include "editor/overview.h"

#include "editor/editorstate.h"

#include "components/float.h"
#include "components/label90.h"
#include "components/lighthtml.h"
#include "components/texturen.h"
#include "components/vkpanel.h"
#include "components/formparts.h"
#include "components/pictures.h"
#include "platform/memory.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QWheelEvent>
#include <algorithm>
#include <charconv>

namespace vk {

namespace {

constexpr int FormWidth = 553;
constexpr int FormHeight = 420;
constexpr int TitleWidth = 25;
constexpr int StripHeight = 49;
constexpr int IndexMargin = 20; // below the index pane's content
// Records added to the list pane per turn of the event loop: a few milliseconds of work.
constexpr std::size_t FillSlice = 1500;
// Records made per turn of the event loop before they are sorted.
constexpr int BuildSlice = 8000;

bool startsWith(const std::string& s, std::string_view prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The number behind a prefix, or -1.
long numberAfter(const std::string& s, std::size_t prefix)
{
    // The digits after the prefix are parsed; trailing characters, an empty rest or an
    // out-of-range number give -1. With prefix 6, "hyper_17" gives 17, while "hyper_" and
    // "hyper_1x" give -1.
    long n = -1;
    const char* first = s.data() + prefix;
    const char* last = s.data() + s.size();
    const auto [end, error] = std::from_chars(first, last, n);
    return error == std::errc() && end == last && first != last ? n : -1;
}

} // namespace

Tformuebersic::Tformuebersic(QWidget* parent, EditorState& state)
    : QWidget(parent, Qt::Tool), state_(state), store_(state.store), stone_(programPicture(pictures::stoneTexture.file))
{
    setWindowTitle(QStringLiteral("Übersicht aller Worträtsel..."));
    resize(FormWidth, FormHeight);
    setMinimumSize(430, 200);

    Label901 = sideTitle(this, QStringLiteral(" Übersicht..."), TitleWidth, FormHeight);

    Texturpanel1 = new TTexturpanel(this);
    Texturpanel1->setTexturbild(&stone_);
    Edit1 = new QLineEdit(Texturpanel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 5, 150, 21);
    Label1 = new QLabel(QStringLiteral("Suchbegriff"), Texturpanel1);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(8, 28, 150, 16);
    Float2 = toolButton(Texturpanel1, QStringLiteral("Weiter suchen"), pictures::iconFindNext,
                        pictures::iconFindNextGrey);
    Float4 = toolButton(Texturpanel1, QStringLiteral("Aktualisieren"), pictures::iconRefresh,
                        pictures::iconRefreshGrey);
    Float3 = toolButton(Texturpanel1, QStringLiteral("Schließen"), pictures::iconClose,
                        pictures::iconCloseGrey);

    vkPanel1 = new TvkPanel(this);
    vkPanel1->setBevelOuter(bvNone);
    Splitter1 = new QSplitter(Qt::Vertical, vkPanel1);
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background: #FFFF00; }"));
    LightHTML2 = new TLightHTML(Splitter1);
    LightHTML1 = new TLightHTML(Splitter1);
    // Only the list pane takes extra height on resize; indexLaidOut sets the index pane's height
    // itself.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { searchChanged(); });
    Float2->OnClick = [this](QWidget*) { searchNext(); };
    Float4->OnClick = [this](QWidget*) { BuildOverview(); };
    Float3->OnClick = [this](QWidget*) { close(); };
    auto followLink = [this](const std::string& name, std::uint32_t) { LightHTML1HyperLinkClicked(name); };
    LightHTML1->OnHyperLinkClicked = followLink;
    LightHTML2->OnHyperLinkClicked = followLink;
    // Each pane reports its finished layout: the index pane's layout sizes the splitter, and the
    // list pane's layout makes a waiting jump.
    LightHTML2->OnRecalcFinished = [this](TLightHTML*) { indexLaidOut(); };
    LightHTML1->OnRecalcFinished = [this](TLightHTML*) { listLaidOut(); };
    LightHTML1->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
        LightHTML1->ClearHighlights();
        LightHTML1->paintNow();
    };

    // One timer drives both stages: while preparing_ holds it makes records, and afterwards it
    // fills the list pane.
    fillTimer_.onTimer = [this] { fillSlice(); };
    placeStrip();
}

Tformuebersic::~Tformuebersic()
{
    stopFill();
}

void Tformuebersic::placeStrip()
{
    Label901->setGeometry(0, 0, TitleWidth, height());
    Texturpanel1->setGeometry(TitleWidth, 0, width() - TitleWidth, StripHeight);
    // The two buttons sit right of the 150-pixel search field, 2 pixels apart, while the close
    // button is pinned 5 pixels from the strip's right edge.
    int x = 170;
    for (TFloat* button : {Float2, Float4}) {
        button->move(x, 1);
        x += button->width() + 2;
    }
    Float3->move(Texturpanel1->width() - Float3->width() - 5, 1);
    vkPanel1->setGeometry(TitleWidth, StripHeight, width() - TitleWidth, height() - StripHeight);
    Splitter1->setGeometry(vkPanel1->rect());
}

void Tformuebersic::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeStrip();
}

void Tformuebersic::ShowOverview()
{
    // With fewer than 2 puzzles the window shows only a warning and is neither built nor shown.
    if (GetPuzzleCount(store_) < 2) {
        messageBox(QStringLiteral("Hinweis"), QStringLiteral("Zu wenig Rätsel für eine Übersicht!"), MsgIcon::Warning);
        return;
    }
    // An already visible window is rebuilt here, because showEvent will not run again.
    if (isVisible()) {
        BuildOverview();
        raise();
        activateWindow();
        LightHTML1->paintNow();
        return;
    }
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void Tformuebersic::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show requested by the program builds the window; a spontaneous show from the window
    // system keeps the current content.
    if (!event->spontaneous())
        BuildOverview();
}

void Tformuebersic::closeEvent(QCloseEvent* event)
{
    // The fill and the sorter thread stop first, so nothing still reads or writes the records
    // released below.
    stopFill();
    LightHTML1->ClearItems();
    LightHTML2->ClearItems();
    // The next opening may list a shorter file: it starts at its top, never at a place that a
    // longer list had and the new one does not reach.
    LightHTML1->scrollVertical(TLightHTML::ScrollInput::ThumbPosition, 0);
    LightHTML2->scrollVertical(TLightHTML::ScrollInput::ThumbPosition, 0);
    // The records are rebuilt at every opening: a full file's must not outlive the window.
    std::vector<TDGdata>().swap(state_.OverviewRecords);
    std::vector<TDGdata>().swap(building_);
    LightHTML1->WaitForFreedItems();
    LightHTML2->WaitForFreedItems();
    returnFreedMemory();
    pendingAnchor_.clear();
    pendingTop_ = false;
    pendingCategory_.reset();
    QWidget::closeEvent(event);
}

void Tformuebersic::BuildOverview()
{
    // stopFill joins any earlier sorter before building_ is cleared, because only that thread may
    // touch building_ while it runs.
    stopFill();
    pendingCategory_.reset();
    LightHTML2->ClearItems();
    LightHTML1->ClearItems();
    building_.clear();
    // The reserve is one more than the puzzle count, to hold the end record pushed in buildSlice.
    building_.reserve(static_cast<std::size_t>(GetPuzzleCount(store_)) + 1);
    preparing_ = true;
    // A new serial makes recordsSorted ignore any result still queued from an earlier build.
    ++buildSerial_;
    buildSlice();
}

void Tformuebersic::buildSlice()
{
    // The same records as makeOverviewRecords, made a slice at a time.
    const int count = GetPuzzleCount(store_);
    // Each call continues from the records made so far. With 20000 puzzles, the calls make numbers
    // 1 to 8000, then 8001 to 16000, then 16001 to 20000.
    const int end = std::min(count, static_cast<int>(building_.size()) + BuildSlice);
    for (int k = static_cast<int>(building_.size()) + 1; k <= end; ++k)
        building_.push_back({k, store_.record(k).Sachgebiet, OverviewText(k, store_)});
    if (end < count) {
        // More records remain: the timer calls fillSlice, which comes back here while preparing_
        // holds.
        fillTimer_.setEnabled(true);
        return;
    }
    fillTimer_.setEnabled(false);
    // The empty end record goes last, just as makeOverviewRecords leaves it.
    building_.push_back({});
    const std::uint64_t serial = buildSerial_;
    const int mode = state_.OverviewMode;
    // The thread alone touches building_ until it is joined.
    sorter_ = std::thread([this, serial, mode] {
        sortOverviewRecords(building_, mode);
        // Posted, never waited for: the window may be joining this thread right now.
        QMetaObject::invokeMethod(this, [this, serial] { recordsSorted(serial); }, Qt::QueuedConnection);
    });
}

void Tformuebersic::recordsSorted(std::uint64_t serial)
{
    // A cancelled or stale build is dropped, because stopFill clears preparing_ and each
    // BuildOverview raises the serial.
    if (!preparing_ || serial != buildSerial_)
        return;
    // Posting this call is the thread's last step, so the join waits only for the thread to
    // return.
    sorter_.join();
    preparing_ = false;
    state_.OverviewRecords = std::move(building_);
    building_ = {};
    // The fill reads OverviewRecords in place; each path here that replaces the records first
    // drops fill_ through stopFill.
    fill_ = std::make_unique<OverviewFill>(*LightHTML2, *LightHTML1, state_.OverviewRecords, state_.OverviewMode);
    groups_ = fill_->groups();
    if (pendingCategory_) {
        // A category link that has waited since its click becomes a jump target now that the
        // groups are known; an unknown category gives group 0.
        const int group = groups_.groupOf(*pendingCategory_);
        // Puzzles without a category stand first, under no heading.
        pendingTop_ = pendingCategory_->empty() || group == 0;
        // For group 3 the anchor is "bereich_3", the name of that heading in the list pane.
        pendingAnchor_ = pendingTop_ ? std::string() : "bereich_" + std::to_string(group);
        pendingCategory_.reset();
    }
    // The index pane is already complete and is laid out at once; the list pane fills from here
    // on.
    LightHTML2->Recalc();
    fillSlice();
}

void Tformuebersic::fillSlice()
{
    if (preparing_) {
        buildSlice();
        return;
    }
    // With no fill there is nothing to do and the timer stops; an unfinished fill keeps the timer
    // running for the next slice.
    if (!fill_ || !fill_->fillSome(FillSlice)) {
        fillTimer_.setEnabled(fill_ != nullptr);
        return;
    }
    // Once the list is full, the fill is dropped before the layout, so listLaidOut finds no fill
    // and makes the waiting jump.
    stopFill();
    LightHTML1->Recalc();
}

void Tformuebersic::stopFill()
{
    fillTimer_.setEnabled(false);
    fill_.reset();
    if (sorter_.joinable())
        sorter_.join();
    preparing_ = false;
}

void Tformuebersic::StoreChanged()
{
    if (!isVisible())
        return;
    // A store that has shrunk below 2 puzzles closes the window, matching the refusal in
    // ShowOverview.
    if (GetPuzzleCount(store_) < 2)
        close();
    else
        BuildOverview();
}

void Tformuebersic::LightHTML1HyperLinkClicked(const std::string& name)
{
    if (startsWith(name, "shortcut_")) {
        // The 9-character prefix is swapped, so the shortcut "shortcut_3" jumps to the list
        // heading "bereich_3".
        LightHTML1->JumpToAnchor("bereich_" + name.substr(9));
    } else if (startsWith(name, "hyper_")) {
        const long nr = numberAfter(name, 6);
        const auto record = std::find_if(state_.OverviewRecords.begin(), state_.OverviewRecords.end(),
                                         [nr](const TDGdata& r) { return r.Nr == nr && nr > 0; });
        if (record == state_.OverviewRecords.end())
            return;
        const std::string category = record->Bereich;
        state_.OverviewMode = ByCategory;
        BuildOverview();
        // This is set after BuildOverview, which clears it; recordsSorted turns it into a jump
        // once the new records are sorted.
        pendingCategory_ = category;
    } else if (startsWith(name, "rat_")) {
        const long nr = numberAfter(name, 4);
        // Numbers outside the store, or a missing callback, are ignored.
        if (nr >= 1 && nr <= GetPuzzleCount(store_) && OnPuzzleChosen)
            OnPuzzleChosen(static_cast<int>(nr));
    } else if (name == "sort_nummer" || name == "sort_bereich" || name == "sort_alpha") {
        // The build sorts the records it makes; sorting the old ones first would be wasted.
        state_.OverviewMode = name == "sort_nummer" ? ByNumber : name == "sort_bereich" ? ByCategory : Alphabetical;
        BuildOverview();
    }
}

void Tformuebersic::searchChanged()
{
    LightHTML1->ClearHighlights();
    LightHTML1->SearchFirst(toAnsi(Edit1->text()));
    LightHTML1->paintNow();
}

void Tformuebersic::searchNext()
{
    LightHTML1->ClearHighlights();
    // A failed search repaints first, so the cleared highlights are gone before the message
    // appears.
    if (!LightHTML1->SearchNext(toAnsi(Edit1->text()))) {
        LightHTML1->paintNow();
        messageBox(QStringLiteral("Suche"), QStringLiteral("Suchbegriff wurde nicht gefunden."), MsgIcon::Information);
    }
}

void Tformuebersic::indexLaidOut()
{
    // The index follows its content, but never takes more than half of the room: a file
    // with hundreds of categories must leave space for the list.
    const int room = Splitter1->height() - Splitter1->handleWidth();
    // For example, a splitter 403 pixels high with a 3-pixel handle leaves room 400. Content of
    // 300 plus the margin of 20 wants 320, which is capped at 200.
    const int wanted = std::min(LightHTML2->ContentHeight() + IndexMargin, room / 2);
    if (wanted != LightHTML2->height())
        Splitter1->setSizes({wanted, room - wanted});
}

void Tformuebersic::listLaidOut()
{
    // A layout of a list still filling (after a resize) knows no anchors yet.
    if (fill_)
        return;
    // A waiting jump is made once and then forgotten, so later layouts after a resize do not jump
    // again.
    if (pendingTop_)
        LightHTML1->scrollVertical(TLightHTML::ScrollInput::ThumbPosition, 0);
    else if (!pendingAnchor_.empty())
        LightHTML1->JumpToAnchor(pendingAnchor_);
    pendingAnchor_.clear();
    pendingTop_ = false;
}

void Tformuebersic::wheelEvent(QWheelEvent* event)
{
    // Wheel events that reach the window scroll the list pane.
    LightHTML1->wheel(event->angleDelta().y());
    event->accept();
}

} // namespace vk
