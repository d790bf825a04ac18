#pragma once
// Seeded value noise for our textures. Everything is integer hashing and plain arithmetic, so the
// same seed gives the same picture on every machine and every run. The noise can repeat with a
// chosen period, so that a texture tiles without seams.
#include <cstdint>

namespace vk::assets {

// A well-mixed 32-bit hash of a lattice point and a seed.
std::uint32_t gridHash(std::int32_t x, std::int32_t y, std::uint32_t seed);
// The same hash as a value in [0, 1).
double gridValue(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Smooth value noise, periodic over `period` pixels in both directions.
class SmoothNoise {
public:
    SmoothNoise(std::uint32_t seed, double period);

    // Value noise with `cells` lattice cells across one period; result in [0, 1).
    double value(double x, double y, int cells) const;
    // Sum of `octaves` octaves starting at `cells` cells, each with twice the cells and
    // `decrease` times the weight of the one before; result normalised to [0, 1).
    double fbm(double x, double y, int cells, int octaves, double decrease = 0.5) const;
    // Ridged noise: thin scaleBrightness lines where the noise crosses its middle (veins, cracks); [0, 1].
    double veins(double x, double y, int cells, int octaves) const;

private:
    std::uint32_t seed_;
    double period_;
};

} // namespace vk::assets
