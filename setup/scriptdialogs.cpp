#include "setup/scriptdialogs.h"

#include "components/hyperlink.h"
#include "components/xml.h"
#include "platform/widgets/ansifield.h"
#include "platform/widgets/modal.h"
#include "platform/readfile.h"
#include "platform/widgets/showpaint.h"
#include "platform/text.h"
#include "setup/boxes.h"
#include "setup/installpath.h"
#include "setup/scriptcontrols.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace vk::setup {

using script::ScriptError;

namespace {

// A classic window's border and caption around the client area of the size a script gives.
constexpr int FrameWidth = 6;
constexpr int FrameHeight = 25;

// The largest bitmap file that setImage reads.
constexpr std::uint64_t MaxBitmapBytes = 64 * 1024 * 1024;

ScriptError invalidCast()
{
    return ScriptError("Ung\xFC" "ltige Typumwandlung", "EInvalidCast"); // Ungültige
}

// A script's text for the screen: plain text, a carriage return breaking the line.
QString shown(const std::string& text)
{
    QString s = fromAnsi(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

std::string cut(const QString& text)
{
    return std::string(script::cutToSlot(toAnsi(text)));
}

// Edit boxes of passwords show every character as "*".
class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Routes every double click on a list box (on an item or not) to the script.
class DoubleClickRoute : public QObject {
public:
    DoubleClickRoute(QListWidget* list, std::function<void()> route) : QObject(list), route_(std::move(route))
    {
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            route_();
        return false;
    }

private:
    std::function<void()> route_;
};

// Controls that can hold others (the old library's windowed controls).
bool canHoldControls(const QWidget* w)
{
    return !qobject_cast<const QLabel*>(w) && !dynamic_cast<const ScriptImage*>(w);
}

// The alignment a script gave a control (1 top, 2 right, 3 left, 4 whole area, 5 bottom) and
// when it gave it, as dynamic properties of the control.
constexpr const char* AlignProperty = "vkAlign";
constexpr const char* AlignOrderProperty = "vkAlignOrder";

} // namespace

void ScriptDialogs::alignChildren(QWidget& parent)
{
    // As the old library aligned: the top controls stack downwards from the top edge in the order
    // they were aligned, the bottom ones upwards from the bottom edge, then the left ones
    // rightwards and the right ones leftwards in what is left; the whole-area ones fill the rest.
    struct Aligned {
        QWidget* w;
        int align;
        int order;
    };
    std::vector<Aligned> aligned;
    for (QObject* child : parent.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && !w->isHidden() && w->property(AlignProperty).isValid())
            aligned.push_back({w, w->property(AlignProperty).toInt(), w->property(AlignOrderProperty).toInt()});
    }
    std::stable_sort(aligned.begin(), aligned.end(), [](const Aligned& a, const Aligned& b) { return a.order < b.order; });
    QRect area = parent.rect();
    for (int align : {1, 5, 3, 2, 4}) {
        for (const Aligned& a : aligned) {
            if (a.align != align)
                continue;
            QWidget* w = a.w;
            const int h = std::min(w->height(), std::max(0, area.height()));
            const int b = std::min(w->width(), std::max(0, area.width()));
            switch (align) {
            case 1:
                w->setGeometry(area.left(), area.top(), area.width(), h);
                area.setTop(area.top() + h);
                break;
            case 5:
                w->setGeometry(area.left(), area.bottom() + 1 - h, area.width(), h);
                area.setBottom(area.bottom() - h);
                break;
            case 3:
                w->setGeometry(area.left(), area.top(), b, area.height());
                area.setLeft(area.left() + b);
                break;
            case 2:
                w->setGeometry(area.right() + 1 - b, area.top(), b, area.height());
                area.setRight(area.right() - b);
                break;
            default:
                w->setGeometry(area.left(), area.top(), std::max(0, area.width()), std::max(0, area.height()));
                break;
            }
            // A resized panel realigns the controls aligned on it.
            alignChildren(*w);
        }
    }
}

std::string convertLineBreaks(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\r';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

ScriptDialogs::ScriptDialogs(script::TCInterpreterEx& interpreter, const TXML& package)
    : interpreter_(interpreter), package_(package)
{
    interpreter_.controls().freeControl = [this](void* control) { free(static_cast<QWidget*>(control)); };
}

ScriptDialogs::~ScriptDialogs()
{
    interpreter_.controls().clear();
    interpreter_.controls().freeControl = nullptr;
    for (const QPointer<QWidget>& w : made_)
        if (w && !w->parentWidget())
            delete w.data();
}

QWidget* ScriptDialogs::control(const std::string& name) const
{
    const std::int32_t index = interpreter_.controls().controlIndexByName(name);
    return index ? static_cast<QWidget*>(interpreter_.controls().entry(index).control) : nullptr;
}

QWidget* ScriptDialogs::parentFor(const std::string& parent) const
{
    QWidget* w = control(parent);
    if (w && !canHoldControls(w))
        throw invalidCast();
    return w;
}

void ScriptDialogs::add(QWidget* control, const std::string& handler, const std::string& name)
{
    control->setObjectName(fromAnsi(name));
    made_.emplace_back(control);
    interpreter_.controls().add(control, handler, name);
}

void ScriptDialogs::ensureRoom() const
{
    // A full table refuses the control: the run ends with this error.
    if (interpreter_.controls().full())
        throw ScriptError("Laufzeitfehler im C-Interpreter:\rZu viele Steuerelemente (h\xF6" "chstens "
                          + std::to_string(script::ControlTable::Capacity) + ").");
}

template <typename Control>
Control* ScriptDialogs::create(const std::string& name, Rect r, const std::string& parent, const std::string& handler)
{
    ensureRoom();
    QWidget* holder = parentFor(parent);
    auto* c = new Control(holder);
    c->setGeometry(r.x, r.y, std::max(0, r.b), std::max(0, r.h));
    add(c, handler, name);
    // Without a parent a control is never shown.
    if (holder)
        c->show();
    return c;
}

void ScriptDialogs::routeEvent(QWidget* control)
{
    try {
        interpreter_.ControlEvent(control);
    } catch (const std::exception& e) {
        // The handler's run ends here; the dialog and its later events go on.
        showScriptError(e);
    }
}

void ScriptDialogs::free(QWidget* control)
{
    // Released later: the control may be the one whose event is running.
    control->hide();
    control->deleteLater();
    // The aligned controls beside it close the gap it leaves.
    if (QWidget* parent = control->parentWidget(); parent && control->property(AlignProperty).isValid())
        alignChildren(*parent);
}

// --- create built-ins ---

void ScriptDialogs::createForm(const std::string& name, Rect r, const std::string& caption)
{
    ensureRoom();
    auto* form = new ScriptForm();
    form->setWindowTitle(shown(caption));
    form->move(r.x, r.y);
    form->setFixedSize(std::max(0, r.b - FrameWidth), std::max(0, r.h - FrameHeight));
    add(form, "", name);
}

void ScriptDialogs::createProgressBar(const std::string& name, Rect r, const std::string& parent)
{
    auto* bar = create<QProgressBar>(name, r, parent, "");
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
}

void ScriptDialogs::createListBox(const std::string& name, Rect r, const std::string& parent)
{
    create<QListWidget>(name, r, parent, "");
}

void ScriptDialogs::createButton(const std::string& name, Rect r, const std::string& parent,
                                 const std::string& caption, const std::string& handler)
{
    auto* button = create<QPushButton>(name, r, parent, handler);
    button->setText(shown(caption));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this, button] { routeEvent(button); });
}

