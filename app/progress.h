#pragma once
// The progress window: a small window with a status line and a bar, for work that keeps the
// user waiting. It has no code of its own; whoever runs such work sets its text and bar.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace vk {

class Tformfort : public QDialog {
public:
    explicit Tformfort(QWidget* parent = nullptr);
    ~Tformfort() override;

    QLabel* Label1;              // what is being done
    QProgressBar* ProgressBar1;  // 0..100
};

} // namespace vk
