#include "soundsynth.h"

#include "rules/soundids.h"
#include "platform/wavefile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace vk::sounds {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = SampleRate;

using Buffer = std::vector<double>;

std::size_t samplesFor(double seconds)
{
    return std::size_t(std::lround(seconds * Rate));
}

// Smooth 0..1 ramp, free of the corner that a straight ramp leaves in the spectrum.
double smoothRamp(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(Pi * x);
}

// Our own generator, so that every build makes the same noise.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double bipolar() { return unit() * 2.0 - 1.0; }
    double unit()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return double(state_ >> 8) / double(1u << 24);
    }

private:
    std::uint32_t state_;
};

// Second-order filter in the usual direct form (coefficients after the audio cookbook).
class Biquad {
public:
    static Biquad bandPass(double freq, double q)
    {
        const double w = 2 * Pi * freq / Rate;
        const double alpha = std::sin(w) / (2 * q);
        return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
    }
    static Biquad lowPass(double freq, double q)
    {
        const double w = 2 * Pi * freq / Rate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    double operator()(double x)
    {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0)
    {
    }
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One partial of a tone: frequency ratio, level, and its decay time constant in seconds
// (0: it lasts as long as the note).
struct Partial {
    double ratio;
    double level;
    double decay;
};

struct Note {
    double start;       // seconds into the sound
    double length;      // seconds
    double freq;        // Hz at the start
    double level = 1.0;
    double attack = 0.01;
    double release = 0.05;
    double glideTo = 0;      // Hz at the end (exponential glide); 0 keeps the pitch
    double vibrato = 0;      // depth as a fraction of the frequency
    double vibratoRate = 5.5; // Hz
};

// Adds a note made of the given partials; partials above the audible band of the rate are left out.
void addNote(Buffer& out, const Note& note, std::initializer_list<Partial> partials)
{
    const std::size_t first = samplesFor(note.start);
    const std::size_t count = std::min(samplesFor(note.length), out.size() - std::min(first, out.size()));
    for (const Partial& p : partials) {
        if (note.freq * p.ratio > 0.42 * Rate)
            continue;
        double phase = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = double(i) / Rate;
            double freq = note.freq * p.ratio;
            if (note.glideTo > 0)
                freq *= std::pow(note.glideTo / note.freq, t / note.length);
            // The vibrato sets in after the attack, as a player's would.
            freq *= 1 + note.vibrato * smoothRamp(t / 0.15) * std::sin(2 * Pi * note.vibratoRate * t);
            double env = smoothRamp(t / note.attack) * smoothRamp((note.length - t) / note.release);
            if (p.decay > 0)
                env *= std::exp(-t / p.decay);
            out[first + i] += note.level * p.level * env * std::sin(phase);
            phase += 2 * Pi * freq / Rate;
            if (phase > 2 * Pi)
                phase -= 2 * Pi;
        }
    }
}

// One hand clap: a very short burst of band-passed noise.
void addClap(Buffer& out, double start, double level, Noise& rng)
{
    const double centre = 800 + 1900 * rng.unit();
    Biquad filter = Biquad::bandPass(centre, 1.0 + 1.5 * rng.unit());
    const double decay = 0.004 + 0.007 * rng.unit();
    const std::size_t first = samplesFor(start);
    const std::size_t count = std::min(samplesFor(0.045), out.size() - std::min(first, out.size()));
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / Rate;
        const double env = t < 0.0008 ? t / 0.0008 : std::exp(-(t - 0.0008) / decay);
        out[first + i] += level * env * filter(rng.bipolar());
    }
}

