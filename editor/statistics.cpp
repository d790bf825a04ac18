/*
 * Shows the category chart in a scrolling modal window and saves it as a bitmap. ShowStatistics
 * checks the puzzle count; BuildChart computes the chart and hands it, together with a width and
 * the cloud tile, to StatisticsPicture. That widget repaints only the exposed rectangle through
 * drawChartBand. saveChart passes the same chart, tile and width to writeBmpInBands, so the file
 * is drawn band by band exactly as the screen is.
 */
#include "editor/statistics.h"

#include "components/label90.h"
#include "editor/bmpstream.h"
#include "components/formparts.h"
#include "components/pictures.h"
#include "platform/widgets/display.h"
#include "platform/folders.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace vk {

namespace {

constexpr int FormWidth = 427;
constexpr int FormHeight = 370;
constexpr int TitleWidth = 23;

} // namespace

StatisticsPicture::StatisticsPicture(QWidget* parent) : QWidget(parent)
{
    // paintEvent covers every pixel of the exposed area, so Qt does not need to erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatisticsPicture::setChart(StatisticsChart chart, int width, const QImage& tile)
{
    chart_ = std::move(chart);
    tile_ = tile;
    resize(width, chartHeight(chart_));
    update();
}

void StatisticsPicture::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    // The band is area.left() + width pixels wide so its x coordinates match the widget's; a
    // rectangle at (10, 300) of size 50x40 gives a 60x40 band drawn at y = 300.
    QImage band(area.width() + area.left(), area.height(), QImage::Format_RGB32);
    drawChartBand(band, area.top(), width(), chart_, tile_);
    QPainter painter(this);
    painter.drawImage(QPoint(0, area.top()), band);
}

Tformstatis::Tformstatis(QWidget* parent, PuzzleStore& store, int* overviewMode)
    : QDialog(parent), wolken(programPicture(pictures::clouds.file)), store_(store), overviewMode_(overviewMode)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Statistik"));
    setFixedSize(FormWidth, FormHeight);

    Label901 = sideTitle(this, QStringLiteral(" Worträtsel-Statistik"), TitleWidth, FormHeight);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(TitleWidth, 0, FormWidth - TitleWidth, FormHeight);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // BuildChart sizes the picture to fit the box's width, so horizontal scrolling is never
    // needed.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette white = ScrollBox1->palette();
    white.setColor(QPalette::Window, Qt::white);
    ScrollBox1->setPalette(white);
    ScrollBox1->verticalScrollBar()->setTracking(true);
    statimg = new StatisticsPicture;
    ScrollBox1->setWidget(statimg);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("&Bild speichern"), this, [this] { Bildspeichern1Click(); });
    ScrollBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both widgets need the custom policy: the picture covers the box where the chart is, and the
    // bare box shows below a short chart.
    statimg->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click point is local to the widget it came from and must be turned into screen
    // coordinates for the popup.
    auto popup = [this](QWidget* from, QPoint at) { PopupMenu1->popup(from->mapToGlobal(at)); };
    connect(ScrollBox1, &QWidget::customContextMenuRequested, this, [=, this](QPoint at) { popup(ScrollBox1, at); });
    connect(statimg, &QWidget::customContextMenuRequested, this, [=, this](QPoint at) { popup(statimg, at); });

    AskSavePath = [this] { return askSavePathWithDialog(); };
}

Tformstatis::~Tformstatis() = default;

void Tformstatis::BuildChart()
{
    // When overviewMode is given, makeStatisticsChart also sets it to the category order.
    StatisticsChart chart = makeStatisticsChart(store_, overviewMode_);
    // The height may bring the vertical scroll bar, which takes from the width.
    const int boxWidth = ScrollBox1->width();
    const int height = chartHeight(chart);
    // The box is 404 wide (427 - 23); a chart taller than the box loses the scroll bar's hinted
    // width, so the bar does not cover its right edge.
    const int width = height > ScrollBox1->height() ? boxWidth - ScrollBox1->verticalScrollBar()->sizeHint().width()
                                                    : boxWidth;
    // A null tile makes drawChartBand fill with silver instead of the clouds.
    statimg->setChart(std::move(chart), width, highColourDepth() ? wolken : QImage());
}

void Tformstatis::ShowStatistics()
{
    // With fewer than 2 puzzles only a warning appears and the window is not shown.
    if (GetPuzzleCount(store_) < 2) {
        messageBox(QStringLiteral("Hinweis"), QStringLiteral("Zu wenig Rätsel für eine Statistik!"), MsgIcon::Warning);
        return;
    }
    BuildChart();
    // Each showing starts at the top of the chart.
    ScrollBox1->verticalScrollBar()->setValue(0);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    execModal(*this);
}

QString Tformstatis::askSavePathWithDialog()
{
    QFileDialog dialog(this, QStringLiteral("Statistikbild speichern unter..."), programFolder(),
                       QStringLiteral("Windows-Bitmap (*.bmp)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    // An empty path means the user cancelled or chose nothing.
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void Tformstatis::Bildspeichern1Click()
{
    // A missing AskSavePath is treated like a cancel.
    const QString path = AskSavePath ? AskSavePath() : QString();
    if (!path.isEmpty())
        saveChart(path);
}

bool Tformstatis::saveChart(const QString& path)
{
    const StatisticsChart& chart = statimg->chart();
    const QImage& tile = statimg->tile();
    const int width = statimg->width();
    // writeBmpInBands asks for one band at a time through the lambda, which draws it with the same
    // routine the screen uses; it returns empty text on success.
    const QString failure = writeBmpInBands(path, width, statimg->height(), [&](QImage& band, int top) {
        drawChartBand(band, top, width, chart, tile);
    });
    if (failure.isEmpty())
        return true;
    messageBox(QStringLiteral("Fehler"),
               QStringLiteral("Das Statistikbild konnte nicht gespeichert werden:\r\n%1").arg(failure), MsgIcon::Error);
    return false;
}

} // namespace vk
