#include "gameview/screencover.h"

#include "platform/widgets/display.h"
#include "platform/widgets/modal.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <cmath>

namespace vk {

namespace {

// Round half to even: the default rounding mode of the floating-point unit.
int roundJust(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

int channel(std::int32_t colourValue, int shift)
{
    return static_cast<int>((static_cast<std::uint32_t>(colourValue) >> shift) & 0xFF);
}

} // namespace

QColor colourFromValue(std::int32_t value)
{
    return QColor(channel(value, 0), channel(value, 8), channel(value, 16));
}

std::int32_t valueFromColour(const QColor& colourValue)
{
    return static_cast<std::int32_t>(colourValue.red() | (colourValue.green() << 8) | (colourValue.blue() << 16));
}

namespace {

// One run of the colour dialog, starting at `value`; true and `value` changed when confirmed.
bool colourChoose(QWidget* parent, const QString& title, std::int32_t& value)
{
    QColorDialog dialog(colourFromValue(value), parent);
    dialog.setWindowTitle(title);
    dialog.setOption(QColorDialog::DontUseNativeDialog); // the same dialog on every desktop
    if (execModal(dialog) != QDialog::Accepted)
        return false;
    value = valueFromColour(dialog.selectedColor());
    return true;
}

} // namespace

bool ChooseCoverColours(QWidget* parent, std::int32_t& colour1, std::int32_t& colour2)
{
    if (!colourChoose(parent, QStringLiteral("Obere Hintergrundfarbe wählen..."), colour1))
        return false;
    colourChoose(parent, QStringLiteral("Untere Hintergrundfarbe wählen..."), colour2);
    return true;
}

void AbdeckVerlauf(std::int32_t colour1, std::int32_t colour2, QImage& pictureImage)
{
    if (pictureImage.isNull())
        return;
    const double height = pictureImage.height();
    QPainter painter(&pictureImage);
    for (int i = 0; i < 256; ++i) {
        const int upper = roundJust(height / 256 * i);
        const int lower = roundJust(height / 256 * (i + 1));
        if (lower <= upper)
            continue; // a band narrower than half a row covers no row of its own
        int rgb[3];
        for (int k = 0; k < 3; ++k) {
            const int c1 = channel(colour1, 8 * k);
            const int c2 = channel(colour2, 8 * k);
            rgb[k] = roundJust(c1 + static_cast<double>(c2 - c1) / 256 * i);
        }
        painter.fillRect(0, upper, pictureImage.width(), lower - upper, QColor(rgb[0], rgb[1], rgb[2]));
    }
}

Cover::Cover(QWidget* owner, std::int32_t colour1, std::int32_t colour2)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      owner_(owner), colour1_(colour1), colour2_(colour2)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false); // takes no input: clicks and keys on the cover do nothing
    setWindowTitle(owner != nullptr ? owner->windowTitle() : QString());

    const DisplayFacts screen = displayFacts();
    setGeometry(0, 0, screen.screenWidth, screen.screenHeight);
    repaintAll();

    if (owner != nullptr) {
        owner->installEventFilter(this);
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
    }
    followOwner();
}

Cover::~Cover()
{
    if (owner_ != nullptr)
        owner_->removeEventFilter(this);
}

void Cover::setColours(std::int32_t colour1, std::int32_t colour2)
{
    colour1_ = colour1;
    colour2_ = colour2;
    repaintAll();
    repaint();
}

void Cover::repaintAll()
{
    picture_ = QImage(size(), QImage::Format_RGB32);
    AbdeckVerlauf(colour1_, colour2_, picture_);
}

void Cover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

// Shown while the owner is on the screen and not minimised.
void Cover::followOwner()
{
    const bool visible = owner_ == nullptr || !owner_->isMinimized();
    if (!visible) {
        hide();
        return;
    }
    if (!isVisible())
        show();
    placeUnderOwner();
}

// Top-level windows have no stacking among themselves that Qt could set directly; raising the
// cover and then the owner leaves the cover right below the owner, above the rest of the desktop.
void Cover::placeUnderOwner()
{
    raise();
    if (owner_ != nullptr && owner_->isVisible()) {
        owner_->raise();
        owner_->activateWindow();
    }
}

bool Cover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == owner_) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            followOwner();
            break;
        case QEvent::WindowActivate:
            // The owner came to the front on its own (a click, the task bar): the cover follows.
            if (isVisible()) {
                raise();
                owner_->raise();
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vk
