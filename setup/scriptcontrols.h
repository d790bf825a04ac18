#pragma once
// The controls that install scripts build their dialogs from, where a standard Qt widget alone
// does not act as the script expects: the form, the panel with its bevel and caption, and the
// image that shows its picture unscaled at the top left and can be clicked.
#include <QDialog>
#include <QAbstractButton>
#include <QImage>
#include <QWidget>
#include <functional>

namespace vk::setup {

// A script's form: a fixed-size window that closes only as its script lets it. The close box
// and Escape go the way of the form's cancel button (a button captioned "Abbrechen", "Abbruch"
// or "Cancel"), where it has one: its click runs the script's handler, which decides. Without
// one, the close box closes the form and Escape does nothing. Enter, like Space, clicks the
// focused button.
class ScriptForm : public QDialog {
public:
    ScriptForm();
    // Centre on the screen whenever it is shown.
    bool centred = false;
    void placeForShowing();
    // The script's own closeForm: closes the form whatever its buttons are.
    void closeByScript();
    // The form's cancel button (the first, in the order the controls were made), or nullptr.
    QAbstractButton* cancelButton() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool closingByScript_ = false;
};

class ScriptPanel : public QWidget {
public:
    explicit ScriptPanel(QWidget* parent);
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setBevels(bool raised);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    bool bevelled_ = true;
};

class ScriptImage : public QWidget {
public:
    explicit ScriptImage(QWidget* parent);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool pressed_ = false;
};

// The colour of a script's colour reference ($00BBGGRR).
QColor colorOfReference(std::int32_t reference);

} // namespace vk::setup
