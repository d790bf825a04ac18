#pragma once
// The password prompt that guards the puzzle editor. The password itself is never kept: the
// setting PassRat holds its hash (0 = no password), and the prompt compares the hash of what
// the user types with it. Wrong tries get a message and another try, without limit.
#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;

namespace vk {

class TLabel90;
class TVKButton;

class TformPasswortAbfrage : public QDialog {
public:
    explicit TformPasswortAbfrage(QWidget* parent = nullptr);
    ~TformPasswortAbfrage() override;

    // True after a correct password.
    bool Ergebnis = false;
    // The stored hash of the editor password (0 = none) that an entry must match.
    std::uint32_t PassRat = 0;

    TLabel90* Label901;
    QLineEdit* Edit1; // shows "*" for every character
    TVKButton* VKButton1; // OK
    TVKButton* VKButton2; // Abbruch
    TVKButton* VKButton3; // Hilfe

    void FormShow();
    void VKButton1Click();
    void VKButton2Click();
    void VKButton3Click();

protected:
    void showEvent(QShowEvent* event) override;
};

// Runs the prompt modally; true only when the user entered the password whose hash is passRat.
bool AskEditorPassword(TformPasswortAbfrage& prompt, std::uint32_t passRat);

} // namespace vk
