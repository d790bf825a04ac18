#pragma once
// The puzzle overview: a tool window beside the editor that lists every puzzle of the store
// in one of three orders (by number in blocks of 100, by category, alphabetically), with an
// index pane of links at the top and a search field. Clicking a puzzle's text hands its
// number to the editor.
#include "editor/overviewcontent.h"
#include "platform/timer.h"
#include "puzzles/puzzlestore.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>
#include <string>

class QLabel;
class QLineEdit;
class QSplitter;

namespace vk {

class TFloat;
class TLabel90;
class TLightHTML;
class TTexturpanel;
class TvkPanel;
struct EditorState;

class Tformuebersic : public QWidget {
    Q_OBJECT
public:
    // Lists the puzzles of the state's store; keeps its records and order in the state.
    explicit Tformuebersic(QWidget* parent, EditorState& state);
    ~Tformuebersic() override;

    // The editor's "Übersicht" command: refuses a store of fewer than 2 puzzles; rebuilds and
    // raises a visible window; otherwise centres and shows it, which builds it.
    void ShowOverview();
    // Fills both panes from the store in the state's OverviewMode and starts their layout. The
    // records are made a slice at a time and sorted on a worker; then the index pane is filled
    // and the list pane fills a slice at a time between turns of the event loop and is laid out
    // once full, so that the window keeps painting while a full puzzle file goes in.
    void BuildOverview();
    // The records are still being made or sorted, or the list pane is still being filled.
    bool filling() const { return preparing_ || fill_ != nullptr; }
    // The store lost or gained puzzles behind the window's back: a visible window builds anew,
    // so that no line names a puzzle that has moved.
    void StoreChanged();

    // A puzzle's text was clicked: its number, always within 1..Count of the store. The editor
    // makes it the current puzzle and comes to the front.
    std::function<void(int puzzle)> OnPuzzleChosen;

    // Link clicks of both panes, by the clicked item's name.
    void LightHTML1HyperLinkClicked(const std::string& name);
    // Search field and "Weiter suchen".
    void searchChanged();
    void searchNext();

    TLabel90* Label901;
    TTexturpanel* Texturpanel1;
    QLineEdit* Edit1;
    QLabel* Label1;
    TFloat* Float2; // Weiter suchen
    TFloat* Float4; // Aktualisieren
    TFloat* Float3; // Schließen
    TvkPanel* vkPanel1;
    QSplitter* Splitter1;
    TLightHTML* LightHTML2; // index pane
    TLightHTML* LightHTML1; // list pane
    // The headings of the last build.
    const OverviewGroups& groups() const { return groups_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void indexLaidOut();
    void listLaidOut();
    void placeStrip();
    void fillSlice();
    void buildSlice();
    void recordsSorted(std::uint64_t serial);
    void stopFill();

    EditorState& state_;
    PuzzleStore& store_;
    QImage stone_;
    OverviewGroups groups_;
    std::unique_ptr<OverviewFill> fill_;
    // The records of the build under way: made here a slice at a time, then sorted by sorter_.
    std::vector<TDGdata> building_;
    bool preparing_ = false;
    std::thread sorter_;
    std::uint64_t buildSerial_ = 0;
    // The category whose heading the list shows once built ("hyper_" links).
    std::optional<std::string> pendingCategory_;
    Timer fillTimer_{1, false};
    // A jump that waits for the list pane's new layout ("hyper_" links).
    std::string pendingAnchor_;
    bool pendingTop_ = false;
};

} // namespace vk