// A crowd clapping at the given rate, with a soft murmur below it.
Buffer applause(double seconds, double clapsPerSecond, double murmur, std::uint32_t seed)
{
    Buffer out(samplesFor(seconds), 0.0);
    Noise rng(seed);
    const int claps = int(clapsPerSecond * seconds);
    for (int k = 0; k < claps; ++k) {
        const double start = rng.unit() * (seconds - 0.02);
        addClap(out, start, 0.5 + 0.5 * rng.unit(), rng);
    }
    Biquad low = Biquad::lowPass(700, 0.7);
    for (double& s : out)
        s += murmur * low(rng.bipolar());
    // Where several claps meet, round their tips off: the crowd keeps its loudness, but no
    // single spike stands far above it to overload the mix with other sounds.
    double energy = 0;
    for (double s : out)
        energy += s * s;
    const double knee = 3.5 * std::sqrt(energy / double(out.size()));
    for (double& s : out)
        s = knee * std::tanh(s / knee);
    return out;
}

void applyEnvelope(Buffer& out, double fadeIn, double fadeOut)
{
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / Rate;
        const double left = double(out.size() - 1 - i) / Rate;
        out[i] *= smoothRamp(t / fadeIn) * smoothRamp(left / fadeOut);
    }
}

void lowPassAll(Buffer& out, double freq)
{
    Biquad filter = Biquad::lowPass(freq, 0.7071);
    for (double& s : out)
        s = filter(s);
}

// Short fades against clicks at both ends, then the level: the sound is brought to its loudness
// (RMS in dB below full scale), unless that would take its loudest sample above PeakLimit.
constexpr double PeakLimit = 0.85;

std::vector<std::int16_t> finish(Buffer out, double loudnessDb, double fadeIn, double fadeOut)
{
    applyEnvelope(out, fadeIn, fadeOut);
    double loudest = 0, energy = 0;
    for (double s : out) {
        loudest = std::max(loudest, std::abs(s));
        energy += s * s;
    }
    const double rms = out.empty() ? 0 : std::sqrt(energy / double(out.size()));
    const double gain = loudest > 0 ? std::min(PeakLimit / loudest, std::pow(10.0, loudnessDb / 20) / rms) : 0;
    std::vector<std::int16_t> pcm(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(out[i] * gain, -1.0, 1.0) * 32767.0));
    return pcm;
}

// Note names used below (equal temperament, A4 = 440 Hz).
constexpr double B3 = 246.94, C4 = 261.63, Cs4 = 277.18, D4 = 293.66, E4 = 329.63, G4 = 392.00;
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50, E6 = 1318.51, G6 = 1567.98;

// A brass-like tone: many harmonics, the upper ones fading so the attack sounds bright.
constexpr std::initializer_list<Partial> Brass = {{1, 1.0, 0},     {2, 0.62, 0},    {3, 0.45, 0},
                                                    {4, 0.33, 0},    {5, 0.25, 0.5},  {6, 0.19, 0.4},
                                                    {7, 0.14, 0.3},  {8, 0.10, 0.25}, {9, 0.07, 0.2},
                                                    {10, 0.05, 0.15}};
constexpr std::initializer_list<Partial> DarkBrass = {{1, 1.0, 0},    {2, 0.45, 0},    {3, 0.25, 0},
                                                        {4, 0.14, 0.4}, {5, 0.08, 0.3},  {6, 0.05, 0.2}};
constexpr std::initializer_list<Partial> Bell = {{0.5, 0.12, 0.25}, {1, 1.0, 0.30},  {2, 0.35, 0.16},
                                                   {2.76, 0.22, 0.09}, {5.40, 0.10, 0.05}, {8.93, 0.04, 0.03}};
constexpr std::initializer_list<Partial> Chime = {{1, 1.0, 0.5}, {2, 0.25, 0.25}, {3, 0.08, 0.12}, {4.2, 0.05, 0.06}};
constexpr std::initializer_list<Partial> Marimba = {{1, 1.0, 0.45}, {2, 0.12, 0.2}, {4, 0.22, 0.08}, {10, 0.04, 0.02}};
constexpr std::initializer_list<Partial> Pad = {{1, 1.0, 0}, {2, 0.3, 0}, {3, 0.12, 0}};
constexpr std::initializer_list<Partial> Reed = {{1, 1.0, 0}, {2, 0.1, 0}, {3, 0.4, 0}, {5, 0.2, 0}, {7, 0.1, 0}, {9, 0.05, 0}};

