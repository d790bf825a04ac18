#pragma once
// The dialog that asks which puzzles to delete: the first and the last number of a range,
// starting with the current puzzle. It refuses ranges outside the store and the range of every
// puzzle, so at least one puzzle stays.
#include <QDialog>

class QSpinBox;

namespace vk {

class TLabel90;
class TTexturpanel;
class TVKButton;

// Whether first..last may be deleted from a store of maximum puzzles.
bool DeleteRangeAllowed(int first, int last, int maximum);

class Tformratloesch : public QDialog {
public:
    explicit Tformratloesch(QWidget* parent = nullptr);
    ~Tformratloesch() override;

    bool confirmed = false; // a valid range was confirmed
    int maximum = 0;        // the store's count when the dialog was started
    int first = 0;          // the confirmed range, 1-based, inclusive
    int last = 0;

    TTexturpanel* Texturpanel1;
    TLabel90* Label901;
    QSpinBox* SpinEdit1; // first puzzle
    QSpinBox* SpinEdit2; // last puzzle
    TVKButton* VKButton1; // "Löschen!"
    TVKButton* VKButton2; // "Abbruch"

    void VKButton1Click();
    void VKButton2Click();

private:
    QImage texture_;
};

// Runs the dialog with both numbers set to current; true when a valid range was confirmed (it is
// then in dialog.first and dialog.last).
bool AskDeleteRange(Tformratloesch& dialog, int current, int count);

} // namespace vk
