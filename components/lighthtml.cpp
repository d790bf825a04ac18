/*
 * Builds, lays out and paints the light hypertext view. The Add calls stop any running layout and
 * then append items to items_. Recalc starts a RecalcThread that measures the unmeasured words and
 * then places every item. The result comes back through a queued RecalcDone, which checks the
 * run's serial before it takes the content height and the count of laid-out items. Painting and
 * hit testing walk only the first laidOut_ items: they skip items far above the view and stop
 * below it. Scroll positions count 8-pixel units, are kept within 0..maxScrollY, and the scroll
 * bar mirrors them.
 */
#include "components/lighthtml.h"

#include "platform/widgets/fonts.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <thread>

namespace vk {

namespace {

constexpr int Unit = 8;              // one scroll step in pixels
constexpr int LeftMargin = 5;        // lines start here; rules are inset by it on both sides
constexpr int PhraseGap = 5;         // room after the last word of a phrase
// The next line starts this many pixels below a rule.
constexpr int RuleAdvance = 20;
constexpr int EmptyLineHeight = 2;   // a line break on an empty line
constexpr int PaintAbove = 49;       // items this far above the view still draw (tall words)
const QString FaceName = QStringLiteral("Verdana");

// The first n bytes of s, or all of s when it is shorter; e.g. cut("abcdef", 4) gives "abcd".
std::string cut(std::string_view s, std::size_t n)
{
    return std::string(s.substr(0, std::min(s.size(), n)));
}

// Trimmed of blanks and control characters (all bytes up to 32) at both ends.
std::string trimmed(const std::string& s)
{
    // e.g. "  ab\t" gives "ab"; an all-blank string gives an empty one because b meets e.
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
        --e;
    return s.substr(b, e - b);
}

// Every item atomic uses this ordering; the worker's results reach the view through the thread
// join in RecalcDone.
constexpr auto relaxed = std::memory_order_relaxed;

QFont viewFont(int points)
{
    return makeFont(FaceName, pointsToPixels(points));
}

} // namespace

void measureLightHTMLItems(std::deque<TLightHTMLItem>& items, const std::atomic<bool>& stop)
{
    // Per font size: the metrics and the widths of the words met so far in this walk. The
    // words are looked at in place; the view leaves its items alone while a walk runs.
    struct Measure {
        QFontMetrics metrics;
        std::unordered_map<std::string_view, int> widths;
    };
    // Metrics and width caches are built on first use per font size, so a walk over words of two
    // sizes makes two metrics objects.
    std::unordered_map<int, Measure> measures;
    for (auto& item : items) {
        // Rules, line breaks and words already measured (width 0 or more) are skipped, so a walk
        // after a stopped one measures only the rest.
        if (item.kind != TLightHTMLItem::Word || item.width.load(relaxed) >= 0)
            continue;
        // The stop flag is checked once per word still to measure; returning leaves the remaining
        // widths at -1 for the next walk.
        if (stop.load(relaxed))
            return;
        auto m = measures.find(item.fontSize);
        if (m == measures.end())
            m = measures.emplace(item.fontSize, Measure{QFontMetrics(viewFont(item.fontSize)), {}}).first;
        // try_emplace inserts 0 only for a text not yet seen at this size, and fresh tells whether
        // it must be measured; e.g. "the " met 1000 times at one size is measured once.
        const auto [known, fresh] = m->second.widths.try_emplace(item.text, 0);
        if (fresh)
            known->second = m->second.metrics.horizontalAdvance(fromAnsi(item.text));
        item.width.store(known->second, relaxed);
    }
}

int layoutLightHTMLItems(std::deque<TLightHTMLItem>& items, int clientWidth, const std::atomic<bool>& stop,
                         bool& done)
{
    // curX is where the next word would start, lineY the top of the current line, lineH the
    // tallest height on it so far.
    int curX = LeftMargin;
    int lineY = 0;
    int lineH = 0;
    int contentHeight = 0;
    done = false;
    for (auto& item : items) {
        if (stop.load(relaxed))
            return contentHeight;
        switch (item.kind) {
        case TLightHTMLItem::Word: {
            const int w = item.width.load(relaxed);
            const int h = item.height.load(relaxed);
            // Only the last word of a phrase gets PhraseGap; the words inside a phrase carry their
            // own trailing blank or hyphen in their text.
            const int gap = item.lastWord ? PhraseGap : 0;
            int x = curX;
            lineH = std::max(lineH, h);
            // An indent pushes the word right only when the line has not already passed it.
            if (item.indent > x) {
                x = item.indent;
                curX = item.indent;
            }
            int y = lineY;
            curX += w + gap;
            // When the word's end plus its gap reaches the client width, the word opens a new line
            // at its indent; e.g. clientWidth 300, curX 280, w 30 gives curX 310, so the word goes
            // to x = indent on the next line and curX becomes indent + 30 + gap.
            if (curX >= clientWidth) {
                lineY += lineH;
                lineH = h;
                x = item.indent;
                y = lineY;
                curX = item.indent + w + gap;
            }
            item.x.store(x, relaxed);
            item.y.store(y, relaxed);
            break;
        }
        // A rule sits at the current lineY; the next line starts RuleAdvance lower, with lineH
        // back at 0 and curX at the left margin.
        case TLightHTMLItem::Rule:
            item.x.store(LeftMargin, relaxed);
            item.width.store(-LeftMargin, relaxed);
            item.y.store(lineY, relaxed);
            item.height.store(lineY, relaxed);
            lineY += RuleAdvance;
            lineH = 0;
            curX = LeftMargin;
            break;
        // A line break moves down by the current line's height and gives the next line at least
        // EmptyLineHeight; e.g. two breaks in a row advance by lineH and then by 2.
        default:
            lineY += lineH;
            curX = LeftMargin;
            lineH = EmptyLineHeight;
            break;
        }
        // The content height is the top of the current line after each item; the height of the
        // words on the last line is not part of it.
        contentHeight = lineY;
    }
    // done is false whenever stop was set, even after the last item, so RecalcDone drops that
    // result.
    done = !stop.load(relaxed);
    return contentHeight;
}

// One layout run. The thread reads the item list, which the view leaves alone until the run
// has been stopped and joined.
struct TLightHTML::RecalcThread {
    // RecalcDone ignores a posted result whose serial differs from the current worker's.
    std::uint64_t serial = 0;
    int clientWidth = 0;
    // contentHeight and done are written by the thread and read only after the join.
    int contentHeight = 0;
    bool done = false;
    std::atomic<bool> stop{false};
    std::thread thread;

