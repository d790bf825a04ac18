/*
 * Builds the progress window's fixed layout: a status line above a bar, both inset by the same
 * margin, left for whoever runs the work to fill.
 */
#include "app/progress.h"

#include "components/formparts.h"

#include <QLabel>
#include <QProgressBar>

namespace vk {

namespace {

constexpr int FormWidth = 360;
constexpr int FormHeight = 90;
constexpr int Margin = 12;

} // namespace

Tformfort::Tformfort(QWidget* parent) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("Bitte warten..."), FormWidth, FormHeight, false);
    // Both controls are FormWidth - 2 * Margin = 360 - 24 = 336 wide, so the line and the bar
    // share their edges.
    Label1 = plainLabel(this, QString(), QRect(Margin, 16, FormWidth - 2 * Margin, 18),
                        formFont(QStringLiteral("MS Sans Serif"), 8));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(Margin, 46, FormWidth - 2 * Margin, 16);
}

Tformfort::~Tformfort() = default;

} // namespace vk
