#include "tools/assets/textures.h"

#include "components/pictures.h"
#include "tools/assets/painting.h"
#include "tools/assets/noise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vk::assets {

namespace {

struct Stone {
    std::uint32_t seed;
    QColor ground;      // the stone's middle colour
    QColor lightShade;  // colour of its raised parts
    double relief;      // strength of the light from the top left
    int cells;          // size of the large features: cells per tile
    double veinsStrength; // dark veins and cracks
    double grain;       // fine grain, levels
};

// A texture of the given size whose content repeats every size - 1 pixels. `heightAt` gives the
// stone's height field in [0, 1] at a point of the period; light falls from the top left.
QImage paintStone(const pictures::Picture& b, const Stone& s,
                const std::function<double(const SmoothNoise&, double, double)>& heightAt)
{
    const int period = b.width - 1;
    const SmoothNoise noise(s.seed, period);
    std::vector<double> heights(static_cast<std::size_t>(period * period));
    for (int y = 0; y < period; ++y)
        for (int x = 0; x < period; ++x)
            heights[static_cast<std::size_t>(y * period + x)] = heightAt(noise, x, y);
    auto h = [&](int x, int y) {
        x = (x % period + period) % period;
        y = (y % period + period) % period;
        return heights[static_cast<std::size_t>(y * period + x)];
    };

    QImage pictureImage(b.width, b.height, QImage::Format_RGB32);
    for (int y = 0; y < b.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(pictureImage.scanLine(y));
        for (int x = 0; x < b.width; ++x) {
            const int px = x % period, py = y % period;
            const double v = h(px, py);
            // Slope towards the light: positive where the surface faces the top left.
            const double light = ((h(px - 1, py) - h(px + 1, py)) + (h(px, py - 1) - h(px, py + 1))) * s.relief;
            const double vein = noise.veins(px, py, s.cells, 4) * s.veinsStrength;
            const double grainSize = (gridValue(px, py, s.seed ^ 0xA5A5u) - 0.5) * s.grain;
            const QColor basis = mix(s.ground, s.lightShade, std::clamp(v, 0.0, 1.0));
            auto channel = [&](int c) {
                const double value = c * (1 - vein) + light * 255 + grainSize;
                return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
            };
            row[x] = qRgb(channel(basis.red()), channel(basis.green()), channel(basis.blue()));
        }
    }
    return pictureImage;
}

double contrast(double v, double k)
{
    return std::clamp(0.5 + (v - 0.5) * k, 0.0, 1.0);
}

} // namespace

QImage steintextur()
{
    const Stone s{11, QColor(150, 145, 136), QColor(214, 208, 196), 0.9, 6, 0.10, 8};
    return paintStone(pictures::stoneTexture, s, [&](const SmoothNoise& r, double x, double y) {
        // Weathered limestone: an even ground of mid-sized grains with small dark pores. The
        // largest features are kept faint so that the repeat of the tile does not show.
        const double ground = 0.25 * r.value(x, y, 3) + 0.75 * r.fbm(x, y, 8, 4, 0.6);
        const double pore = 0.22 * std::clamp((0.2 - r.value(x, y, 24)) / 0.12, 0.0, 1.0);
        return contrast(ground - pore, 1.9);
    });
}

QImage steindunkel()
{
    const Stone s{23, QColor(36, 39, 48), QColor(88, 92, 106), 1.1, 5, 0.14, 7};
    return paintStone(pictures::darkStoneTexture, s, [&](const SmoothNoise& r, double x, double y) {
        // Slate: cloudy shades and a fine cleft texture running across (the noise is squeezed
        // by a whole factor, so it still repeats with the tile).
        const double cloudiness = 0.3 * r.value(x, y, 3) + 0.7 * r.fbm(x, y, 6, 4, 0.6);
        const double split = r.fbm(x, y * 3, 8, 3);
        return contrast(0.6 * cloudiness + 0.4 * split, 1.7);
    });
}

QImage textur2()
{
    const Stone s{37, QColor(172, 128, 80), QColor(224, 190, 140), 0.7, 3, 0.06, 9};
    const double period = pictures::sandstoneTexture.width - 1;
    return paintStone(pictures::sandstoneTexture, s, [&, period](const SmoothNoise& r, double x, double y) {
        // Layers: horizontal bands bent by the noise, repeating within the tile.
        const double bend = r.fbm(x, y, 3, 3) * 2.5;
        const double layers = 0.5 + 0.5 * std::sin((y / period * 5 + bend) * 2 * 3.14159265358979);
        return contrast(0.55 * layers + 0.45 * r.fbm(x, y, 6, 5), 1.5);
    });
}

QImage paneltextur()
{
    const Stone s{53, QColor(104, 102, 106), QColor(176, 172, 170), 0.12, 4, 0.0, 12};
    return paintStone(pictures::panelTexture, s, [&](const SmoothNoise& r, double x, double y) {
        // Granite: a soft ground with sharp dark and light crystals.
        const double ground = r.fbm(x, y, 4, 3);
        const double crystal = r.value(x, y, 21);
        const double dark = crystal < 0.22 ? -0.45 : 0;
        const double lightShade = crystal > 0.86 ? 0.35 : 0;
        return std::clamp(0.3 + 0.5 * ground + dark + lightShade, 0.0, 1.0);
    });
}

QImage wolken()
{
    // Soft white clouds on a pale blue sky, repeating every size - 1 pixels like the stones; kept
    // light everywhere, since black table text is drawn on it.
    const pictures::Picture& b = pictures::clouds;
    const int period = b.width - 1;
    const SmoothNoise r(71, period);
    const QColor sky(150, 190, 236), cloud(252, 252, 255);
    QImage pictureImage(b.width, b.height, QImage::Format_RGB32);
    for (int y = 0; y < b.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(pictureImage.scanLine(y));
        for (int x = 0; x < b.width; ++x) {
            const int px = x % period, py = y % period;
            const double density = std::clamp((r.fbm(px, py, 3, 5, 0.55) - 0.38) / 0.34, 0.0, 1.0);
            // Thicker clouds get a faint grey belly from the light above.
            const double shade = 0.10 * std::clamp((r.fbm(px, py + 3, 3, 5, 0.55) - 0.55) / 0.2, 0.0, 1.0);
            const QColor colour = mix(sky, cloud, density * density * (3 - 2 * density));
            row[x] = scaleBrightness(colour, 1.0 - shade).rgb();
        }
    }
    return pictureImage;
}

} // namespace vk::assets
