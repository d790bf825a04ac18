// The editor's tool windows: the overview, the statistics picture and the duplicate search live in
// windows of their own; the editor's menu and tool bar reach them through these calls.
#include "editor/duplicates.h"
#include "editor/editorstate.h"
#include "editor/formedit.h"
#include "editor/overview.h"
#include "editor/statistics.h"

#include <algorithm>

namespace vk {

void Tformedit::ShowOverview()
{
    if (overviewRequested) {
        overviewRequested();
        return;
    }
    if (!overview_) {
        overview_ = std::make_unique<Tformuebersic>(nullptr, PuzzleTable);
        overview_->OnPuzzleChosen = [this](int puzzle) {
            CurrentPuzzle = puzzle;
            ShowCurrentPuzzle();
            raise();
            activateWindow();
        };
    }
    overview_->ShowOverview();
}

void Tformedit::ShowStatistics()
{
    if (statisticsRequested) {
        statisticsRequested();
        return;
    }
    Tformstatis statistics(this, PuzzleTable);
    statistics.ShowStatistics();
}

void Tformedit::FindDuplicates()
{
    if (duplicatesRequested) {
        duplicatesRequested();
        return;
    }
    TformDoppelteFinden search(this, PuzzleTable);
    if (search.RunDuplicateSearch() <= 0)
        return;
    SetModifiedMark();
    CurrentPuzzle = std::clamp<std::int32_t>(CurrentPuzzle, 1, std::max<std::int32_t>(1, GetPuzzleCount()));
    ShowCurrentPuzzle();
    if (overview_)
        overview_->StoreChanged();
}

void Tformedit::CloseOverview()
{
    if (overviewCloseRequested) {
        overviewCloseRequested();
        return;
    }
    if (overview_ && overview_->isVisible())
        overview_->close();
}

} // namespace vk
