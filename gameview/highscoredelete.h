#pragma once
// The small dialog that asks which place of the highscore table to delete.
#include <QDialog>

class QLabel;
class QSpinBox;

namespace vk {

class TLabel90;
class TVKButton;

class TformHighLoesch : public QDialog {
public:
    explicit TformHighLoesch(QWidget* parent = nullptr);
    ~TformHighLoesch() override;

    TLabel90* Label901;
    QLabel* Label1;
    QSpinBox* PlaceField;  // the number of the place
    TVKButton* VKButton1;  // "Löschen!"
    TVKButton* VKButton2;  // "Abbruch"

    int Ergebnis = 0;      // the place to delete, 0 for none

    void DeleteClick();
    void CancelClick();
};

// Runs the dialog modally in the middle of the screen: the place 1..20 chosen with "Löschen!",
// or 0 when it was cancelled or the number lies outside 1..20.
int AskHighscorePlace(TformHighLoesch& dialog);

} // namespace vk
