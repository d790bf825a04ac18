#pragma once
// The screen cover: a window without frame over the whole screen, painted with a gradient of two
// colours, that darkens the desktop behind the game. It stays directly below the window that owns
// it, takes no input, hides while its owner is minimised and comes back when the owner is restored.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace vk {

// Paints the cover gradient over the whole picture: 256 bands of equal share of the height, band i
// from row Round(H / 256 * i) up to (not including) row Round(H / 256 * (i + 1)), each in the colour
// whose red, green and blue are Round(c1 + (c2 - c1) / 256 * i) (ties to even). Colours are
// $00BBGGRR values; the top band has colour 1, the last one is one step short of colour 2.
void AbdeckVerlauf(std::int32_t colour1, std::int32_t colour2, QImage& pictureImage);

// The RGB colour of a $00BBGGRR value (the highest byte is ignored), and back.
QColor colourFromValue(std::int32_t value);
std::int32_t valueFromColour(const QColor& colourValue);

// Lets the user choose the two cover colours with the colour dialog: first the top colour, then,
// when that was confirmed, the bottom colour. Each confirmed dialog sets its colour, so cancelling
// the second keeps the new top colour with the old bottom one. Returns whether the first was
// confirmed (a shown cover then needs the new colours).
bool ChooseCoverColours(QWidget* parent, std::int32_t& colour1, std::int32_t& colour2);

class Cover : public QWidget {
    Q_OBJECT
public:
    // Covers the screen that `owner` stands on; shown at once, below the owner, which is brought
    // to the front. Destroyed with its owner.
    Cover(QWidget* owner, std::int32_t colour1, std::int32_t colour2);
    ~Cover() override;

    // New colours, painted at once.
    void setColours(std::int32_t colour1, std::int32_t colour2);
    const QImage& pictureImage() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followOwner();
    void placeUnderOwner();
    void repaintAll();

    QPointer<QWidget> owner_;
    std::int32_t colour1_;
    std::int32_t colour2_;
    QImage picture_;
};

} // namespace vk
