/*
 * Generates seeded pseudo-random values and smooth noise for texturing images. Rng steps a 64-bit
 * state the SplitMix64 way, and LatticeValue seeds a fresh Rng from each integer grid point to get
 * a fixed value there. ValueNoise blends the four surrounding grid values, and FractalNoise sums
 * octaves that halve in weight as they double in frequency. ApplySlate scales each pixel's
 * channels by that noise, while ApplyGrain adds an offset drawn from one Rng walked in row order.
 */
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace skinart {

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits divided by 2 to the 53rd give a value in [0, 1).
double Rng::Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

// The difference of two uniform values has a triangular distribution around 0.
double Rng::Triangular() { return Unit() - Unit(); }

namespace {

double LatticeValue(int x, int y, std::uint32_t seed) {
    // x fills the high 32 bits and y the low ones; the unsigned casts keep negative coordinates
    // distinct.
    std::uint64_t h = (std::uint64_t(std::uint32_t(x)) << 32) ^ std::uint32_t(y);
    Rng rng(h * 0x2545F4914F6CDD1Dull + seed);
    return rng.Unit();
}

// Smoothstep has zero slope at 0 and 1, so no crease shows along cell edges.
double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }

double ValueNoise(double x, double y, std::uint32_t seed) {
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = Smooth(x - x0);
    const double fy = Smooth(y - y0);
    const double top = std::lerp(LatticeValue(x0, y0, seed), LatticeValue(x0 + 1, y0, seed), fx);
    const double bottom = std::lerp(LatticeValue(x0, y0 + 1, seed), LatticeValue(x0 + 1, y0 + 1, seed), fx);
    return std::lerp(top, bottom, fy);
}

int ClampChannel(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

}  // namespace

double FractalNoise(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0.0, weight = 1.0, total = 0.0, freq = 1.0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so octaves do not repeat one pattern.
        sum += weight * ValueNoise(x * freq, y * freq, seed + 977u * std::uint32_t(i));
        total += weight;
        weight *= 0.5;
        freq *= 2.0;
    }
    // Dividing by the summed weights keeps the result in [0, 1]; four octaves sum to 1.875.
    return sum / total;
}

void ApplySlate(QImage& img, const SlateTexture& tex) {
    for (int y = 0; y < img.height(); ++y) {
        // Scanlines are read as QRgb, so img must be in a 32-bit-per-pixel format.
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double n = FractalNoise(x / tex.scaleX, y / tex.scaleY, tex.seed, 4) - 0.5;
            // n lies in [-0.5, 0.5], so k spans 1 - strength to 1 + strength: 0.94 to 1.06 at the
            // default 0.06.
            const double k = 1.0 + 2.0 * tex.strength * n;
            const QRgb p = row[x];
            // qRgb writes an opaque alpha, so any alpha in the source is lost.
            row[x] = qRgb(ClampChannel(qRed(p) * k), ClampChannel(qGreen(p) * k), ClampChannel(qBlue(p) * k));
        }
    }
}

void ApplyGrain(QImage& img, std::uint64_t seed, double amplitude) {
    Rng rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double d = amplitude * rng.Triangular();
            const QRgb p = row[x];
            row[x] = qRgb(ClampChannel(qRed(p) + d), ClampChannel(qGreen(p) + d), ClampChannel(qBlue(p) + d));
        }
    }
}

}  // namespace skinart
