#include "tools/music/score.h"

#include <map>
#include <random>

#include "platform/system/errors.h"
#include "tools/music/synth.h"

namespace vidomir::music {
namespace {

constexpr double kRingOutSeconds = 2;

const TInstrument& InstrumentNamed(const QString& name) {
    static const std::map<QString, TInstrument> instruments{
        {"piano",
         {{{1, 1, 1.5},
           {1.001, 0.3, 2.2},
           {2.002, 0.45, 0.9},
           {3.005, 0.2, 0.55},
           {4.012, 0.1, 0.35},
           {5.02, 0.05, 0.2}},
          0.003,
          0.4}},
        {"harp", {{{1, 1, 1.1}, {2, 0.35, 0.45}, {3, 0.12, 0.22}, {4, 0.05, 0.1}}, 0.004, 1.0}},
        {"guitar",
         {{{1, 0.9, 0.7}, {2, 0.6, 0.45}, {3, 0.4, 0.3}, {4, 0.2, 0.18}, {6, 0.12, 0.1}, {7, 0.08, 0.06}}, 0.002, 0.2}},
        {"banjo",
         {{{1, 0.6, 0.25}, {2, 0.6, 0.2}, {3, 0.5, 0.15}, {4, 0.35, 0.1}, {5, 0.3, 0.08}, {7, 0.2, 0.04}}, 0.001, 0.2}},
        {"bass", {{{1, 1, 0.9}, {2, 0.45, 0.45}, {3, 0.15, 0.2}}, 0.008, 0.1}},
        {"bell", {{{1, 1, 0.8}, {2, 0.2, 0.4}, {4, 0.2, 0.18}, {6.27, 0.06, 0.06}}, 0.002, 0.9}},
        {"flute", {{{1, 1}, {2, 0.22}, {3, 0.08}, {4, 0.02}}, 0.07, 0.18, 0.004}},
        {"fiddle", {{{1, 0.8}, {2, 0.45}, {3, 0.35}, {4, 0.2}, {5, 0.16}, {6, 0.08}, {7, 0.05}}, 0.04, 0.1, 0.005}},
        {"brass", {{{1, 0.7}, {2, 0.6}, {3, 0.42}, {4, 0.28}, {5, 0.15}, {6, 0.08}}, 0.035, 0.12, 0.002, 0.002}},
        {"strings", {{{1, 0.9}, {2, 0.38}, {3, 0.2}, {4, 0.1}, {5, 0.05}}, 0.5, 0.8, 0.002, 0.004}},
        {"timpani", {{{1, 1, 0.45}, {1.5, 0.45, 0.3}, {1.98, 0.25, 0.2}}, 0.003, 0.6, 0, 0, 0.08, 0.01}},
        {"snare", {{}, 0.001, 0.1, 0, 0, 1, 0.06}},
        {"shaker", {{}, 0.012, 0.05, 0, 0, 1, 0.035}},
    };
    const auto found = instruments.find(name);
    if (found == instruments.end())
        Fail("Unknown instrument: " + name);
    return found->second;
}

// Semitones above C of the note that the text begins with; the text loses it.
int TakePitchClass(QString& text) {
    const qsizetype letter = text.isEmpty() ? -1 : QStringView(u"C_D_EF_G_A_B").indexOf(text.front());
    if (letter < 0)
        Fail("No note: " + text);
    const int accidental = text.mid(1, 1) == "#" ? 1 : text.mid(1, 1) == "b" ? -1 : 0;
    text.remove(0, accidental == 0 ? 1 : 2);
    return static_cast<int>(letter) + accidental;
}

int MidiPitch(int pitchClass, int octave) {
    return 12 * (octave + 1) + pitchClass;
}

// 0 is the root, 1 the third, 2 the fifth, 3 the root an octave up, and so on. Roots from G up go an octave
// down, which keeps the accompaniment in one register.
int ChordTone(QString chord, int index, int octave) {
    const int root = TakePitchClass(chord);
    const int intervals[] = {0, chord == "m" ? 3 : 4, 7};
    return MidiPitch(root >= 7 ? root - 12 : root, octave + index / 3) + intervals[index % 3];
}

struct TVoice {
    const TInstrument* Instrument;
    double Level;
    double Pan;
    int Octave;
    // Empty for a voice that plays the melody.
    QStringList Pattern;
};

class TScore {
public:
    explicit TScore(const QStringList& lines) {
        for (const QString& line : lines) {
            QStringList words = line.split(' ', Qt::SkipEmptyParts);
            if (words.isEmpty() || words.front() == "#")
                continue;
            const QString key = words.takeFirst();
            if (key == "tempo") {
                FBeatSeconds = 60 / words.value(0).toDouble();
                FBeatsInBar = words.value(1).toInt();
            } else if (key == "reverb") {
                FReverb = words.value(0).toFloat();
            } else if (key == "voice") {
                FVoices.push_back({&InstrumentNamed(words.value(0)), words.value(1).toDouble(),
                                   words.value(2).toDouble(), words.value(3).toInt(), words.mid(4)});
            } else {
                FBars.push_back({key, words});
            }
        }
    }

