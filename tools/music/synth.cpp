#include "tools/music/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <span>
#include <utility>

namespace vidomir::music {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kHighestFrequency = 14000;

std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate);
}

// A damped sine obeys a two-term recurrence, which is far cheaper than sin() and exp().
void AddStruck(std::span<float> tone, const TPartial& partial, double frequency) {
    const double step = kTurn * frequency * partial.Ratio / kSampleRate;
    const double damping = std::exp(-1 / (partial.Decay * kSampleRate));
    const double feedback = 2 * damping * std::cos(step);
    double previous = 0;
    double current = partial.Level * std::sin(step);
    for (float& sample : tone.first(std::min(tone.size(), Samples(8 * partial.Decay)))) {
        sample += static_cast<float>(current);
        previous = std::exchange(current, feedback * current - damping * damping * previous);
    }
}

void AddHeld(std::span<float> tone, const TInstrument& instrument, double frequency) {
    constexpr std::size_t kTableSize = 4096;
    constexpr std::size_t kBlock = 128;
    std::array<float, kTableSize> period{};
    for (const TPartial& partial : instrument.Partials) {
        for (std::size_t i = 0; i < kTableSize && frequency * partial.Ratio < kHighestFrequency; ++i)
            period[i] += static_cast<float>(partial.Level * std::sin(kTurn * partial.Ratio * i / kTableSize));
    }
    double phase = 0;
    double step = 0;
    for (std::size_t i = 0; i < tone.size(); ++i) {
        if (i % kBlock == 0) {
            // A player lets the vibrato grow into a long note.
            const double time = 1.0 * i / kSampleRate;
            const double vibrato = instrument.Vibrato * std::min(time / 0.5, 1.0) * std::sin(kTurn * 5.2 * time);
            step = frequency * (1 + vibrato) * kTableSize / kSampleRate;
        }
        phase += step;
        tone[i] += 0.7f * period[static_cast<std::size_t>(phase) % kTableSize] +
                   0.3f * period[static_cast<std::size_t>(phase * (1 + instrument.Detune)) % kTableSize];
    }
}

void AddNoise(std::span<float> tone, const TInstrument& instrument, unsigned seed) {
    std::minstd_rand random(seed);
    const double damping = std::exp(-1 / (instrument.NoiseDecay * kSampleRate));
    double level = instrument.Noise;
    double previous = 0;
    for (float& sample : tone) {
        // The difference of neighbours has no rumble.
        const double white = 1.0 * random() / std::minstd_rand::max() - 0.5;
        sample += static_cast<float>((white - std::exchange(previous, white)) * (level *= damping));
    }
}

std::vector<float> Tone(const TInstrument& instrument, const TNote& note) {
    const double frequency = 440 * std::exp2((note.Pitch - 69) / 12.0);
    std::vector<float> tone(Samples(note.Length + instrument.Release));
    if (!instrument.Partials.empty() && instrument.Partials.front().Decay == 0)
        AddHeld(tone, instrument, frequency);
    for (const TPartial& partial : instrument.Partials) {
        if (partial.Decay > 0 && frequency * partial.Ratio < kHighestFrequency)
            AddStruck(tone, partial, frequency);
    }
    if (instrument.Noise > 0)
        AddNoise(tone, instrument, 1 + Samples(note.Start));

    const std::size_t attack = std::min(Samples(instrument.Attack), tone.size());
    for (std::size_t i = 0; i < attack; ++i)
        tone[i] *= 1.0f * i / attack;
    const std::size_t release = Samples(instrument.Release);
    for (std::size_t i = 0; i < release; ++i)
        tone[tone.size() - 1 - i] *= (1.0f * i / release) * (1.0f * i / release);
    return tone;
}

// Damped echoes side by side, smeared by two all-pass filters. `spread` makes the two sides differ.
void Reverberate(std::vector<float>& channel, float amount, std::size_t spread) {
    std::vector<float> wet(channel.size());
    for (const std::size_t delay : {1493, 1697, 1933, 2179}) {
        std::vector<float> line(delay + spread);
        float dulled = 0;
        for (std::size_t i = 0; i < channel.size(); ++i) {
            float& echo = line[i % line.size()];
            wet[i] += echo;
            dulled += 0.55f * (echo - dulled);
            echo = channel[i] + 0.8f * dulled;
        }
    }
    for (const std::size_t delay : {499, 211}) {
        std::vector<float> line(delay + spread);
        for (std::size_t i = 0; i < wet.size(); ++i) {
            float& delayed = line[i % line.size()];
            const float fed = wet[i] + 0.6f * delayed;
            wet[i] = std::exchange(delayed, fed) - 0.6f * fed;
        }
    }
    for (std::size_t i = 0; i < channel.size(); ++i)
        channel[i] += amount / 4 * wet[i];
}

}  // namespace

TMix::TMix(double seconds) : FLeft(Samples(seconds)), FRight(Samples(seconds)) {}

void TMix::Play(const TInstrument& instrument, const TNote& note) {
    const std::vector<float> tone = Tone(instrument, note);
    const auto left = static_cast<float>(note.Level * std::cos(note.Pan * kTurn / 4));
    const auto right = static_cast<float>(note.Level * std::sin(note.Pan * kTurn / 4));
    const std::size_t start = Samples(note.Start);
    for (std::size_t i = 0; i < tone.size() && start + i < FLeft.size(); ++i) {
        FLeft[start + i] += left * tone[i];
        FRight[start + i] += right * tone[i];
    }
}

void TMix::AddReverb(float amount) {
    Reverberate(FLeft, amount, 0);
    Reverberate(FRight, amount, 37);
}

std::vector<std::int16_t> TMix::Master() const {
    constexpr double kLoudness = 0.11;
    constexpr double kHighestPeak = 0.85;
    double power = 0;
    float peak = 0;
    for (std::size_t i = 0; i < FLeft.size(); ++i) {
        power += (FLeft[i] * FLeft[i] + FRight[i] * FRight[i]) / 2;
        peak = std::max({peak, std::abs(FLeft[i]), std::abs(FRight[i])});
    }
    const double gain = std::min(kLoudness / std::sqrt(power / FLeft.size()), kHighestPeak / peak) * INT16_MAX;

    std::vector<std::int16_t> samples(2 * FLeft.size());
    for (std::size_t i = 0; i < FLeft.size(); ++i) {
        const double faded = gain * std::min(1.0 * (FLeft.size() - i) / kSampleRate, 1.0);
        samples[2 * i] = static_cast<std::int16_t>(FLeft[i] * faded);
        samples[2 * i + 1] = static_cast<std::int16_t>(FRight[i] * faded);
    }
    return samples;
}

}  // namespace vidomir::music
