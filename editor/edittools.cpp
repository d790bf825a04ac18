// The editor's tool windows: the overview, the statistics picture and the duplicate search live in
// windows of their own; the editor's menu and tool bar reach them through these calls.
#include "editor/formedit.h"

namespace vk {

void Tformedit::ShowOverview()
{
    if (overviewRequested) overviewRequested();
}

void Tformedit::ShowStatistics()
{
    if (statisticsRequested) statisticsRequested();
}

void Tformedit::FindDuplicates()
{
    if (duplicatesRequested) duplicatesRequested();
}

void Tformedit::CloseOverview()
{
    if (overviewCloseRequested) overviewCloseRequested();
}

} // namespace vk