void ScriptDialogs::createHyperLink(const std::string& name, Rect r, const std::string& parent,
                                    const std::string& caption, const std::string& url)
{
    auto* link = create<THyperLink>(name, r, parent, "");
    link->setTextFormat(Qt::PlainText);
    link->setText(shown(caption));
    link->setUrl(shown(url));
}

void ScriptDialogs::createCheckbox(const std::string& name, Rect r, const std::string& parent,
                                   const std::string& caption, const std::string& handler)
{
    auto* box = create<QCheckBox>(name, r, parent, handler);
    box->setText(shown(caption));
    QObject::connect(box, &QCheckBox::clicked, box, [this, box] { routeEvent(box); });
}

void ScriptDialogs::createRadiobutton(const std::string& name, Rect r, const std::string& parent,
                                      const std::string& caption, const std::string& handler)
{
    auto* radio = create<QRadioButton>(name, r, parent, handler);
    radio->setText(shown(caption));
    QObject::connect(radio, &QRadioButton::clicked, radio, [this, radio] { routeEvent(radio); });
}

void ScriptDialogs::createPanel(const std::string& name, Rect r, const std::string& parent,
                                const std::string& caption)
{
    create<ScriptPanel>(name, r, parent, "")->setCaption(shown(caption));
}

void ScriptDialogs::createImage(const std::string& name, Rect r, const std::string& parent, const std::string& handler)
{
    auto* image = create<ScriptImage>(name, r, parent, handler);
    image->onClick = [this, image] { routeEvent(image); };
}

