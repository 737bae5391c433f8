// Deterministic noise for the skin artwork: the same seed always gives the same picture,
// so regenerating the skin never shows up as a change in version control.
#pragma once

#include <cstdint>

#include <QImage>

namespace skinart {

// SplitMix64: tiny, well distributed and fully specified (unlike the standard distributions).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Unit();          // [0, 1)
    double Triangular();    // (-1, 1), peaked at 0: grain without hard speckles
private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1]; several octaves with an x stretch give a brushed-slate look.
double FractalNoise(double x, double y, std::uint32_t seed, int octaves);

struct SlateTexture {
    std::uint32_t seed = 1;
    double scaleX = 90.0;      // feature size in pixels, wider than tall for a brushed grain
    double scaleY = 22.0;
    double strength = 0.06;    // relative brightness swing of the cloudy layer
};

// Modulates the brightness of every pixel of img (inside the whole picture) with the slate layer.
void ApplySlate(QImage& img, const SlateTexture& tex);

// Adds fine luminance grain of the given amplitude (in 8-bit steps); it also hides gradient banding
// that JPEG would otherwise turn into visible steps.
void ApplyGrain(QImage& img, std::uint64_t seed, double amplitude);

}  // namespace skinart
