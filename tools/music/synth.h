// A small synthesizer: instruments made of partials, a stereo mix and a reverb.
#pragma once

#include <cstdint>
#include <vector>

namespace vidomir::music {

constexpr int kSampleRate = 44100;

struct TPartial {
    double Ratio;
    double Level;
    // Seconds in which it falls to 1/e; 0 for a tone that holds.
    double Decay = 0;
};

struct TInstrument {
    std::vector<TPartial> Partials;
    // Seconds.
    double Attack = 0.004;
    double Release = 0.25;
    // For tones that hold, both as a share of the frequency: the depth of the vibrato, and how far a second
    // player is out of tune.
    double Vibrato = 0;
    double Detune = 0;
    // The level and decay of a burst of noise, for drums.
    double Noise = 0;
    double NoiseDecay = 0.05;
};

struct TNote {
    // MIDI number.
    int Pitch;
    // Seconds.
    double Start;
    double Length;
    double Level;
    // From 0, left, to 1, right.
    double Pan;
};

class TMix {
public:
    explicit TMix(double seconds);

    void Play(const TInstrument& instrument, const TNote& note);
    void AddReverb(float amount);
    // Interleaved stereo at the loudness of background music, faded out at the end.
    std::vector<std::int16_t> Master() const;

private:
    std::vector<float> FLeft;
    std::vector<float> FRight;
};

}  // namespace vidomir::music
