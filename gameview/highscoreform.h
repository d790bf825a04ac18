#pragma once
// The highscore window: draws places 1 to 20 of the table on a picture of clouds (new entries of
// this run on green), and lets the user delete one place or the whole table.
#include "gamefiles/highscore.h"

#include <QDialog>
#include <QImage>

namespace vk {

class TImage;
class TLabel90;
class TVKButton;
class TformHighLoesch;

class Tformhigh : public QDialog {
public:
    // The window shows and changes `scoreTable`, which its owner keeps. Without highColourDepth (a
    // screen of 256 colours or fewer) the picture is plain silver instead of clouds.
    explicit Tformhigh(THighscore& scoreTable, bool highColourDepth = true, QWidget* parent = nullptr);
    ~Tformhigh() override;

    TLabel90* Label901;
    TImage* Image1;                   // the table, right of the title strip
    TVKButton* VKButton1;             // "Kompletten Highscore löschen"
    TVKButton* VKButton2;             // "Platz löschen"
    TVKButton* VKButton3;             // "Schließen"

    // Draws the table and shows the window modally in the middle of the screen.
    void Present();
    // Paints the table into Image1's picture.
    void DrawHighscore();

    void DeleteAllClick();
    void DeletePlaceClick();
    // The dialog that asks for the place to delete; the program's start makes it after this
    // window and hands it in. Without it "Platz löschen" does nothing.
    void setPlaceDialog(TformHighLoesch* dialog) { placeDialog_ = dialog; }

private:
    THighscore& table_;
    TformHighLoesch* placeDialog_ = nullptr;
    bool highColourDepth_;
    QImage wolken_;
};

} // namespace vk
