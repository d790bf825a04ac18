#pragma once
// The dialog built-ins: forms and standard controls that install scripts create by name, place,
// change, show and free, with their events routed back into the script through the
// interpreter's control table. Every text a script passes is shown as plain text.
#include "setup/script/c_interpreter.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

namespace vk {
class TXML;
}

namespace vk::setup {

struct Rect {
    std::int32_t x, y, b, h; // left, top, width, height
};

class ScriptDialogs {
public:
    ScriptDialogs(script::TCInterpreterEx& interpreter, const TXML& package);
    ~ScriptDialogs();
    ScriptDialogs(const ScriptDialogs&) = delete;
    ScriptDialogs& operator=(const ScriptDialogs&) = delete;

    // --- create built-ins ---
    void createForm(const std::string& name, Rect r, const std::string& caption);
    void createProgressBar(const std::string& name, Rect r, const std::string& parent);
    void createListBox(const std::string& name, Rect r, const std::string& parent);
    void createButton(const std::string& name, Rect r, const std::string& parent, const std::string& caption,
                      const std::string& handler);
    void createHyperLink(const std::string& name, Rect r, const std::string& parent, const std::string& caption,
                         const std::string& url);
    void createCheckbox(const std::string& name, Rect r, const std::string& parent, const std::string& caption,
                        const std::string& handler);
    void createRadiobutton(const std::string& name, Rect r, const std::string& parent,
                           const std::string& caption, const std::string& handler);
    void createPanel(const std::string& name, Rect r, const std::string& parent, const std::string& caption);
    void createImage(const std::string& name, Rect r, const std::string& parent, const std::string& handler);
    void createTextfield(const std::string& name, Rect r, const std::string& parent);
    void createTextedit(const std::string& name, bool passwd, Rect r, const std::string& parent,
                        const std::string& handler);
    void createLabel(const std::string& name, Rect r, const std::string& parent, const std::string& caption);

    // --- control built-ins ---
    void showModal(const std::string& name);
    void showUnmodal(const std::string& name);
    void closeForm(const std::string& name);
    void centerForm(const std::string& name);
    void repaint(const std::string& name);
    void freeObject(const std::string& name);
    void setCaption(const std::string& name, const std::string& caption);
    std::string getCaption(const std::string& name);
    void setChecked(const std::string& name, bool checked);
    bool isChecked(const std::string& name);
    void setEnabled(const std::string& name, bool enabled);
    void setProgress(const std::string& name, std::int32_t progress);
    void setListBoxArray(const std::string& name, const script::TCValue& array);
    std::string getListBoxCurrentItem(const std::string& name);
    void setFontStyle(const std::string& name, const std::string& style);
    void setWordWrap(const std::string& name, bool wordWrap);
    void setColor(const std::string& name, std::int32_t color);
    void setAlign(const std::string& name, std::int32_t align);
    void setPanelBorders(const std::string& name, bool borders);
    void setImage(const std::string& name, const std::string& file);
    void setPictureFromXML(const std::string& name, const std::string& imageName);
    void setClickHandler(const std::string& name, const std::string& handler);
    void setDoubleClickHandler(const std::string& name, const std::string& handler);
    void print(const std::string& textfield, const std::string& line);

    // The control of that name (the first of it), or nullptr.
    QWidget* control(const std::string& name) const;

private:
    template <typename Control>
    Control* create(const std::string& name, Rect r, const std::string& parent, const std::string& handler);
    void ensureRoom() const;
    void add(QWidget* control, const std::string& handler, const std::string& name);
    QWidget* parentFor(const std::string& parent) const;
    void routeEvent(QWidget* control);
    void free(QWidget* control);
    // Lays out the controls that the script aligned in parent.
    void alignChildren(QWidget& parent);

    script::TCInterpreterEx& interpreter_;
    const TXML& package_;
    // Every control made, so that what the script leaves behind is freed at the end.
    std::vector<QPointer<QWidget>> made_;
    int alignments_ = 0;
};

// Each "\n" (backslash, n) of a label's text becomes a line break.
std::string convertLineBreaks(std::string_view text);

} // namespace vk::setup
