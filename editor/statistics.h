#pragma once
// The statistics picture: a modal window with a bar chart of the store's categories that
// scrolls, and "Bild speichern" in its context menu to write the chart as a bitmap file.
// The chart is painted from its counts for the part in view only.
#include "editor/statisticschart.h"
#include "puzzles/puzzlestore.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QMenu;
class QScrollArea;

namespace vk {

class TLabel90;

// The chart picture of the scroll box, painted where it is seen.
class StatisticsPicture : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsPicture(QWidget* parent = nullptr);
    void setChart(StatisticsChart chart, int width, const QImage& tile);
    const StatisticsChart& chart() const { return chart_; }
    const QImage& tile() const { return tile_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StatisticsChart chart_;
    QImage tile_;
};

class Tformstatis : public QDialog {
    Q_OBJECT
public:
    // overviewMode (when given) is the overview's order, which the chart turns to the one by category.
    explicit Tformstatis(QWidget* parent, PuzzleStore& store, int* overviewMode = nullptr);
    ~Tformstatis() override;

    // The editor's "Statistik": refuses a store of fewer than 2 puzzles; otherwise builds the
    // chart and shows the window modally, centred on the screen.
    void ShowStatistics();
    // Builds the chart for the store (without showing anything).
    void BuildChart();
    // "Bild speichern": asks for a path and writes the chart there as a bitmap file.
    void Bildspeichern1Click();
    // Writes the chart to path; a failure is shown and gives false.
    bool saveChart(const QString& path);

    // Asks for the file to save to; an empty answer cancels. Tests replace it.
    std::function<QString()> AskSavePath;

    TLabel90* Label901;
    QScrollArea* ScrollBox1;
    StatisticsPicture* statimg;
    QMenu* PopupMenu1;
    QImage wolken; // the clouds behind the chart; without the picture the chart stands on silver

private:
    QString askSavePathWithDialog();

    PuzzleStore& store_;
    int* overviewMode_;
};

} // namespace vk