    // Setting stop before the join makes both walks return at their next check, so the wait is
    // short; the thread must not outlive the items it reads.
    ~RecalcThread()
    {
        stop.store(true);
        if (thread.joinable())
            thread.join();
    }
};

TLightHTML::TLightHTML(QWidget* parent) : DrawnControl(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the buffer covers the whole client area
    // The bar is a child placed over the right edge by UpdateScrollBar; it stays disabled until
    // the content is taller than the view.
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setEnabled(false);
    // actionTriggered reports user steps and drags only; values that the code sets itself do not
    // pass through scrollVertical.
    connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) { onBarAction(action); });
}

TLightHTML::~TLightHTML()
{
    // The worker reads items_ through this, so it is stopped and joined before the members go. The
    // disposer is joined too, because a std::thread that is still joinable when destroyed
    // terminates the program.
    stopWorker();
    WaitForFreedItems();
}

void TLightHTML::stopWorker()
{
    worker_.reset(); // requests the stop and waits for the thread's end
}

void TLightHTML::ClearItems()
{
    // The worker walks the list, so it must be gone before items_ is swapped away.
    stopWorker();
    // laidOut_ 0 keeps paints off the emptied list; the hit indexes are reset because they point
    // into the old list.
    laidOut_ = 0;
    lastHit_ = -1;
    hitItem_ = -1;
    if (items_.empty())
        return;
    // The previous disposer is joined before disposer_ is assigned, because assigning to a
    // joinable std::thread terminates the program.
    WaitForFreedItems();
    // The swap leaves items_ empty; the old list goes to the thread. The thread gives no
    // memory back to the system: that walks the whole heap under the allocator's lock, which
    // would stall the new list's words on this thread.
    auto old = std::make_unique<std::deque<TLightHTMLItem>>();
    old->swap(items_);
    // The lambda owns the old list through the unique_ptr; the reset frees every item on that
    // thread.
    disposer_ = std::thread([old = std::move(old)]() mutable { old.reset(); });
}

