#pragma once
// The comment box: shows the comment of a solved puzzle, or a notice of the main window, in a
// small modal window with "Weiter", and on request the choice "Keine Kommentare mehr anzeigen".
#include <QDialog>

class QLabel;

namespace vk {

class TLabel90;
class TTexturpanel;
class TVKButton;
class TVKCheckbox;

class TformKommentar : public QDialog {
public:
    // Without highColourDepth (a screen of 256 colours or fewer) the form shows no texture.
    explicit TformKommentar(bool highColourDepth = true, QWidget* parent = nullptr);
    ~TformKommentar() override;

    TLabel90* Label901;
    TTexturpanel* Texturpanel1;
    QLabel* Label1;            // the text, 393 x 81, wrapped
    TVKCheckbox* VKCheckbox1;  // "Keine Kommentare mehr anzeigen"
    TVKButton* VKButton1;      // "Weiter"

    void NextClick();

protected:
    // Escape, and any other way out, counts as "Weiter".
    void reject() override;

private:
};

// Shows `text` modally in the middle of the screen; the check box only with `withCheckbox`, and
// unticked. True when the user ticked "Keine Kommentare mehr anzeigen": the caller then turns the
// comments off (zeigeKommentare := false). Without the check box always false.
bool ShowComment(TformKommentar& form, const QString& text, bool withCheckbox);

} // namespace vk
