#pragma once
// The about box: the game's logo and version, the version of the tree store, and a link to the
// maker's home page.
#include <QDialog>

#include <string>

class QLabel;

namespace vk {

class THyperLink;
class TImage;
class TLabel90;
class TVKButton;

class Tformueber : public QDialog {
public:
    explicit Tformueber(QWidget* parent = nullptr);
    ~Tformueber() override;

    TLabel90* Label901;
    TImage* Image3;        // the logo
    QLabel* Label4;        // "Version " and the game's version
    TImage* Image2;        // the wheel, stretched
    QLabel* Label3;        // "Weitere Produkte:"
    THyperLink* HyperLink1; // the maker's home page
    QLabel* Label2;        // version of the tree store
    TVKButton* VKButton1;  // "Schließen"
    TVKButton* VKButton2;  // "Hilfe"

    // Shows the box modally in the middle of the screen; versionstext is the game's version
    // ("2.22"), homepage the "Homepage" setting, which the link opens as the help menu does.
    void Present(const std::string& versionstext, const std::string& homepage);
};

} // namespace vk