std::vector<std::int16_t> wheelClick()
{
    // Short enough that the fastest steps of the wheel (about 17 ms apart) stay separate ticks.
    Buffer out(samplesFor(0.014), 0.0);
    Noise rng(1);
    Biquad filter = Biquad::bandPass(3200, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / Rate;
        const double env = t < 0.0003 ? t / 0.0003 : std::exp(-(t - 0.0003) / 0.0018);
        out[i] = env * filter(rng.bipolar()) + 0.6 * std::sin(2 * Pi * 1900 * t) * std::exp(-t / 0.003)
                 + 0.3 * std::sin(2 * Pi * 4100 * t) * std::exp(-t / 0.0015);
    }
    return finish(std::move(out), -20, 0.0002, 0.003);
}

std::vector<std::int16_t> opening()
{
    Buffer out(samplesFor(1.9), 0.0);
    const double arpeggio[] = {C5, E5, G5, C6, E6};
    for (int i = 0; i < 5; ++i)
        addNote(out, {.start = 0.09 * i, .length = 1.2, .freq = arpeggio[i], .level = 0.8, .attack = 0.002, .release = 0.3},
                Marimba);
    for (double f : {C5, E5, G5, C6})
        addNote(out, {.start = 0.45, .length = 1.45, .freq = f, .level = 0.22, .attack = 0.25, .release = 0.7,
                      .vibrato = 0.003, .vibratoRate = 4.5},
                Pad);
    return finish(std::move(out), -17, 0.001, 0.1);
}

std::vector<std::int16_t> fanfare()
{
    Buffer out(samplesFor(1.45), 0.0);
    const double call[] = {G4, C5, E5};
    for (int i = 0; i < 3; ++i)
        addNote(out, {.start = 0.14 * i, .length = 0.13, .freq = call[i], .attack = 0.015, .release = 0.04}, Brass);
    addNote(out, {.start = 0.42, .length = 1.0, .freq = G5, .attack = 0.02, .release = 0.35, .vibrato = 0.004}, Brass);
    addNote(out, {.start = 0.42, .length = 1.0, .freq = E5, .level = 0.55, .attack = 0.02, .release = 0.35}, Brass);
    addNote(out, {.start = 0.42, .length = 1.0, .freq = C5, .level = 0.5, .attack = 0.02, .release = 0.35}, Brass);
    addNote(out, {.start = 0.42, .length = 1.0, .freq = C4, .level = 0.45, .attack = 0.03, .release = 0.35}, DarkBrass);
    return finish(std::move(out), -16, 0.001, 0.05);
}

std::vector<std::int16_t> buzzer()
{
    Buffer out(samplesFor(0.65), 0.0);
    for (double f : {98.0, 103.8}) {
        for (int n = 1; n <= 39; ++n) {
            const double level = (n % 2 ? 1.0 : 0.3) / n;
            addNote(out, {.start = 0, .length = 0.65, .freq = f * n, .level = level, .attack = 0.008, .release = 0.06},
                    {{1, 1, 0}});
        }
    }
    lowPassAll(out, 2800);
    return finish(std::move(out), -16, 0.002, 0.02);
}

std::vector<std::int16_t> bankrupt()
{
    // Three falling steps and a long wobbling last note.
    Buffer out(samplesFor(1.4), 0.0);
    const double steps[] = {D4, Cs4, C4};
    for (int i = 0; i < 3; ++i)
        addNote(out, {.start = 0.3 * i, .length = 0.28, .freq = steps[i], .attack = 0.03, .release = 0.07}, DarkBrass);
    addNote(out, {.start = 0.9, .length = 0.5, .freq = B3, .attack = 0.03, .release = 0.2, .glideTo = B3 * 0.97,
                  .vibrato = 0.02, .vibratoRate = 6},
            DarkBrass);
    return finish(std::move(out), -15, 0.002, 0.05);
}