void TLightHTML::WaitForFreedItems()
{
    if (disposer_.joinable())
        disposer_.join();
}

void TLightHTML::AddText(std::string_view name, std::string_view text, bool searchable, int indent, int fontSize,
                         bool isLink)
{
    // Empty text adds nothing, so no phrase is ever left without words.
    if (text.empty())
        return;
    stopWorker();
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        // Each word runs up to and including a blank or hyphen; e.g. "well-known text" gives
        // "well-", "known " and "text", the first marked firstWord and the last lastWord.
        std::size_t end = text.find_first_of(" -", start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        AddWordItem(name, text.substr(start, end - start), searchable, indent, fontSize, isLink, first,
                    end == text.size());
        first = false;
        start = end;
    }
}

void TLightHTML::AddWordItem(std::string_view name, std::string_view word, bool searchable, int indent,
                             int fontSize, bool isLink, bool first, bool last)
{
    // The atomics make items neither copyable nor movable, so they are built in place; a deque
    // keeps earlier items where they are as it grows.
    auto& item = items_.emplace_back();
    item.kind = TLightHTMLItem::Word;
    item.id = ItemId;
    item.name = cut(name, MaxNameLength);
    item.text = cut(word, MaxTextLength);
    item.fontSize = fontSize;
    item.indent = indent;
    item.isLink = isLink;
    item.searchable = searchable;
    item.firstWord = first;
    item.lastWord = last;
    item.width.store(-1, relaxed); // measured by the layout worker
    // The line height is known at once from the cached per-size value; only the width waits for
    // the worker.
    item.height.store(ItemHeight(item), relaxed);
}

void TLightHTML::AddRule()
{
    // Appending invalidates the deque's iterators, which the worker's loops use, so the worker is
    // stopped first.
    stopWorker();
    items_.emplace_back().kind = TLightHTMLItem::Rule;
}

void TLightHTML::AddLineBreak()
{
    stopWorker();
    items_.emplace_back().kind = TLightHTMLItem::LineBreak;
}

// unordered_map keeps references to its elements valid across inserts, so the returned reference
// stays usable while more sizes are added.
const QFont& TLightHTML::fontFor(int points)
{
    auto it = fonts_.find(points);
    if (it == fonts_.end())
        it = fonts_.emplace(points, viewFont(points)).first;
    return it->second;
}

// Called from AddWordItem and HitTest; the worker never touches fonts_ or lineHeights_.
int TLightHTML::ItemHeight(const TLightHTMLItem& item)
{
    auto it = lineHeights_.find(item.fontSize);
    if (it == lineHeights_.end())
        it = lineHeights_.emplace(item.fontSize, QFontMetrics(fontFor(item.fontSize)).height()).first;
    return it->second;
}

void TLightHTML::Recalc()
{
    stopWorker();
    auto worker = std::make_unique<RecalcThread>();
    worker->serial = ++workerSerial_;
    worker->clientWidth = clientWidth();
    // run stays valid for the whole life of the thread, because destroying the RecalcThread that
    // worker_ owns joins the thread first.
    RecalcThread* run = worker.get();
    worker_ = std::move(worker);
    run->thread = std::thread([this, run] {
        measureLightHTMLItems(items_, run->stop);
        run->contentHeight = layoutLightHTMLItems(items_, run->clientWidth, run->stop, run->done);
        // serial is copied because the posted call runs later, when run may already be destroyed.
        const std::uint64_t serial = run->serial;
        // Posted, never waited for: the view may be joining this thread right now.
        QMetaObject::invokeMethod(this, [this, serial] { RecalcDone(serial); }, Qt::QueuedConnection);
    });
}

void TLightHTML::RecalcDone(std::uint64_t serial)
{
    // A post from a run that was stopped and replaced, or already cleared, is dropped here by its
    // serial.
    if (!worker_ || worker_->serial != serial)
        return;
    // The post is the thread's last step, so this join waits only for the thread to return.
    worker_->thread.join();
    const bool done = worker_->done;
    const int height = worker_->contentHeight;
    worker_.reset();
    // A stopped walk leaves some items unplaced, so its height and item count are not taken.
    if (!done)
        return;
    contentHeight_ = height;
    laidOut_ = items_.size();
    paintNow();
    UpdateScrollBar();
    if (OnRecalcFinished)
        OnRecalcFinished(this);
}

