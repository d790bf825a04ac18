/*
 * Seeded lattice noise: gridHash() mixes a grid point and seed, gridValue() scales that to [0, 1),
 * value() blends a cell's four corner values with a quintic fade and wraps the lattice so the
 * noise repeats every period, fbm() sums octaves of value(), and veins() turns fbm into thin
 * ridges.
 */
#include "tools/assets/noise.h"

#include <cmath>

namespace vk::assets {

std::uint32_t gridHash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    // All mixing is unsigned 32-bit arithmetic, where overflow wraps by definition, so a seed
    // gives the same hash on every platform.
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

double gridValue(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    // Keeps the top 24 bits, which a double holds exactly, over 2^24: the largest hash gives
    // 16777215/16777216, never 1.
    return (gridHash(x, y, seed) >> 8) / 16777216.0;
}

SmoothNoise::SmoothNoise(std::uint32_t seed, double period) : seed_(seed), period_(period) {}

namespace {

double smooth(double t)
{
    // 6t⁵ − 15t⁴ + 10t³ is 0 at 0, 0.5 at 0.5, 1 at 1, with flat slope and curvature at both ends,
    // so cell borders show no crease.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

std::int32_t turn(std::int64_t i, int n)
{
    const std::int64_t m = i % n;
    return static_cast<std::int32_t>(m < 0 ? m + n : m);
}

} // namespace

double SmoothNoise::value(double x, double y, int cells) const
{
    // Period 64, cells 4, x = 40 gives u = 2.5 with fade 0.5; x = 64 gives u = 4, which turn()
    // wraps to cell 0 (and −1 to 3), matching x = 0.
    const double u = x / period_ * cells;
    const double v = y / period_ * cells;
    const double fu = std::floor(u);
    const double fv = std::floor(v);
    const auto iu = static_cast<std::int64_t>(fu);
    const auto iv = static_cast<std::int64_t>(fv);
    const double tu = smooth(u - fu);
    const double tv = smooth(v - fv);
    // The lattice wraps after `cells` cells, which is exactly one period.
    const std::uint32_t s = seed_ + static_cast<std::uint32_t>(cells) * 7919u;
    const std::int32_t x0 = turn(iu, cells), x1 = turn(iu + 1, cells);
    const std::int32_t y0 = turn(iv, cells), y1 = turn(iv + 1, cells);
    const double a = gridValue(x0, y0, s), b = gridValue(x1, y0, s);
    const double c = gridValue(x0, y1, s), d = gridValue(x1, y1, s);
    const double upper = a + (b - a) * tu;
    const double lower = c + (d - c) * tu;
    return upper + (lower - upper) * tv;
}

double SmoothNoise::fbm(double x, double y, int cells, int octaves, double decrease) const
{
    double sum = 0, weight = 1, overall = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * value(x, y, cells << o);
        overall += weight;
        weight *= decrease;
    }
    // Weights 1, 0.5, 0.25 for three octaves sum to 1.75, and dividing by that keeps the result in
    // [0, 1); octaves must be at least 1, as overall is the divisor.
    return sum / overall;
}

double SmoothNoise::veins(double x, double y, int cells, int octaves) const
{
    const double n = fbm(x, y, cells, octaves, 0.55);
    const double spacing = std::abs(n - 0.5) * 2; // 0 on the middle line
    // spacing 0 gives 1 and spacing 0.25 gives 0.75⁸ ≈ 0.10, so only values close to the middle
    // stay bright.
    return std::pow(1 - spacing, 8);
}

} // namespace vk::assets