std::vector<std::int16_t> letterBell()
{
    // One letter every half second: the bell is over before the next one.
    Buffer out(samplesFor(0.45), 0.0);
    addNote(out, {.start = 0, .length = 0.45, .freq = E6, .attack = 0.0015, .release = 0.06}, Bell);
    return finish(std::move(out), -17, 0.0005, 0.03);
}

std::vector<std::int16_t> lightApplause()
{
    Buffer out = applause(1.4, 70, 0.05, 7);
    applyEnvelope(out, 0.08, 0.55);
    return finish(std::move(out), -22, 0.002, 0.05);
}

std::vector<std::int16_t> regret()
{
    // A sighing "ohh": a falling vowel-coloured tone, two voices a little apart.
    Buffer out(samplesFor(1.05), 0.0);
    auto vowel = [](double f) { // level of a harmonic at f under the formants of an "o"
        return std::exp(-std::pow((f - 500) / 250, 2)) + 0.5 * std::exp(-std::pow((f - 900) / 300, 2)) + 0.05;
    };
    const double start = G4, end = 277.0;
    for (double detune : {0.998, 1.002}) {
        for (int n = 1; n <= 8; ++n)
            addNote(out, {.start = 0, .length = 1.05, .freq = start * detune * n, .level = vowel(330.0 * n) / n,
                          .attack = 0.08, .release = 0.3, .glideTo = end * detune * n, .vibrato = 0.012,
                          .vibratoRate = 5},
                    {{1, 1, 0}});
    }
    return finish(std::move(out), -16, 0.002, 0.05);
}

std::vector<std::int16_t> strongApplause()
{
    Buffer out = applause(2.5, 250, 0.12, 9);
    applyEnvelope(out, 0.15, 0.8);
    return finish(std::move(out), -19, 0.002, 0.05);
}

std::vector<std::int16_t> loseATurn()
{
    // "Uh-oh": a step down, the second note sinking a little further.
    Buffer out(samplesFor(1.15), 0.0);
    addNote(out, {.start = 0, .length = 0.28, .freq = E4, .attack = 0.02, .release = 0.05}, Reed);
    addNote(out, {.start = 0.34, .length = 0.8, .freq = C4, .attack = 0.02, .release = 0.35, .glideTo = B3}, Reed);
    return finish(std::move(out), -16, 0.002, 0.05);
}

std::vector<std::int16_t> noMoreConsonants()
{
    Buffer out(samplesFor(1.3), 0.0);
    const double notes[] = {G6, E6, C6};
    for (int i = 0; i < 3; ++i)
        addNote(out, {.start = 0.18 * i, .length = 1.3 - 0.18 * i, .freq = notes[i], .level = 0.8, .attack = 0.002,
                      .release = 0.15},
                Chime);
    return finish(std::move(out), -18, 0.0005, 0.08);
}

std::vector<std::int16_t> noticeBeep()
{
    Buffer out(samplesFor(0.26), 0.0);
    addNote(out, {.start = 0, .length = 0.26, .freq = 880, .attack = 0.006, .release = 0.06},
            {{1, 1, 0.2}, {2, 0.25, 0.1}, {3, 0.08, 0.05}});
    return finish(std::move(out), -18, 0.001, 0.02);
}

} // namespace

std::vector<std::int16_t> synthesize(int soundId)
{
    switch (soundId) {
    case SoundSpin: return wheelClick();
    case SoundOpening: return opening();
    case SoundWon: return fanfare();
    case SoundNotPresent: return buzzer();
    case SoundBankrupt: return bankrupt();
    case SoundPresent: return letterBell();
    case SoundApplauseLight: return lightApplause();
    case SoundRegret: return regret();
    case SoundStrongApplause: return strongApplause();
    case SoundLoseTurn: return loseATurn();
    case SoundNomoreConsonants: return noMoreConsonants();
    case SoundError: return noticeBeep();
    }
    throw std::out_of_range("no such sound: " + std::to_string(soundId));
}

std::string waveFile(int soundId)
{
    return encodeWave16(synthesize(soundId), SampleRate, 1);
}

std::string_view looseFileName(int soundId)
{
    return soundInfo(soundId).looseFile;
}

} // namespace vk::sounds