int TLightHTML::clientWidth() const
{
    // The bar's preferred width is always kept free, enabled or not; e.g. width 400 and a 17-pixel
    // bar give 383.
    return std::max(0, width() - bar_->sizeHint().width());
}

int TLightHTML::maxScrollY() const
{
    // e.g. content height 1000 and client height 300 give (1000 + 8 - 300) / 8 = 88, so the view
    // can reach content down to pixel 1004.
    return std::max(0, (contentHeight_ + Unit - clientHeight()) / Unit);
}

void TLightHTML::UpdateScrollBar()
{
    // onBarAction ignores actions while this flag is set.
    updatingBar_ = true;
    const int maxY = maxScrollY();
    bar_->setGeometry(clientWidth(), 0, width() - clientWidth(), height());
    bar_->setRange(0, maxY);
    // A page is the client height in units, at least 1.
    bar_->setPageStep(std::max(1, clientHeight() / Unit));
    bar_->setValue(std::min(scrollY_, maxY));
    bar_->setEnabled(maxY > 0);
    bar_->show();
    updatingBar_ = false;
}

void TLightHTML::onBarAction(int action)
{
    if (updatingBar_)
        return;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: scrollVertical(ScrollInput::LineUp); break;
    case QAbstractSlider::SliderSingleStepAdd: scrollVertical(ScrollInput::LineDown); break;
    case QAbstractSlider::SliderPageStepSub: scrollVertical(ScrollInput::PageUp); break;
    case QAbstractSlider::SliderPageStepAdd: scrollVertical(ScrollInput::PageDown); break;
    // During a drag the new thumb place is in sliderPosition, which can differ from the bar's
    // value.
    case QAbstractSlider::SliderMove: scrollVertical(ScrollInput::ThumbTrack, bar_->sliderPosition()); break;
    default: break;
    }
}

void TLightHTML::scrollVertical(ScrollInput input, int thumb)
{
    // Line steps move one unit (8 pixels) and page steps the client height in units. The thumb
    // comes from the bar's range, so only the upper bound is applied to it.
    const int maxY = maxScrollY();
    const int page = clientHeight() / Unit;
    switch (input) {
    case ScrollInput::LineUp: scrollY_ = std::max(0, scrollY_ - 1); break;
    case ScrollInput::LineDown: scrollY_ = std::min(maxY, scrollY_ + 1); break;
    case ScrollInput::PageUp: scrollY_ = std::max(0, scrollY_ - page); break;
    case ScrollInput::PageDown: scrollY_ = std::min(maxY, scrollY_ + page); break;
    case ScrollInput::ThumbPosition:
    case ScrollInput::ThumbTrack: scrollY_ = std::min(maxY, thumb); break;
    }
    paintNow();
}

void TLightHTML::wheel(int delta)
{
    // Follows the sign and the size of the turn, as the jog dial does; parts of a unit add up.
    constexpr int Notch = 120;
    // step is a quarter page in units; e.g. client height 320 gives 10. One notch adds 1200 and
    // scrolls 10 units, and a touchpad delta of 3 adds 30, so four of them make one unit. Below 32
    // pixels of height step is 0 and the wheel scrolls nothing.
    const int step = (clientHeight() / Unit) / 4;
    if ((delta > 0 && wheelRest_ < 0) || (delta < 0 && wheelRest_ > 0))
        wheelRest_ = 0; // a change of direction starts afresh
    wheelRest_ += delta * step;
    // Division truncates toward zero, so the rest keeps the sign of the turn; positive units
    // scroll up.
    const int units = wheelRest_ / Notch;
    wheelRest_ -= units * Notch;
    if (units > 0)
        scrollY_ = std::max(0, scrollY_ - units);
    else if (units < 0)
        scrollY_ = std::min(maxScrollY(), scrollY_ - units);
    paintNow();
}

