#pragma once
// A light hypertext view: a vertically scrolling page of words, horizontal rules and line
// breaks, some words forming links. It reads no markup; the owner adds phrases, rules and
// line breaks by calls and then asks for a layout. Line breaking runs on a worker thread (at
// most one per view); the finished layout is handed back to the user-interface thread, which
// repaints and tells the owner. A layout that is out of date when it ends is thrown away.
//
// Coordinates are content pixels; ScrollX and ScrollY count units of 8 pixels.
#include "platform/widgets/drawncontrol.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

class QScrollBar;

namespace vk {

// One word, rule or line break. The position fields are written by the layout worker while
// the user-interface thread may read them for painting, so they are word-sized atomics read
// and written without ordering; everything else changes only while no worker runs. A word's
// width is measured by the layout worker; it is below 0 until then.
struct TLightHTMLItem {
    enum Kind : int { Word = 0, Rule = 1, LineBreak = 2 };

    int kind = Word;
    std::uint32_t id = 0;
    std::atomic<int> x{0};
    std::atomic<int> y{0};
    std::atomic<int> width{0};
    std::atomic<int> height{0};
    int indent = 0;
    std::string name; // at most 32 bytes
    std::string text; // at most 255 bytes
    int fontSize = 0;
    bool isLink = false;
    bool highlighted = false;
    bool searchable = false;
    bool firstWord = false;
    bool lastWord = false;
};

class TLightHTML : public DrawnControl {
    Q_OBJECT
public:
    static constexpr std::uint32_t ItemId = 123;
    static constexpr std::size_t MaxNameLength = 32;
    static constexpr std::size_t MaxTextLength = 255;

    using tHyperLinkClickEvent = std::function<void(const std::string& name, std::uint32_t id)>;
    using tRecalcFinishedEvent = std::function<void(TLightHTML* sender)>;

    explicit TLightHTML(QWidget* parent = nullptr);
    ~TLightHTML() override;
    TLightHTML(const TLightHTML&) = delete;
    TLightHTML& operator=(const TLightHTML&) = delete;

    // Building: stop a running layout first, then change the items; call Recalc afterwards.
    // The old items are freed on a thread of their own: a full list holds more than half a
    // million words, and freeing them would stall the window.
    void ClearItems();
    // Returns once the items of the last ClearItems are freed.
    void WaitForFreedItems();
    // Appends the words of one phrase; a word ends after every blank and every hyphen.
    void AddText(std::string_view name, std::string_view text, bool searchable, int indent, int fontSize,
                 bool isLink);
    void AddRule();
    void AddLineBreak();
    // Starts a new layout for the current client width; a running one is stopped and dropped.
    // The worker measures the words not measured yet before it places them, so that adding
    // many thousands of words costs the user-interface thread no text measuring.
    void Recalc();

    // Scrolls so that the first item named exactly name is at the top; repaints either way.
    void JumpToAnchor(std::string_view name);
    // First searchable phrase holding term (ANSI case-blind); highlights it and scrolls to it.
    bool SearchFirst(std::string_view term);
    // The same, starting at the phrase after the last hit; false without a last hit.
    bool SearchNext(std::string_view term);
    // Clears every highlight; does not repaint.
    void ClearHighlights();

    int ContentHeight() const { return contentHeight_; }
    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }
    // The drawing area: the control without its vertical scroll bar.
    int clientWidth() const;
    int clientHeight() const { return height(); }
    // Largest vertical scroll position: (ContentHeight + 8 - client height) div 8, at least 0.
    int maxScrollY() const;

    // Scroll inputs, each followed by a repaint.
    enum class ScrollInput { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack };
    void scrollVertical(ScrollInput input, int thumb = 0);
    // A wheel turn of delta eighths of a degree (120 a notch; positive away from the user, up):
    // a notch scrolls a quarter of the page, finer wheels and touchpads their share of it.
    void wheel(int delta);

    // Read access for owners and tests.
    const std::deque<TLightHTMLItem>& items() const { return items_; }
    const TLightHTMLItem* LastHit() const;
    // The link word under a client point, or nullptr.
    const TLightHTMLItem* linkAt(QPoint clientPos);
    // A layout is running.
    bool recalcRunning() const { return worker_ != nullptr; }
    // The picture that a paint draws now, at the current scroll positions.
    QImage composePicture();

    tHyperLinkClickEvent OnHyperLinkClicked;
    tRecalcFinishedEvent OnRecalcFinished;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseMove(Qt::KeyboardModifiers shift, QPoint pos) override;

private:
    struct RecalcThread;

    void AddWordItem(std::string_view name, std::string_view word, bool searchable, int indent, int fontSize,
                     bool isLink, bool first, bool last);
    std::string PhraseText(std::size_t index) const;
    bool searchFrom(std::size_t start, std::string_view term);
    // Index of the link word at a content point, or -1.
    long HitTest(int px, int py);
    int ItemHeight(const TLightHTMLItem& item);
    const QFont& fontFor(int points);
    void UpdateScrollBar();
    void RecalcDone(std::uint64_t serial);
    void stopWorker();
    void drawInto(QImage& buffer);
    void onBarAction(int action);

    std::deque<TLightHTMLItem> items_;
    std::unique_ptr<RecalcThread> worker_;
    std::thread disposer_; // frees the items of the last ClearItems
    std::uint64_t workerSerial_ = 0;
    long lastHit_ = -1;
    long hitItem_ = -1;
    QImage buffer_;
    int scrollX_ = 0;
    int scrollY_ = 0;
    int wheelRest_ = 0; // wheel turn not yet worth a whole scroll unit, in 1/120 units
    int contentHeight_ = 0;
    QScrollBar* bar_ = nullptr;
    bool updatingBar_ = false;
    // Items placed by the last finished layout: only these are drawn, so that words added
    // since (all at 0,0 until placed) never pile up in a paint.
    std::size_t laidOut_ = 0;
    std::unordered_map<int, QFont> fonts_;
    std::unordered_map<int, int> lineHeights_; // per font size
};

// Measures the words whose width is not known yet, as the worker does before a layout; the
// widths of words seen before in the same walk are looked up, not measured again. Stops early
// when stop turns true; the words measured so far keep their widths.
void measureLightHTMLItems(std::deque<TLightHTMLItem>& items, const std::atomic<bool>& stop);

// The layout of items from the first, as the worker runs it; stops early when stop turns
// true. Returns the content height; done tells whether the walk reached the end.
int layoutLightHTMLItems(std::deque<TLightHTMLItem>& items, int clientWidth, const std::atomic<bool>& stop,
                         bool& done);

} // namespace vk