void ScriptDialogs::createTextfield(const std::string& name, Rect r, const std::string& parent)
{
    create<QPlainTextEdit>(name, r, parent, "")->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ScriptDialogs::createTextedit(const std::string& name, bool passwd, Rect r, const std::string& parent,
                                   const std::string& handler)
{
    auto* edit = create<QLineEdit>(name, r, parent, handler);
    if (passwd) {
        auto* style = new StarPasswordStyle;
        style->setParent(edit);
        edit->setStyle(style);
        edit->setEchoMode(QLineEdit::Password);
    }
    // The script reads the text back as Windows-1252 and as at most a string's room: a character
    // outside it is refused as it is typed or pasted, and the field takes no more than the room,
    // so what the field shows is what the script gets.
    edit->setMaxLength(static_cast<int>(script::StringSlotSize - 1));
    guardAnsi(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit] { routeEvent(edit); });
}

void ScriptDialogs::createLabel(const std::string& name, Rect r, const std::string& parent, const std::string& caption)
{
    auto* label = create<QLabel>(name, r, parent, "");
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(shown(convertLineBreaks(caption)));
}

// --- control built-ins ---

namespace {

template <typename Control>
Control* as(QWidget* w)
{
    return dynamic_cast<Control*>(w);
}

// The form of that name; a control of another class is the invalid cast.
ScriptForm* formOf(QWidget* w)
{
    if (!w)
        return nullptr;
    auto* form = as<ScriptForm>(w);
    if (!form)
        throw invalidCast();
    return form;
}

bool isCheckable(QWidget* w)
{
    return as<QCheckBox>(w) || as<QRadioButton>(w);
}

} // namespace

void ScriptDialogs::showModal(const std::string& name)
{
    if (ScriptForm* form = formOf(control(name))) {
        form->placeForShowing();
        execModal(*form);
    }
}

void ScriptDialogs::showUnmodal(const std::string& name)
{
    if (ScriptForm* form = formOf(control(name))) {
        form->placeForShowing();
        // On screen before the script goes on: it may work for a while without handling messages.
        showPainted(*form);
    }
}

void ScriptDialogs::closeForm(const std::string& name)
{
    if (ScriptForm* form = formOf(control(name)))
        form->closeByScript();
}

void ScriptDialogs::centerForm(const std::string& name)
{
    if (ScriptForm* form = formOf(control(name)))
        form->centred = true;
}

void ScriptDialogs::repaint(const std::string& name)
{
    // Painted and handed to the window system now: the script goes on working without messages.
    if (auto* form = as<ScriptForm>(control(name)))
        paintNow(*form);
}

void ScriptDialogs::freeObject(const std::string& name)
{
    script::ControlTable& table = interpreter_.controls();
    std::int32_t index = table.controlIndexByName(name);
    if (index == 0)
        return;
    auto* w = static_cast<QWidget*>(table.entry(index).control);
    // Controls on it go with it: their entries must not outlive them. (isAncestorOf is true
    // for w itself, whose entry must stay until it is removed below.)
    for (std::int32_t i = table.ControlCount(); i >= 1; --i) {
        auto* c = static_cast<QWidget*>(table.entry(i).control);
        if (c != w && w->isAncestorOf(c))
            table.forget(i);
    }
    table.RemoveControl(table.controlIndexOf(w));
}

void ScriptDialogs::setCaption(const std::string& name, const std::string& caption)
{
    QWidget* w = control(name);
    if (auto* button = as<QAbstractButton>(w))
        button->setText(shown(caption));
    else if (auto* edit = as<QLineEdit>(w))
        edit->setText(shown(caption));
    else if (auto* panel = as<ScriptPanel>(w))
        panel->setCaption(shown(caption));
    else if (auto* label = as<QLabel>(w))
        label->setText(shown(caption));
}

std::string ScriptDialogs::getCaption(const std::string& name)
{
    auto* edit = as<QLineEdit>(control(name));
    return edit ? cut(edit->text()) : std::string();
}

