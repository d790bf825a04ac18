#pragma once
// Seeded value noise for our textures. Everything is integer hashing and plain arithmetic, so the
// same seed gives the same picture on every machine and every run. The noise can repeat with a
// chosen period, so that a texture tiles without seams.
#include <cstdint>

namespace vk::assets {

// A well-mixed 32-bit hash of a lattice point and a seed.
std::uint32_t gitterHash(std::int32_t x, std::int32_t y, std::uint32_t seed);
// The same hash as a value in [0, 1).
double gitterWert(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Smooth value noise, periodic over `periode` pixels in both directions.
class Rauschen {
public:
    Rauschen(std::uint32_t seed, double periode);

    // Value noise with `zellen` lattice cells across one period; result in [0, 1).
    double wert(double x, double y, int zellen) const;
    // Sum of `oktaven` octaves starting at `zellen` cells, each with twice the cells and
    // `abnahme` times the weight of the one before; result normalised to [0, 1).
    double fbm(double x, double y, int zellen, int oktaven, double abnahme = 0.5) const;
    // Ridged noise: thin bright lines where the noise crosses its middle (veins, cracks); [0, 1].
    double adern(double x, double y, int zellen, int oktaven) const;

private:
    std::uint32_t seed_;
    double periode_;
};

} // namespace vk::assets