void TLightHTML::wheelEvent(QWheelEvent* event)
{
    // Only the vertical part of the turn is used; accepting the event keeps it from going on to
    // the parent.
    wheel(event->angleDelta().y());
    event->accept();
}

void TLightHTML::resizeEvent(QResizeEvent* event)
{
    DrawnControl::resizeEvent(event);
    // A new width changes the line breaks, so every resize starts a fresh layout and stops any
    // running one.
    UpdateScrollBar();
    Recalc();
}

void TLightHTML::JumpToAnchor(std::string_view name)
{
    // Items added since the last layout still have y 0, so a jump to one of them goes to the top;
    // the paint clamps scrollY_ afterwards.
    for (const auto& item : items_) {
        if (item.name == name) {
            scrollY_ = item.y.load(relaxed) / Unit;
            break;
        }
    }
    paintNow();
}

std::string TLightHTML::PhraseText(std::size_t index) const
{
    std::string text;
    // The words keep their trailing blanks and hyphens, so the phrase reads as it was added,
    // within the cut lengths.
    for (std::size_t i = index; i < items_.size(); ++i) {
        text += items_[i].text;
        if (items_[i].lastWord)
            break;
    }
    return text;
}

bool TLightHTML::searchFrom(std::size_t start, std::string_view term)
{
    if (term.empty())
        return false;
    // Both sides are upper-cased with ansiUpper, so the match ignores case.
    const std::string wanted = ansiUpper(term);
    for (std::size_t i = start; i < items_.size(); ++i) {
        auto& item = items_[i];
        if (!item.searchable)
            continue;
        // A test from a phrase's first word covers the whole phrase, so a hit lands on the first
        // word of the phrase. Earlier highlights stay set until ClearHighlights.
        if (ansiUpper(PhraseText(i)).find(wanted) == std::string::npos)
            continue;
        scrollY_ = item.y.load(relaxed) / Unit;
        item.highlighted = true;
        lastHit_ = static_cast<long>(i);
        paintNow();
        return true;
    }
    return false;
}

bool TLightHTML::SearchFirst(std::string_view term)
{
    lastHit_ = -1;
    return searchFrom(0, term);
}

bool TLightHTML::SearchNext(std::string_view term)
{
    if (lastHit_ < 0)
        return false;
    std::size_t i = static_cast<std::size_t>(lastHit_) + 1;
    // Skips the rest of the last hit's phrase up to the next first word, so the same phrase is not
    // found again.
    while (i < items_.size() && !items_[i].firstWord)
        ++i;
    return searchFrom(i, term);
}

const TLightHTMLItem* TLightHTML::LastHit() const
{
    // The pointer goes into items_; ClearItems resets lastHit_, so no pointer into the old list is
    // handed out after it.
    return lastHit_ < 0 ? nullptr : &items_[static_cast<std::size_t>(lastHit_)];
}

void TLightHTML::ClearHighlights()
{
    for (auto& item : items_)
        item.highlighted = false;
}

long TLightHTML::HitTest(int px, int py)
{
    hitItem_ = -1;
    const int top = Unit * scrollY_;
    const std::size_t end = std::min(laidOut_, items_.size());
    std::size_t i = 1;
    // Skips items more than PaintAbove pixels above the view; the loop below stops after the first
    // item lower than the view's bottom.
    while (i < end && items_[i].y.load(relaxed) - top < -PaintAbove)
        ++i;
    for (; i < end; ++i) {
        const auto& item = items_[i];
        const int y = item.y.load(relaxed);
        if (item.kind == TLightHTMLItem::Word && item.isLink) {
            const int x = item.x.load(relaxed);
            // The bounds are inclusive on every side and use the line height of the word's font
            // size.
            if (x <= px && px <= x + item.width.load(relaxed) && y <= py && py <= y + ItemHeight(item)) {
                hitItem_ = static_cast<long>(i);
                break;
            }
        }
        if (y - top > clientHeight())
            break;
    }
    return hitItem_;
}

const TLightHTMLItem* TLightHTML::linkAt(QPoint clientPos)
{
    // Adds the scroll offsets in pixels to make a content point; e.g. ScrollY 10 turns a click at
    // y 5 into content y 85.
    const long hit = HitTest(clientPos.x() + Unit * scrollX_, clientPos.y() + Unit * scrollY_);
    return hit < 0 ? nullptr : &items_[static_cast<std::size_t>(hit)];
}

