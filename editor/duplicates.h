#pragma once
// The duplicate search: a modal dialog that walks through every pair of puzzles whose texts
// are the same or of which one contains the other, shows each pair as two small boards and
// lets the user mark puzzles for deletion. The pairs are found through an index that a worker
// thread builds at Start, so that the dialog stays responsive on the largest files.
#include "editor/duplicateindex.h"
#include "puzzles/puzzlestore.h"

#include <QDialog>
#include <QImage>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QLabel;

namespace vk {

class TLabel90;
class TVKButton;
class TVKCheckbox;

// Removes the marked puzzles (numbers as the user marked them, in marking order) from the store
// in one pass; a store left empty keeps one blank puzzle. Returns how many were removed.
int DeleteMarkedPuzzles(const std::vector<int>& marks, PuzzleStore& store);
// "1, 7, 3"
QString markList(const std::vector<int>& marks);
// The small board of puzzle n (0: an empty board) as the dialog shows it, 225 x 117.
QImage puzzleBoardPicture(const PuzzleStore& store, int n);

class TformDoppelteFinden : public QDialog {
    Q_OBJECT
public:
    TformDoppelteFinden(QWidget* parent, PuzzleStore& store);
    ~TformDoppelteFinden() override;

    // The editor's "Doppelte Rätsel finden...": runs the dialog modally, centred on the screen.
    // Returns the number of puzzles deleted; when it is above 0 the editor marks the file
    // modified and keeps its current puzzle within the store.
    int RunDuplicateSearch();
    // Called once the dialog has deleted puzzles from the store (the overview lists it anew).
    std::function<void()> storeChanged;

    // Event handlers, also called by tests that stand in for the user.
    void FormShow();
    void VKButton7Click(); // Start
    void VKButton6Click(); // Weiter
    void VKButton5Click(); // Schließen
    void VKButton1Click(); // Hilfe

    // State for those who look.
    bool indexReady() const { return indexReady_; }
    std::pair<int, int> pairShown() const { return shown_; }
    const std::vector<int>& DeletionMarks() const { return marks_; }

    TLabel90* Label901;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3; // progress of the index build
    TVKButton* VKButton7;
    TVKButton* VKButton6;
    QLabel* Image1;
    QLabel* Image2;
    TVKCheckbox* CheckBox1;
    TVKCheckbox* CheckBox2;
    TVKButton* VKButton5;
    TVKButton* VKButton1;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FindNextDuplicate();
    void DrawPuzzleBoard(int n, int side);
    void indexBuilt(std::uint64_t serial);
    void stopBuilder();
    void addMark(int n);

    PuzzleStore& store_;
    DuplicateIndex index_;
    // Built by the worker; the dialog reads it only after the hand-over.
    std::unique_ptr<DuplicateIndex> building_;
    std::vector<std::string> texts_;
    bool indexReady_ = false;
    std::pair<int, int> walk_{1, 1};
    std::pair<int, int> shown_{0, 0};
    std::vector<int> marks_;
    int deleted_ = 0;
    std::thread builder_;
    std::atomic<bool> stopBuild_{false};
    std::uint64_t buildSerial_ = 0;
};

} // namespace vk
