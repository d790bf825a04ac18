/*
 * Implements seeded noise that repeats over a set period. gitterHash mixes a lattice point with a
 * seed, gitterWert scales that hash to [0, 1), and Rauschen::wert blends the four surrounding
 * lattice values with a smooth fade. fbm sums several octaves of wert, and adern turns fbm into
 * thin ridges.
 */
#include "tools/assets/rauschen.h"

#include <cmath>

namespace vk::assets {

std::uint32_t gitterHash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double gitterWert(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    // Keeps the top 24 bits and divides by 2^24, so the largest value is 16777215/16777216, just
    // below 1.
    return (gitterHash(x, y, seed) >> 8) / 16777216.0;
}

Rauschen::Rauschen(std::uint32_t seed, double periode) : seed_(seed), periode_(periode) {}

namespace {

double glatt(double t)
{
    // This is 6t^5 - 15t^4 + 10t^3, which is flat at t = 0 and t = 1, so no creases show at cell
    // borders.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

std::int32_t umlauf(std::int64_t i, int n)
{
    // In C++ the result of % keeps the dividend's sign, so -1 % 8 gives -1; adding n turns it into
    // 7.
    const std::int64_t m = i % n;
    return static_cast<std::int32_t>(m < 0 ? m + n : m);
}

} // namespace

double Rauschen::wert(double x, double y, int zellen) const
{
    const double u = x / periode_ * zellen;
    const double v = y / periode_ * zellen;
    const double fu = std::floor(u);
    const double fv = std::floor(v);
    const auto iu = static_cast<std::int64_t>(fu);
    const auto iv = static_cast<std::int64_t>(fv);
    const double tu = glatt(u - fu);
    const double tv = glatt(v - fv);
    // The lattice wraps after `zellen` cells, which is exactly one period.
    const std::uint32_t s = seed_ + static_cast<std::uint32_t>(zellen) * 7919u;
    const std::int32_t x0 = umlauf(iu, zellen), x1 = umlauf(iu + 1, zellen);
    const std::int32_t y0 = umlauf(iv, zellen), y1 = umlauf(iv + 1, zellen);
    const double a = gitterWert(x0, y0, s), b = gitterWert(x1, y0, s);
    const double c = gitterWert(x0, y1, s), d = gitterWert(x1, y1, s);
    const double oben = a + (b - a) * tu;
    const double unten = c + (d - c) * tu;
    return oben + (unten - oben) * tv;
}

double Rauschen::fbm(double x, double y, int zellen, int oktaven, double abnahme) const
{
    double summe = 0, gewicht = 1, gesamt = 0;
    for (int o = 0; o < oktaven; ++o) {
        summe += gewicht * wert(x, y, zellen << o);
        gesamt += gewicht;
        gewicht *= abnahme;
    }
    // Dividing by the summed weights keeps the result in [0, 1). For example, weights 1 + 0.5 +
    // 0.25 give a divisor of 1.75.
    return summe / gesamt;
}

double Rauschen::adern(double x, double y, int zellen, int oktaven) const
{
    const double n = fbm(x, y, zellen, oktaven, 0.55);
    const double abstand = std::abs(n - 0.5) * 2; // 0 on the middle line
    // The eighth power sharpens the ridge: at abstand 0.1 the result is 0.9^8, about 0.43.
    return std::pow(1 - abstand, 8);
}

} // namespace vk::assets