void TLightHTML::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    // The base class sees every press first. Only a left press on a link calls the handler, with
    // the word's name and id.
    DrawnControl::mouseDown(button, shift, pos);
    if (button != Qt::LeftButton)
        return;
    if (const TLightHTMLItem* hit = linkAt(pos); hit && OnHyperLinkClicked)
        OnHyperLinkClicked(std::string(hit->name), hit->id);
}

void TLightHTML::mouseMove(Qt::KeyboardModifiers shift, QPoint pos)
{
    DrawnControl::mouseMove(shift, pos);
    if (linkAt(pos))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TLightHTML::drawInto(QImage& buffer)
{
    buffer.fill(Qt::white);
    QPainter painter(&buffer);
    // top and left are the content pixels at the view's top left corner.
    const int top = Unit * scrollY_;
    const int left = Unit * scrollX_;
    const int h = clientHeight();
    const std::size_t end = std::min(laidOut_, items_.size());
    std::size_t i = 1;
    while (i < end && items_[i].y.load(relaxed) - top < -PaintAbove)
        ++i;
    while (i < end) {
        const auto& item = items_[i];
        const int y = item.y.load(relaxed);
        if (y - top > h)
            break;
        if (item.kind == TLightHTMLItem::Rule) {
            painter.setPen(Qt::black);
            painter.drawLine(LeftMargin - left, y - top, clientWidth() - LeftMargin - left, y - top);
        } else if (item.kind == TLightHTMLItem::Word) {
            // One run: the following words of the phrase on the same line, drawn as one text.
            std::string run = trimmed(item.text);
            std::size_t j = i;
            // Words join while they belong to the same phrase, sit on the same line and are laid
            // out. A word ending in a hyphen is followed directly; any other gets one blank. e.g.
            // "well-" and "known " make "well-known". Only the first word's x is used.
            while (!items_[j].lastWord && j + 1 < end && items_[j + 1].kind == TLightHTMLItem::Word &&
                   !items_[j + 1].firstWord && items_[j + 1].y.load(relaxed) == y) {
                ++j;
                run = trimmed(run.ends_with('-') ? run + items_[j].text : run + ' ' + items_[j].text);
            }
            QFont font = fontFor(item.fontSize);
            font.setUnderline(item.isLink);
            painter.setFont(font);
            const QFontMetrics metrics(font);
            const QColor ink = item.isLink ? QColor(0, 0, 255) : QColor(0, 0, 0);
            const QString text = fromAnsi(run);
            const QPoint at(item.x.load(relaxed) - left, y - top);
            if (item.highlighted) {
                // A highlight is a black box as wide as the whole run, with the ink inverted: blue
                // link text shows yellow and black text white.
                painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())), Qt::black);
                painter.setPen(QColor(255 - ink.red(), 255 - ink.green(), 255 - ink.blue()));
            } else {
                painter.setPen(ink);
            }
            painter.drawText(at.x(), at.y() + metrics.ascent(), text);
            // i moves past the joined words so they are not drawn again.
            i = j;
        }
        ++i;
    }
}

QImage TLightHTML::composePicture()
{
    // Draws into a new image the size of the client area, at least 1 by 1, and leaves buffer_
    // alone.
    QImage picture(std::max(1, clientWidth()), std::max(1, clientHeight()), QImage::Format_RGB32);
    drawInto(picture);
    return picture;
}

void TLightHTML::paintEvent(QPaintEvent*)
{
    const QSize size(std::max(1, clientWidth()), std::max(1, clientHeight()));
    // buffer_ is made anew only when the client size changes.
    if (buffer_.size() != size)
        buffer_ = QImage(size, QImage::Format_RGB32);
    drawInto(buffer_);
    {
        QPainter painter(this);
        painter.drawImage(0, 0, buffer_);
    }
    UpdateScrollBar();
    // The clamp comes after the drawing, so this paint used the position as it was before the
    // clamp.
    scrollY_ = std::clamp(scrollY_, 0, maxScrollY());
}

} // namespace vk
