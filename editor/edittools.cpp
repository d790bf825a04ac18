// The editor's tool windows: the overview, the statistics picture and the duplicate search live in
// windows of their own, made once at the program start; the editor's menu and tool bar reach them
// through these calls.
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
    if (!tools_.overview)
        return; // the program start makes it
    tools_.overview->OnPuzzleChosen = [this](int puzzle) {
        state_.CurrentPuzzle = puzzle;
        ShowCurrentPuzzle();
        raise();
        activateWindow();
    };
    tools_.overview->ShowOverview();
}

void Tformedit::ShowStatistics()
{
    if (statisticsRequested) {
        statisticsRequested();
        return;
    }
    if (tools_.statistics)
        tools_.statistics->ShowStatistics();
}

void Tformedit::FindDuplicates()
{
    if (duplicatesRequested) {
        duplicatesRequested();
        return;
    }
    if (!tools_.duplicates || tools_.duplicates->RunDuplicateSearch() <= 0)
        return;
    SetModifiedMark();
    state_.CurrentPuzzle = std::clamp<std::int32_t>(state_.CurrentPuzzle, 1, std::max<std::int32_t>(1, GetPuzzleCount(state_.store)));
    ShowCurrentPuzzle();
    if (tools_.overview)
        tools_.overview->StoreChanged();
}

void Tformedit::CloseOverview()
{
    if (overviewCloseRequested) {
        overviewCloseRequested();
        return;
    }
    if (tools_.overview && tools_.overview->isVisible())
        tools_.overview->close();
}

} // namespace vk
