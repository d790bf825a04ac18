#include "editor/deleterange.h"

#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/formparts.h"
#include "components/pictures.h"
#include "platform/widgets/display.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <optional>

namespace vk {

namespace {

constexpr int FormWidth = 383;
constexpr int FormHeight = 195;
// Puzzle numbers go up to 65535: five digits.
constexpr int NumberDigits = 5;

// A number field that keeps its text as the user left it when the focus moves on. A plain spin
// edit puts its last valid number back then, and a click on "Löschen!" (which takes the focus)
// would act on a number that the field no longer showed a moment before.
class ShownNumberEdit final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        const QString shown = lineEdit()->text();
        QSpinBox::focusOutEvent(event);
        if (lineEdit()->text() != shown) {
            const QSignalBlocker quiet(lineEdit());
            lineEdit()->setText(shown);
        }
    }
};

QSpinBox* numberEdit(QWidget* parent, int top)
{
    auto* edit = new ShownNumberEdit(parent);
    edit->setGeometry(290, top, 76, 24);
    edit->setRange(1, 1);
    edit->findChild<QLineEdit*>()->setMaxLength(NumberDigits);
    edit->setFont(formFont(QStringLiteral("Arial"), 10, true).toFont());
    return edit;
}

// The whole number the field shows, if it shows one.
std::optional<int> shownNumber(const QSpinBox& edit)
{
    bool ok = false;
    const int number = edit.cleanText().trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

bool DeleteRangeAllowed(int first, int last, int maximum)
{
    if (first < 1 || last < 1 || first > maximum || last > maximum || first > last)
        return false;
    return !(first == 1 && last == maximum);
}

Tformratloesch::Tformratloesch(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no title-bar buttons
    setWindowTitle(QStringLiteral("Welche Worträtsel sollen gelöscht werden?"));
    setFixedSize(FormWidth, FormHeight);
    setFont(FontSpec{}.toFont());

    Texturpanel1 = new TTexturpanel(this);
    Texturpanel1->setGeometry(0, 0, FormWidth, FormHeight);
    Texturpanel1->setBevelOuter(bvNone);
    texture_ = programPicture(pictures::stoneTexture.file);
    if (highColourDepth())
        Texturpanel1->setTexturbild(&texture_);

    Label901 = sideTitle(Texturpanel1, QStringLiteral(" Löschen..."), editorTitlePoints, FormHeight, editorTitleBackground);
    const FontSpec text = formFont(QStringLiteral("Arial"), 10, true);
    plainLabel(Texturpanel1, QStringLiteral("Erstes Worträtsel, das gelöscht wird:"), {40, 30, 245, 24}, text);
    SpinEdit1 = numberEdit(Texturpanel1, 30);
    plainLabel(Texturpanel1, QStringLiteral("Letztes Worträtsel, das gelöscht wird:"), {40, 70, 245, 24}, text);
    SpinEdit2 = numberEdit(Texturpanel1, 70);

    VKButton1 = roundedButton(Texturpanel1, QStringLiteral("VKButton1"), QStringLiteral("Löschen!"), {150, 140, 100, 28});
    VKButton1->setColor(QColor(0xD0, 0x50, 0x40));
    VKButton2 = roundedButton(Texturpanel1, QStringLiteral("VKButton2"), QStringLiteral("Abbruch"), {266, 140, 100, 28});
    VKButton2->setCancel(true);
    VKButton1->OnClick = [this](QWidget*) { VKButton1Click(); };
    VKButton2->OnClick = [this](QWidget*) { VKButton2Click(); };
}

Tformratloesch::~Tformratloesch() = default;

void Tformratloesch::VKButton1Click()
{
    // The numbers the fields show: an emptied or half-typed field is no number, whatever value the
    // spin edit kept from before.
    const std::optional<int> shownFirst = shownNumber(*SpinEdit1);
    const std::optional<int> shownLast = shownNumber(*SpinEdit2);
    if (!shownFirst || !shownLast || !DeleteRangeAllowed(*shownFirst, *shownLast, maximum)) {
        messageBox(QStringLiteral("Fehler!"), QStringLiteral("Angabe(n) außerhalb der gültigen Bereiche!"),
                   MsgIcon::Error);
        return;
    }
    first = *shownFirst;
    last = *shownLast;
    confirmed = true;
    accept();
}

void Tformratloesch::VKButton2Click()
{
    confirmed = false;
    reject();
}

bool AskDeleteRange(Tformratloesch& dialog, int current, int count)
{
    dialog.confirmed = false;
    dialog.maximum = count;
    for (QSpinBox* edit : {dialog.SpinEdit1, dialog.SpinEdit2}) {
        edit->setRange(1, std::max(count, 1));
        edit->setValue(current);
    }
    centreOnScreen(dialog);
    execModal(dialog);
    return dialog.confirmed;
}

} // namespace vk
