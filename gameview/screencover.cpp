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
int rundeGerade(double wert)
{
    return static_cast<int>(std::nearbyint(wert));
}

int kanal(std::int32_t farbe, int shift)
{
    return static_cast<int>((static_cast<std::uint32_t>(farbe) >> shift) & 0xFF);
}

} // namespace

QColor farbeAusWert(std::int32_t wert)
{
    return QColor(kanal(wert, 0), kanal(wert, 8), kanal(wert, 16));
}

std::int32_t wertAusFarbe(const QColor& farbe)
{
    return static_cast<std::int32_t>(farbe.red() | (farbe.green() << 8) | (farbe.blue() << 16));
}

namespace {

// One run of the colour dialog, starting at `wert`; true and `wert` changed when confirmed.
bool farbeWaehlen(QWidget* parent, const QString& titel, std::int32_t& wert)
{
    QColorDialog dialog(farbeAusWert(wert), parent);
    dialog.setWindowTitle(titel);
    dialog.setOption(QColorDialog::DontUseNativeDialog); // the same dialog on every desktop
    if (execModal(dialog) != QDialog::Accepted)
        return false;
    wert = wertAusFarbe(dialog.selectedColor());
    return true;
}

} // namespace

bool AbdeckFarbenWaehlen(QWidget* parent, std::int32_t& farbe1, std::int32_t& farbe2)
{
    if (!farbeWaehlen(parent, QStringLiteral("Obere Hintergrundfarbe wählen..."), farbe1))
        return false;
    farbeWaehlen(parent, QStringLiteral("Untere Hintergrundfarbe wählen..."), farbe2);
    return true;
}

void AbdeckVerlauf(std::int32_t farbe1, std::int32_t farbe2, QImage& bild)
{
    if (bild.isNull())
        return;
    const double hoehe = bild.height();
    QPainter painter(&bild);
    for (int i = 0; i < 256; ++i) {
        const int oben = rundeGerade(hoehe / 256 * i);
        const int unten = rundeGerade(hoehe / 256 * (i + 1));
        if (unten <= oben)
            continue; // a band narrower than half a row covers no row of its own
        int rgb[3];
        for (int k = 0; k < 3; ++k) {
            const int c1 = kanal(farbe1, 8 * k);
            const int c2 = kanal(farbe2, 8 * k);
            rgb[k] = rundeGerade(c1 + static_cast<double>(c2 - c1) / 256 * i);
        }
        painter.fillRect(0, oben, bild.width(), unten - oben, QColor(rgb[0], rgb[1], rgb[2]));
    }
}

Abdeckung::Abdeckung(QWidget* owner, std::int32_t farbe1, std::int32_t farbe2)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      owner_(owner), farbe1_(farbe1), farbe2_(farbe2)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false); // takes no input: clicks and keys on the cover do nothing
    setWindowTitle(owner != nullptr ? owner->windowTitle() : QString());

    const DisplayFacts bildschirm = displayFacts();
    setGeometry(0, 0, bildschirm.screenWidth, bildschirm.screenHeight);
    maleNeu();

    if (owner != nullptr) {
        owner->installEventFilter(this);
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
    }
    folgeBesitzer();
}

Abdeckung::~Abdeckung()
{
    if (owner_ != nullptr)
        owner_->removeEventFilter(this);
}

void Abdeckung::setFarben(std::int32_t farbe1, std::int32_t farbe2)
{
    farbe1_ = farbe1;
    farbe2_ = farbe2;
    maleNeu();
    repaint();
}

void Abdeckung::maleNeu()
{
    bild_ = QImage(size(), QImage::Format_RGB32);
    AbdeckVerlauf(farbe1_, farbe2_, bild_);
}

void Abdeckung::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, bild_);
}

// Shown while the owner is on the screen and not minimised.
void Abdeckung::folgeBesitzer()
{
    const bool sichtbar = owner_ == nullptr || !owner_->isMinimized();
    if (!sichtbar) {
        hide();
        return;
    }
    if (!isVisible())
        show();
    stelleUnterBesitzer();
}

// Top-level windows have no stacking among themselves that Qt could set directly; raising the
// cover and then the owner leaves the cover right below the owner, above the rest of the desktop.
void Abdeckung::stelleUnterBesitzer()
{
    raise();
    if (owner_ != nullptr && owner_->isVisible()) {
        owner_->raise();
        owner_->activateWindow();
    }
}

bool Abdeckung::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == owner_) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            folgeBesitzer();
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