    std::vector<std::int16_t> Perform() {
        TMix mix(FBars.size() * BarSeconds() + kRingOutSeconds);
        for (const TVoice& voice : FVoices) {
            for (std::size_t bar = 0; bar < FBars.size(); ++bar) {
                if (voice.Pattern.isEmpty())
                    PlayMelody(mix, voice, bar);
                else
                    PlayPattern(mix, voice, bar);
            }
        }
        mix.AddReverb(FReverb);
        return mix.Master();
    }

private:
    struct TBar {
        QString Chord;
        QStringList Melody;
    };

    double BarSeconds() const { return FBeatsInBar * FBeatSeconds; }

    // No player is exactly on time, or equally loud twice.
    void Play(TMix& mix, const TVoice& voice, int pitch, double start, double length) {
        const auto wobble = [this] { return 1.0 * FRandom() / std::minstd_rand::max(); };
        const double late = 0.008 * wobble();
        mix.Play(*voice.Instrument,
                 {pitch, start + late, 0.94 * length, voice.Level * (1 - 0.2 * wobble()), voice.Pan});
    }

    void PlayMelody(TMix& mix, const TVoice& voice, std::size_t bar) {
        double beat = 0;
        for (const QString& word : FBars[bar].Melody) {
            QString note = word.section(':', 0, 0);
            const double beats = word.contains(':') ? word.section(':', 1).toDouble() : 1;
            if (note != ".") {
                const int pitchClass = TakePitchClass(note);
                Play(mix, voice, MidiPitch(pitchClass, note.toInt() + voice.Octave),
                     bar * BarSeconds() + beat * FBeatSeconds, beats * FBeatSeconds);
            }
            beat += beats;
        }
        if (beat != FBeatsInBar)
            Fail(QString("Bar %1 has %2 beats").arg(bar + 1).arg(beat));
    }

    void PlayPattern(TMix& mix, const TVoice& voice, std::size_t bar) {
        // The last bar holds its first chord.
        const QStringList steps = bar + 1 == FBars.size() ? voice.Pattern.first(1) : voice.Pattern;
        const double stepSeconds = BarSeconds() / steps.size();
        for (qsizetype step = 0; step < steps.size(); ++step) {
            qsizetype end = step + 1;
            while (steps.value(end) == "-")
                ++end;
            for (const QChar digit : steps[step]) {
                if (digit.isDigit())
                    Play(mix, voice, ChordTone(FBars[bar].Chord, digit.digitValue(), voice.Octave),
                         bar * BarSeconds() + step * stepSeconds, (end - step) * stepSeconds);
            }
        }
    }

    double FBeatSeconds = 0.5;
    int FBeatsInBar = 4;
    float FReverb = 0;
    std::vector<TVoice> FVoices;
    std::vector<TBar> FBars;
    std::minstd_rand FRandom;
};

}  // namespace

std::vector<std::int16_t> Perform(const QStringList& scoreLines) {
    return TScore(scoreLines).Perform();
}

}  // namespace vidomir::music