void ScriptDialogs::setChecked(const std::string& name, bool checked)
{
    QWidget* w = control(name);
    if (!isCheckable(w))
        return;
    auto* button = as<QAbstractButton>(w);
    // A radio button of an exclusive group refuses to be unchecked by itself.
    const bool exclusive = button->autoExclusive();
    if (!checked)
        button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

bool ScriptDialogs::isChecked(const std::string& name)
{
    QWidget* w = control(name);
    return isCheckable(w) && as<QAbstractButton>(w)->isChecked();
}

void ScriptDialogs::setEnabled(const std::string& name, bool enabled)
{
    if (auto* button = as<QAbstractButton>(control(name)))
        button->setEnabled(enabled);
}

void ScriptDialogs::setProgress(const std::string& name, std::int32_t progress)
{
    // A position outside the range shows the nearest end, as the system's bar does; Qt's bar
    // would ignore it and stay where it was.
    if (auto* bar = as<QProgressBar>(control(name)))
        bar->setValue(std::clamp(progress, bar->minimum(), bar->maximum()));
}

void ScriptDialogs::setListBoxArray(const std::string& name, const script::TCValue& array)
{
    QWidget* w = control(name);
    const std::int32_t n = array.isArray ? array.arraySize : 0;
    if (!w || n <= 0)
        return;
    auto* list = as<QListWidget>(w);
    if (!list)
        throw invalidCast();
    for (std::int32_t i = 1; i <= n; ++i)
        list->addItem(shown(script::readString(array, i)));
}

std::string ScriptDialogs::getListBoxCurrentItem(const std::string& name)
{
    auto* list = as<QListWidget>(control(name));
    if (!list)
        return {};
    // The selection, not the focus frame: tabbing into the list marks its first item as current
    // without anybody choosing it.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        throw ScriptError("Listenindex \xFC" "berschreitet das Maximum (-1)", "EStringListError"); // überschreitet
    return cut(selected.front()->text());
}

void ScriptDialogs::setFontStyle(const std::string& name, const std::string& style)
{
    auto* label = as<QLabel>(control(name));
    if (!label)
        return;
    QFont font = label->font();
    font.setBold(style == "Bold");
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    label->setFont(font);
}

void ScriptDialogs::setWordWrap(const std::string& name, bool wordWrap)
{
    if (auto* label = as<QLabel>(control(name)))
        label->setWordWrap(wordWrap);
}

void ScriptDialogs::setColor(const std::string& name, std::int32_t color)
{
    QWidget* w = control(name);
    if (!as<QLabel>(w) && !as<ScriptPanel>(w))
        return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colorOfReference(color));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

void ScriptDialogs::setAlign(const std::string& name, std::int32_t align)
{
    QWidget* w = control(name);
    if (!(as<ScriptImage>(w) || as<ScriptPanel>(w)) || align < 1 || align > 5)
        return;
    w->setProperty(AlignProperty, align);
    w->setProperty(AlignOrderProperty, ++alignments_);
    if (w->parentWidget())
        alignChildren(*w->parentWidget());
}

void ScriptDialogs::setPanelBorders(const std::string& name, bool)
{
    // Both bevels go, whatever the flag says.
    if (auto* panel = as<ScriptPanel>(control(name)))
        panel->setBevels(false);
}

void ScriptDialogs::setImage(const std::string& name, const std::string& file)
{
    QWidget* w = control(name);
    if (!w)
        return;
    auto* image = as<ScriptImage>(w);
    if (!image)
        throw invalidCast();
    const ReadResult source = readFileLimited(fileSystemPath(file), MaxBitmapBytes);
    if (!source)
        throw FileError("Datei " + file + " kann nicht ge\xF6" "ffnet werden: " + source.reason); // geöffnet
    const QImage picture = QImage::fromData(QByteArray::fromStdString(source.bytes), "BMP");
    if (picture.isNull())
        throw GraphicsError("Bitmap ist ung\xFC" "ltig"); // ungültig
    image->setPicture(picture);
}

void ScriptDialogs::setPictureFromXML(const std::string& name, const std::string& imageName)
{
    auto* image = as<ScriptImage>(control(name));
    if (!image)
        return;
    const int n = package_.countElements(package_.Root(), "xml.binfiles.file");
    for (int i = 1; i <= n; ++i) {
        const std::string element = "xml.binfiles.file[" + std::to_string(i) + "]";
        if (package_.getProp(package_.Root(), element + ".id") != imageName)
            continue;
        const std::optional<QImage> picture = package_.getBitmapProp(package_.Root(), element + ".bin");
        image->setPicture(picture ? *picture : QImage());
        return;
    }
}

void ScriptDialogs::setClickHandler(const std::string& name, const std::string& handler)
{
    if (const std::int32_t index = interpreter_.controls().controlIndexByName(name))
        interpreter_.controls().entry(index).handler = handler;
}

void ScriptDialogs::setDoubleClickHandler(const std::string& name, const std::string& handler)
{
    const std::int32_t index = interpreter_.controls().controlIndexByName(name);
    if (index == 0)
        return;
    interpreter_.controls().entry(index).handler = handler;
    auto* list = as<QListWidget>(static_cast<QWidget*>(interpreter_.controls().entry(index).control));
    if (list && !list->property("vkDoubleClickRouted").toBool()) {
        list->setProperty("vkDoubleClickRouted", true);
        new DoubleClickRoute(list, [this, list] { routeEvent(list); });
    }
}

void ScriptDialogs::print(const std::string& textfield, const std::string& line)
{
    showBox("", "cool gell");
    QWidget* w = control(textfield);
    if (!w)
        return;
    auto* memo = as<QPlainTextEdit>(w);
    if (!memo)
        throw invalidCast();
    memo->appendPlainText(shown(line));
}

} // namespace vk::setup
