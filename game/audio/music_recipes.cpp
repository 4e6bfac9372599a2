// The game's music: short looping pieces of a few bars, each sequenced from
// drum patterns, a bass line, chords and a lead, rendered note by note and mixed
// in stereo with a room and an echo. The end of each loop's tail is folded onto
// its start, so every track loops without a seam.
//
//   Menu      C major, 108 BPM: light and friendly, a bell tune over pads.
//   Game      E minor, 128 BPM: driving street-fight rock, a saw lead riff.
//   Boss      D minor, 140 BPM: heavy chugging bass, brass stabs, a dark tune.
//   SPBoss    A harmonic minor, 150 BPM: racing arpeggios and an epic lead.
//   PowerUp   G major, 160 BPM: bright fanfare over four-on-the-floor.
//   GameOver  F major, 84 BPM: calm electric piano, the fight winding down.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "game/audio/bank_recipes.h"

namespace ob::bank {
namespace {

using synth::AttackDecay;
using synth::Noise;
using synth::Signal;

// ---- notation ---------------------------------------------------------------

// "C4" = 60; sharps with '#', flats with 'b'.
int ParseNote(std::string_view token) {
    // Semitones above C. A and B are 9 and 11, not negative, because octave numbers change at C:
    // A3 is 12 * 4 + 9 = 57, a little below C4 at 60.
    static const int kPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G')
        throw std::logic_error("music: bad note '" + std::string(token) + "'");
    int pc = kPitch[token[0] - 'A'];
    size_t i = 1;
    if (token[i] == '#')
        ++pc, ++i;
    else if (token[i] == 'b')
        --pc, ++i;
    // An accidental uses up a character, so C# passes the length test above but has no octave
    // left; this second test catches it before the number is read.
    if (i >= token.size()) throw std::logic_error("music: bad note '" + std::string(token) + "'");
    int octave = std::stoi(std::string(token.substr(i)));
    // Bb1 gives 12 * 2 + 10 = 34. Flats and sharps may carry pc outside 0 to 11, which still works
    // out: Cb4 becomes 59, the same as B3.
    return 12 * (octave + 1) + pc;
}

std::vector<std::string_view> Split(std::string_view text) {
    // The tokens are views into the caller's text and stay valid only as long as it does; the
    // songs pass string literals, which live for the whole run.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ')
            ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

using Chord = std::vector<int>;

Chord ParseChord(std::string_view notes) {
    Chord c;
    for (auto t : Split(notes))
        c.push_back(ParseNote(t));
    return c;
}

// One note or drum hit; times in sixteenth-note steps from the start of the loop.
struct Note {
    double step;
    double length;
    int midi;
    float velocity;
};
using Part = std::vector<Note>;

// A melody: one token per sixteenth: a note ("E5", "F#4"; a trailing '!' accents
// it), '.' holds the previous note, '-' rests. Bars follow each other from
// `firstBar`.
Part Melody(int firstBar, const std::vector<std::string_view>& bars, float velocity = 0.85f) {
    Part part;
    double step = firstBar * 16.0;
    // Points at the last note pushed so that dots can lengthen it. A push_back may move the
    // vector's storage, but open is set again right after each one, so it is not used stale. It is
    // kept across bars, so a dot at the start of a bar goes on holding the note from before the
    // bar line.
    Note* open = nullptr;
    for (auto bar : bars) {
        auto tokens = Split(bar);
        if (tokens.size() != 16)
            throw std::logic_error("music: a melody bar needs 16 steps: " + std::string(bar));
        for (auto t : tokens) {
            if (t == ".") {
                if (open) open->length += 1;
            } else if (t == "-") {
                open = nullptr;
            } else {
                bool accent = t.back() == '!';
                if (accent) t.remove_suffix(1);
                part.push_back({step, 1, ParseNote(t), accent ? 1.0f : velocity});
                open = &part.back();
            }
            // Time moves on for notes, dots and rests alike, which is why a bar must hold exactly
            // 16 tokens; one missing token would shift all later bars.
            step += 1;
        }
    }
    // Leave a little air between notes.
    for (auto& n : part)
        n.length = std::max(0.5, n.length - 0.15);
    return part;
}

// Drum hits: one character per sixteenth, 'X' accent, 'x' normal, 'o' ghost, '.'
// nothing; the pattern repeats over `bars` bars from `firstBar`.
Part Hits(std::string_view pattern, int firstBar, int bars, int midi = 60) {
    Part part;
    for (int b = 0; b < bars; ++b)
        for (size_t i = 0; i < pattern.size(); ++i) {
            char c = pattern[i];
            // A character other than the three hit marks gives 0 and adds no note, but still takes
            // up its step. In bar 7 an X at index 8 falls on step 7 * 16 + 8 = 120.
            float v = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'o' ? 0.42f : 0.0f;
            if (v > 0) part.push_back({(firstBar + b) * 16.0 + static_cast<double>(i), 1, midi, v});
        }
    return part;
}

void Append(Part& to, const Part& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Chords held for a whole bar each.
Part Pads(const std::vector<Chord>& bars, float velocity = 0.7f) {
    Part part;
    for (size_t b = 0; b < bars.size(); ++b)
        for (int n : bars[b])
            part.push_back({b * 16.0, 15.6, n, velocity});
    return part;
}

// Arpeggio over each bar's chord: `order` indexes the chord's notes (+ octaves
// above its size), one entry per `every` steps.
Part Arpeggio(const std::vector<Chord>& bars, const std::vector<int>& order, double every, double gate,
              float velocity = 0.7f) {
    Part part;
    for (size_t b = 0; b < bars.size(); ++b) {
        const Chord& c = bars[b];
        int k = 0;
        // k counts notes and restarts in each bar, so the pattern and its accents begin on the bar
        // line. The small margin keeps a fractional step that sums to just under 16 from adding an
        // extra note.
        for (double s = 0; s < 16.0 - 1e-9; s += every, ++k) {
            int idx = order[static_cast<size_t>(k) % order.size()];
            // Indexes past the chord's size wrap to its first note one octave up. Index 4 over C4
            // E4 G4 gives E4 + 12, which is E5. Entries must not be negative and the chord must
            // not be empty.
            int n = c[static_cast<size_t>(idx) % c.size()] + 12 * (idx / static_cast<int>(c.size()));
            float accent = (k % 4 == 0) ? 1.0f : 0.8f;
            part.push_back({b * 16.0 + s, gate, n, velocity * accent});
        }
    }
    return part;
}

// A bass figure per bar: (step, length, interval above the root, velocity).
struct BassHit {
    // Steps count from the bar line and intervals are semitones: 12 is the octave, 7 the fifth. On
    // E2, midi 40, an interval of 10 gives 50, which is D3.
    double step, length;
    int interval;
    float velocity;
};
Part Bass(const std::vector<int>& roots, const std::vector<BassHit>& figure) {
    Part part;
    for (size_t b = 0; b < roots.size(); ++b)
        for (const auto& h : figure)
            part.push_back({b * 16.0 + h.step, h.length, roots[b] + h.interval, h.velocity});
    return part;
}

// ---- instruments --------------------------------------------------------------
// Each renders one note at velocity 1; the mixer scales it by the note's velocity.

using Instrument = std::function<Signal(int rate, float hz, float seconds, Noise& rng)>;

float Hz(int midi) {
    return synth::MidiToHz(static_cast<float>(midi));
}

Signal Kick(int rate, float, float, Noise& rng) {
    Signal s(rate, 0.5);
    double phase = 0;
    synth::Biquad click;
    click.Highpass(3000, 0.7, rate);
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        // The pitch drops from 163 Hz towards 48 Hz. Since it changes with each sample, the phase
        // is summed up step by step; multiplying the current pitch by t would give the wrong
        // frequency.
        float hz = 48 + 115 * std::exp(-t / 0.03f);
        phase += hz / rate;
        float body = synth::SinTurns(phase) * AttackDecay(t, 0.0015f, 0.13f);
        s.s[i] = synth::SoftClip(1.4f * body) +
                 0.25f * click.Process(rng.White()) * AttackDecay(t, 0.0005f, 0.003f);
    }
    return s;
}

Signal Snare(int rate, float, float, Noise& rng) {
    Signal s(rate, 0.4);
    synth::Biquad band, air;
    band.Bandpass(2300, 0.6, rate);
    air.Highpass(6500, 0.7, rate);
    synth::Osc a(rate), b(rate);
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        // One noise value feeds both filters, so the body and the air of the snare come from the
        // same burst. Each filter must run once per sample to keep its state in step with time.
        float w = rng.White();
        float tone = 0.5f * a.Sine(185) * AttackDecay(t, 0.001f, 0.055f) +
                     0.3f * b.Sine(330) * AttackDecay(t, 0.001f, 0.035f);
        s.s[i] = tone + 0.9f * band.Process(w) * AttackDecay(t, 0.001f, 0.1f) +
                 0.35f * air.Process(w) * AttackDecay(t, 0.001f, 0.05f);
    }
    return s;
}

Signal Rim(int rate, float, float, Noise& rng) {
    Signal s(rate, 0.12);
    synth::Biquad band;
    band.Bandpass(1700, 4, rate);
    synth::Osc o(rate);
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        s.s[i] = 0.8f * band.Process(rng.White()) * AttackDecay(t, 0.0005f, 0.012f) +
                 0.4f * o.Sine(820) * AttackDecay(t, 0.0005f, 0.018f);
    }
    return s;
}

// Hats and cymbals: six detuned squares (a metallic cluster) and noise, highpassed.
Signal Metal(int rate, Noise& rng, float seconds, float decay, float cutoff) {
    static constexpr float kRatios[] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
    Signal s(rate, seconds);
    std::vector<synth::Osc> osc;
    // Random start phases keep the squares from all rising together on the first sample. They draw
    // from the shared generator, so they also move the noise that follows.
    for (size_t k = 0; k < 6; ++k)
        osc.emplace_back(rate, rng.Uniform(0, 1));
    synth::Biquad hp1, hp2;
    // Two equal highpass filters in a row cut the low end more steeply than one. The squares' own
    // pitches lie between about 349 and 1360 Hz, well below the cutoffs used, so what is left of
    // them is their overtones.
    hp1.Highpass(cutoff, 0.7, rate);
    hp2.Highpass(cutoff, 0.7, rate);
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        float m = 0;
        for (size_t k = 0; k < 6; ++k)
            m += osc[k].Square(kRatios[k] * 1.7f);
        float v = 0.12f * m + 0.5f * rng.White();
        s.s[i] = hp2.Process(hp1.Process(v)) * AttackDecay(t, 0.0006f, decay);
    }
    return s;
}

Signal HatClosed(int rate, float, float, Noise& rng) {
    return Metal(rate, rng, 0.2, 0.028f, 7500);
}
Signal HatOpen(int rate, float, float, Noise& rng) {
    return Metal(rate, rng, 0.9, 0.16f, 7000);
}
Signal Crash(int rate, float, float, Noise& rng) {
    return Metal(rate, rng, 3.0, 0.7f, 4500);
}

Signal Tom(int rate, float hz, float, Noise& rng) {
    Signal s(rate, 0.6);
    double phase = 0;
    synth::OnePole lp;
    lp.SetCutoff(1200, rate);
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        float f = hz * (0.65f + 0.35f * std::exp(-t / 0.06f));
        phase += f / rate;
        s.s[i] = synth::SinTurns(phase) * AttackDecay(t, 0.001f, 0.18f) +
                 0.15f * lp.Lowpass(rng.White()) * AttackDecay(t, 0.001f, 0.04f);
    }
    return s;
}

Signal BassClean(int rate, float hz, float seconds, Noise&) {
    // The extra 0.1 s holds the 0.07 s release that starts once the note's own time is over;
    // without it the note would be cut off while still sounding.
    Signal s(rate, seconds + 0.1);
    synth::Osc saw(rate), sub(rate);
    synth::Svf f;
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        // The filter is retuned on every sixteenth sample to save work. Sample 0 is one of them,
        // so the filter is set before its first use. The cutoff falls from 1380 Hz towards 280 Hz.
        if (i % 16 == 0) f.Set(280 + 1100 * std::exp(-t / 0.1f), 0.9, rate);
        float v = f.Process(0.6f * saw.Saw(hz)).lp + 0.55f * sub.Sine(hz);
        s.s[i] = v * synth::Adsr(t, 0.005f, 0.15f, 0.75f, 0.07f, seconds);
    }
    return s;
}

Signal BassDrive(int rate, float hz, float seconds, Noise&) {
    Signal s(rate, seconds + 0.1);
    synth::Osc a(rate), b(rate, 0.3), sub(rate);
    synth::Svf f;
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        if (i % 16 == 0) f.Set(260 + 2000 * std::exp(-t / 0.07f), 1.3, rate);
        float v = f.Process(0.5f * (a.Saw(hz) + b.Saw(hz * 1.006f))).lp;
        v = 0.7f * synth::SoftClip(2.6f * v) + 0.3f * sub.Sine(hz);
        s.s[i] = v * synth::Adsr(t, 0.003f, 0.1f, 0.7f, 0.05f, seconds);
    }
    return s;
}

Signal Lead(int rate, float hz, float seconds, Noise&) {
    Signal s(rate, seconds + 0.25);
    synth::Osc a(rate), b(rate, 0.5), c(rate, 0.25);
    synth::Svf f;
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        // Vibrato comes in after the note has settled.
        float vib = 1.0f + 0.006f * synth::SmoothStep01((t - 0.12f) / 0.2f) * synth::SinTurns(5.5 * t);
        // vib swings the pitch by at most 0.6 percent; its ramp starts at 0.12 s and is full at
        // 0.32 s. The three oscillators share f0, so their detuning ratios hold while the pitch
        // moves.
        float f0 = hz * vib;
        if (i % 16 == 0) f.Set(1800 + 1800 * std::exp(-t / 0.2f), 0.8, rate);
        float v = 0.4f * a.Saw(f0 * 1.004f) + 0.4f * b.Saw(f0 * 0.996f) + 0.25f * c.Square(f0 * 0.5f);
        s.s[i] = f.Process(v).lp * synth::Adsr(t, 0.012f, 0.25f, 0.65f, 0.12f, seconds);
    }
    return s;
}

// A soft FM bell (menu tune) and electric piano (the ending).
Signal Fm(int rate, float hz, float seconds, float ratio, float index, float indexDecay, float decay,
          float sustain) {
    Signal s(rate, seconds + 0.8);
    double pc = 0, pm = 0;
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        pm += hz * ratio / rate;
        float idx = index * std::exp(-t / indexDecay) + 0.15f;
        float mod = idx * synth::SinTurns(pm);
        pc += hz / rate;
        // The modulation index is in radians while SinTurns takes turns, hence the division by
        // kTau. For the bell the index starts at 1.3 + 0.15 = 1.45 and fades towards 0.15, so the
        // tone begins bright and grows plain.
        float v = synth::SinTurns(pc + mod / synth::kTau);
        s.s[i] = v * synth::Adsr(t, 0.003f, decay, sustain, 0.4f, seconds);
    }
    return s;
}
Signal Bell(int rate, float hz, float seconds, Noise&) {
    return Fm(rate, hz, seconds, 2.0f, 1.3f, 0.3f, 0.5f, 0.15f);
}
Signal EPiano(int rate, float hz, float seconds, Noise&) {
    return Fm(rate, hz, seconds, 1.0f, 1.8f, 0.4f, 1.0f, 0.3f);
}

Signal Pad(int rate, float hz, float seconds, Noise& rng) {
    Signal s(rate, seconds + 0.8);
    synth::Osc a(rate, rng.Uniform(0, 1)), b(rate, rng.Uniform(0, 1)), c(rate, rng.Uniform(0, 1));
    synth::Svf f;
    f.Set(1100, 0.7, rate);
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        float v = a.Saw(hz * 0.9942f) + b.Saw(hz) + c.Saw(hz * 1.0058f);
        s.s[i] = 0.33f * f.Process(v).lp * synth::Adsr(t, 0.35f, 0.6f, 0.8f, 0.7f, seconds);
    }
    return s;
}

Signal Pluck(int rate, float hz, float seconds, Noise&) {
    Signal s(rate, std::max(seconds, 0.1f) + 0.35f);
    synth::Osc a(rate), b(rate, 0.1);
    synth::Svf f;
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        if (i % 16 == 0) f.Set(700 + 3800 * std::exp(-t / 0.05f), 0.9, rate);
        float v = 0.5f * a.Square(hz, 0.35) + 0.35f * b.Saw(hz * 1.003f);
        s.s[i] = f.Process(v).lp * synth::Adsr(t, 0.002f, 0.12f, 0.25f, 0.12f, seconds);
    }
    return s;
}

Signal Brass(int rate, float hz, float seconds, Noise&) {
    Signal s(rate, seconds + 0.3);
    synth::Osc a(rate), b(rate, 0.33), c(rate, 0.66);
    synth::Svf f;
    for (size_t i = 0; i < s.Size(); ++i) {
        float t = s.Time(i);
        // The same envelope opens the filter and sets the loudness, so a note gets brighter as it
        // swells: the cutoff runs from 350 Hz up to 2950 Hz at an envelope of 1. Loudness is
        // applied after the clipper, so the fade itself does not weaken the drive.
        float env = synth::Adsr(t, 0.03f, 0.25f, 0.7f, 0.15f, seconds);
        if (i % 16 == 0) f.Set(350 + 2600 * env, 1.0, rate);
        float v = a.Saw(hz * 0.995f) + b.Saw(hz) + c.Saw(hz * 1.005f);
        s.s[i] = synth::SoftClip(0.6f * f.Process(v).lp) * env;
    }
    return s;
}

// ---- mixing ---------------------------------------------------------------------

struct Layer {
    // The layers below are written as brace lists, so the order of these fields decides how they
    // are read; a new field belongs at the end, with a default.
    Instrument instrument;
    Part part;
    float gain;
    float pan;       // -1 left .. 1 right
    float reverb;    // send to the room
    float echo = 0;  // send to the echo
    bool pitched = true;
};

struct Song {
    float bpm;
    int bars;
    float room;        // room size 0..1
    double echoSteps;  // echo time in sixteenths
    std::vector<Layer> layers;
};

ClipPtr Render(std::string_view name, int rate, Song song) {
    // A sixteenth is a quarter of a beat. At 128 BPM it lasts 0.1171875 s, so 8 bars of 16 steps
    // take 15 s, or 661500 frames at 44.1 kHz.
    const double stepSeconds = 60.0 / song.bpm / 4.0;
    const size_t loop = static_cast<size_t>(std::llround(song.bars * 16 * stepSeconds * rate));
    // Three seconds past the loop's end catch releases, room and echo that are still sounding;
    // sound beyond that is dropped.
    const size_t tail = static_cast<size_t>(3 * rate);
    const size_t total = loop + tail;
    std::vector<float> left(total, 0.0f), right(total, 0.0f), roomBus(total, 0.0f), echoBus(total, 0.0f);
    // Seeding from the name makes each render of a track draw the same numbers. The instruments
    // and the loudness variation share this one generator in order, so adding or moving a note or
    // layer changes the noise of what comes after it.
    Noise rng(synth::SeedFor(name));

    for (auto& layer : song.layers) {
        // Same pitch and length sound the same: render each once.
        std::map<std::pair<int, long long>, Signal> cache;
        // Equal-power panning: pan is mapped to an angle from 0 to a quarter turn. The centre
        // gives the cosine and sine of 45 degrees, about 0.707 on each side; -1 gives 1 on the
        // left and 0 on the right.
        float panL = std::cos((layer.pan + 1) * 0.25f * static_cast<float>(synth::kTau / 2));
        float panR = std::sin((layer.pan + 1) * 0.25f * static_cast<float>(synth::kTau / 2));
        for (const auto& n : layer.part) {
            float seconds = static_cast<float>(n.length * stepSeconds);
            // Lengths are compared in hundredths of a step, so 1.6 becomes 160. Unpitched layers
            // share key 0, which is right only for instruments that ignore hz. A cached note is
            // the same recording each time, noise included; only the gain below varies.
            auto key = std::make_pair(layer.pitched ? n.midi : 0, std::llround(n.length * 100));
            auto it = cache.find(key);
            if (it == cache.end())
                it = cache.emplace(key, layer.instrument(rate, Hz(n.midi), seconds, rng)).first;
            const Signal& note = it->second;
            // A little human unevenness in how hard each note is played.
            float g = layer.gain * n.velocity * (1.0f + 0.05f * rng.White());
            // Each start is worked out from the beginning of the loop, so rounding errors stay
            // within half a frame and do not add up from note to note.
            size_t start = static_cast<size_t>(std::llround(n.step * stepSeconds * rate));
            if (start >= total) continue;
            const size_t count = std::min(note.Size(), total - start);
            const float* src = note.s.data();
            const float gl = g * panL, gr = g * panR, gRoom = g * layer.reverb, gEcho = g * layer.echo;
            float* l = left.data() + start;
            float* r = right.data() + start;
            for (size_t i = 0; i < count; ++i) {
                l[i] += src[i] * gl;
                r[i] += src[i] * gr;
            }
            if (gRoom != 0) {
                float* bus = roomBus.data() + start;
                for (size_t i = 0; i < count; ++i)
                    bus[i] += src[i] * gRoom;
            }
            if (gEcho != 0) {
                float* bus = echoBus.data() + start;
                for (size_t i = 0; i < count; ++i)
                    bus[i] += src[i] * gEcho;
            }
        }
    }

    synth::Reverb room(rate, song.room, 0.5f);
    // The echo time follows the tempo: 3 steps at 128 BPM are about 0.352 s, or 15504 samples at
    // 44.1 kHz. The result must be at least 1, since the position below is taken modulo this
    // length.
    const size_t echoLen = static_cast<size_t>(std::llround(song.echoSteps * stepSeconds * rate));
    std::vector<float> echoL(echoLen, 0.0f), echoR(echoLen, 0.0f);
    synth::OnePole echoTone;
    echoTone.SetCutoff(3000, rate);
    size_t echoPos = 0;
    for (size_t i = 0; i < total; ++i) {
        float l, r;
        room.Process(roomBus[i], l, r);
        left[i] += l;
        right[i] += r;
        // Ping-pong echo: each repeat crosses sides, darker each time.
        float outL = echoL[echoPos], outR = echoR[echoPos];
        // The old samples had to be read before this overwrites them. New sound enters the left
        // line only and then swaps sides, keeping 38 percent each time: the repeats come out at
        // 0.5 on the left, 0.19 on the right and about 0.072 on the left again, lowpass aside.
        echoL[echoPos] = echoTone.Lowpass(echoBus[i] + 0.38f * outR);
        echoR[echoPos] = 0.38f * outL;
        echoPos = (echoPos + 1) % echoLen;
        left[i] += 0.5f * outL;
        right[i] += 0.5f * outR;
    }

    // Fold the tail onto the start: the loop's end rings on into its beginning.
    std::vector<float> stereo(loop * 2);
    for (size_t i = 0; i < loop; ++i) {
        float l = left[i], r = right[i];
        // Adds the frames that lie one or more whole loops later, so a loop shorter than the tail
        // would also keep all of it. The shortest track, PowerUp at 6 s, is longer than the 3 s
        // tail, so a frame here takes at most one addition.
        for (size_t k = i + loop; k < total; k += loop) {
            l += left[k];
            r += right[k];
        }
        stereo[2 * i] = l;
        stereo[2 * i + 1] = r;
    }
    // The clipper has to come after the fold, because the added tail can raise the peaks at the
    // loop's start.
    for (float& v : stereo)
        v = synth::SoftClip(v * 0.9f) / 0.9f;
    return FinishLoop(name, rate, std::move(stereo), Loudness::kMusic);
}

std::vector<Chord> Chords(const std::vector<std::string_view>& bars) {
    std::vector<Chord> out;
    for (auto b : bars)
        out.push_back(ParseChord(b));
    return out;
}

std::vector<int> Roots(const std::vector<std::string_view>& notes) {
    std::vector<int> out;
    for (auto n : notes)
        out.push_back(ParseNote(n));
    return out;
}

// A drum kit layer set: kick, snare, hats over `bars` bars with a fill in the last.
struct Kit {
    Part kick, snare, hat, open, crash, tom;
};

void AddKit(Song& song, Kit kit, float level) {
    song.layers.push_back({Kick, kit.kick, 0.72f * level, 0.0f, 0.04f, 0, false});
    song.layers.push_back({Snare, kit.snare, 0.55f * level, 0.05f, 0.22f, 0, false});
    song.layers.push_back({HatClosed, kit.hat, 0.27f * level, 0.3f, 0.05f, 0, false});
    song.layers.push_back({HatOpen, kit.open, 0.19f * level, 0.3f, 0.1f, 0, false});
    song.layers.push_back({Crash, kit.crash, 0.14f * level, -0.35f, 0.2f, 0, false});
    // Of the kit, the toms alone are pitched, so each pitch is rendered on its own; the other
    // pieces share one recording per length.
    song.layers.push_back({Tom, kit.tom, 0.5f * level, -0.2f, 0.2f, 0, true});
}

// ---- the tracks -------------------------------------------------------------------

Song Menu() {
    // The values are tempo, bars, room, echo steps and layers. The lists of chords and roots hold
    // one entry per bar: a short one would leave bars silent, and a long one would run into the
    // tail and be folded over the start.
    Song song{108, 8, 0.55f, 3, {}};
    auto prog = Chords(
        {"C4 E4 G4", "B3 D4 G4", "C4 E4 A4", "C4 F4 A4", "C4 E4 G4", "B3 D4 G4", "C4 F4 A4", "B3 D4 G4"});
    // The chords change inversion and move little from bar to bar, so their lowest note is often
    // not the root; B3 D4 G4 is G major, hence G2 here.
    auto roots = Roots({"C2", "G2", "A2", "F2", "C2", "G2", "F2", "G2"});
    Kit kit;
    kit.kick = Hits("X.......x.x.....", 0, 8);
    kit.snare = Hits("....x.......x...", 0, 8);
    kit.hat = Hits("x.o.x.o.x.o.x.oo", 0, 8);
    kit.open = Hits("..............x.", 3, 1);
    Append(kit.open, Hits("..............x.", 7, 1));
    kit.crash = Hits("X...............", 0, 1);
    AddKit(song, kit, 0.8f);
    song.layers.push_back({BassClean,
                           Bass(roots, {{0, 2.6, 0, 1},
                                        {3, 0.8, 0, 0.6f},
                                        {6, 1.6, 12, 0.8f},
                                        {8, 2.6, 0, 0.9f},
                                        {11, 0.8, 0, 0.6f},
                                        {14, 1.6, 7, 0.8f}}),
                           0.55f, 0.0f, 0.03f});
    song.layers.push_back({Pad, Pads(prog), 0.3f, -0.2f, 0.35f});
    song.layers.push_back(
        {Pluck, Arpeggio(prog, {0, 1, 2, 3, 2, 1, 0, 1}, 2, 1.2, 0.6f), 0.2f, 0.35f, 0.2f, 0.25f});
    // Starts at bar 4, so the backing plays alone for half of the loop and the four melody bars
    // fill the rest.
    song.layers.push_back(
        {Bell,
         Melody(4, {"E5 . . . G5 . . . C6 . . . B5 . G5 .", "D5 . . . G5 . . . B5 . . . A5 . G5 .",
                    "A5 . . . C6 . . . A5 . G5 . F5 . E5 .", "D5 . . . B4 . . . D5 . . . G5 . . ."}),
         0.3f, -0.1f, 0.3f, 0.3f});
    return song;
}

Song Game() {
    Song song{128, 8, 0.4f, 3, {}};
    auto prog = Chords({"E4 G4 B4", "E4 G4 C5", "D4 F#4 A4", "D#4 F#4 B4", "E4 G4 B4", "E4 G4 C5",
                        "D4 F#4 A4", "D#4 F#4 B4"});
    auto roots = Roots({"E2", "C2", "D2", "B1", "E2", "C2", "D2", "B1"});
    Kit kit;
    kit.kick = Hits("X.....x.X..x....", 0, 7);
    Append(kit.kick, Hits("X.....x.X.......", 7, 1));
    kit.snare = Hits("....X.......X...", 0, 7);
    Append(kit.snare, Hits("....X.......XxXX", 7, 1));
    kit.hat = Hits("x.x.x.x.x.x.x.x.", 0, 8);
    kit.open = Hits("..............x.", 1, 1);
    Append(kit.open, Hits("..............x.", 3, 1));
    Append(kit.open, Hits("..............x.", 5, 1));
    kit.crash = Hits("X...............", 0, 1);
    Append(kit.crash, Hits("X...............", 4, 1));
    AddKit(song, kit, 1.0f);
    song.layers.push_back({BassDrive,
                           Bass(roots, {{0, 1.6, 0, 1},
                                        {2, 1.6, 0, 0.8f},
                                        {4, 1.6, 12, 0.9f},
                                        {6, 1.6, 0, 0.8f},
                                        {8, 1.6, 7, 0.9f},
                                        {10, 1.6, 0, 0.8f},
                                        {12, 1.6, 12, 0.9f},
                                        {14, 1.6, 10, 0.8f}}),
                           0.4f, 0.0f, 0.02f});
    // The order has four entries, like the accent cycle, so each accent falls on the chord's
    // lowest note.
    song.layers.push_back({Pluck, Arpeggio(prog, {0, 1, 2, 1}, 1, 0.7, 0.55f), 0.14f, -0.4f, 0.15f, 0.2f});
    song.layers.push_back({Pad, Pads(prog, 0.5f), 0.16f, 0.3f, 0.3f});
    song.layers.push_back(
        {Lead,
         Melody(4, {"E5 . . D5 E5 . G5 . . . F#5 . E5 . D5 .", "C5 . . B4 C5 . E5 . . . D5 . C5 . B4 .",
                    "D5 . . C5 D5 . F#5 . . . A5 . F#5 . D5 .", "D#5 . . . F#5 . . . B5 . . . A5 . F#5 ."}),
         0.3f, 0.1f, 0.2f, 0.3f});
    return song;
}

Song Boss() {
    Song song{140, 8, 0.5f, 3, {}};
    auto prog = Chords(
        {"D4 F4 A4", "D4 F4 A4", "Eb4 G4 Bb4", "D4 F4 A4", "D4 F4 A4", "D4 F4 A4", "D4 F4 Bb4", "C#4 E4 A4"});
    auto roots = Roots({"D2", "D2", "Eb2", "D2", "D2", "D2", "Bb1", "A1"});
    Kit kit;
    kit.kick = Hits("X.xx....X.xx....", 0, 7);
    Append(kit.kick, Hits("X.xx....X.......", 7, 1));
    kit.snare = Hits("....X.......X...", 0, 7);
    Append(kit.snare, Hits("....X...........", 7, 1));
    kit.hat = Hits("x.x.x.x.x.x.x.x.", 0, 8);
    kit.crash = Hits("X...............", 0, 1);
    Append(kit.crash, Hits("X...............", 4, 1));
    // A tom run down into the loop.
    kit.tom = Part{{7 * 16 + 8, 1, ParseNote("A3"), 1},
                   {7 * 16 + 10, 1, ParseNote("F3"), 0.9f},
                   {7 * 16 + 12, 1, ParseNote("D3"), 0.95f},
                   {7 * 16 + 14, 1, ParseNote("A2"), 1}};
    AddKit(song, kit, 1.0f);
    std::vector<BassHit> chug;
    for (int s = 0; s < 16; ++s) {
        bool accent = s == 0 || s == 3 || s == 6 || s == 10 || s == 12;
        // Steps 14 and 15 sit a semitone above the root, so a bar on D2 ends on Eb2 and leans
        // towards the next bar. The accents on 0, 3, 6, 10 and 12 cut across the even beat.
        chug.push_back({static_cast<double>(s), 0.7, s >= 14 ? 1 : 0, accent ? 1.0f : 0.55f});
    }
    song.layers.push_back({BassDrive, Bass(roots, chug), 0.36f, 0.0f, 0.02f});
    Part stabs;
    for (size_t b = 0; b < 4; ++b)
        for (int n : prog[b]) {
            stabs.push_back({b * 16.0, 5, n - 12, 1.0f});
            stabs.push_back({b * 16.0 + 8, 3, n - 12, 0.8f});
        }
    song.layers.push_back({Brass, stabs, 0.22f, -0.25f, 0.25f});
    // These are the chords of prog one octave down, written out again; a change of harmony has to
    // be made in both lists.
    song.layers.push_back({Pad,
                           Pads(Chords({"D3 F3 A3", "D3 F3 A3", "Eb3 G3 Bb3", "D3 F3 A3", "D3 F3 A3",
                                        "D3 F3 A3", "D3 F3 Bb3", "C#3 E3 A3"}),
                                0.6f),
                           0.18f, 0.3f, 0.35f});
    song.layers.push_back(
        {Lead,
         Melody(4, {"A4 . . . . . Bb4 . A4 . . . G4 . F4 .", "E4 . . . F4 . . . G4 . . . A4 . . .",
                    "Bb4 . . . . . A4 . Bb4 . . . D5 . . .", "C#5 . . . . . . . E5 . . . C#5 . A4 ."}),
         0.3f, 0.15f, 0.25f, 0.3f});
    return song;
}

Song SpecialBoss() {
    Song song{150, 8, 0.6f, 3, {}};
    auto prog = Chords(
        {"A3 C4 E4", "A3 C4 F4", "A3 D4 F4", "G#3 B3 E4", "A3 C4 E4", "A3 C4 F4", "A3 D4 F4", "G#3 B3 E4"});
    auto roots = Roots({"A1", "F1", "D2", "E2", "A1", "F1", "D2", "E2"});
    Kit kit;
    kit.kick = Hits("X...x...X...x.x.", 0, 8);
    kit.snare = Hits("....X.......X...", 0, 7);
    Append(kit.snare, Hits("....X...xoxoxxXX", 7, 1));
    kit.hat = Hits("xoxoxoxoxoxoxoxo", 0, 8);
    kit.crash = Hits("X...............", 0, 1);
    Append(kit.crash, Hits("X...............", 4, 1));
    AddKit(song, kit, 1.0f);
    song.layers.push_back({BassDrive,
                           Bass(roots, {{0, 1.5, 0, 1},
                                        {2, 1.5, 12, 0.8f},
                                        {4, 1.5, 0, 0.9f},
                                        {6, 1.5, 12, 0.8f},
                                        {8, 1.5, 0, 0.9f},
                                        {10, 1.5, 12, 0.8f},
                                        {12, 1.5, 0, 0.9f},
                                        {14, 1.5, 12, 0.8f}}),
                           0.36f, 0.0f, 0.02f});
    // Sixteen entries make one full bar of sixteenths, so the pattern does not repeat within the
    // bar. Indexes 3 to 5 are the three chord notes an octave up: on A3 C4 E4, index 5 is E5.
    song.layers.push_back({Pluck,
                           Arpeggio(prog, {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3}, 1, 0.8, 0.6f),
                           0.17f, -0.35f, 0.2f, 0.2f});
    song.layers.push_back({Pad, Pads(prog, 0.6f), 0.2f, 0.3f, 0.4f});
    song.layers.push_back(
        {Lead,
         Melody(4, {"A5 . . . . . . . E5 . . . A5 . B5 .", "C6 . . . . . . . B5 . . . A5 . F5 .",
                    "D6 . . . . . C6 . B5 . . . A5 . . .", "G#5 . . . . . . . B5 . . . E6 . . ."}),
         0.28f, 0.1f, 0.3f, 0.3f});
    return song;
}

Song PowerUp() {
    Song song{160, 4, 0.45f, 3, {}};
    auto prog = Chords({"G4 B4 D5", "E4 G4 B4", "E4 G4 C5", "F#4 A4 D5"});
    auto roots = Roots({"G1", "E2", "C2", "D2"});
    Kit kit;
    kit.kick = Hits("X...x...X...x...", 0, 4);
    kit.snare = Hits("....X.......X...", 0, 3);
    Append(kit.snare, Hits("....X...xxxxXXXX", 3, 1));
    kit.hat = Hits("xoxoxoxoxoxoxoxo", 0, 4);
    kit.open = Hits("..x...x...x...x.", 0, 4);
    kit.crash = Hits("X...............", 0, 1);
    AddKit(song, kit, 1.0f);
    song.layers.push_back({BassDrive,
                           Bass(roots, {{0, 1.5, 0, 1},
                                        {2, 1.5, 12, 0.8f},
                                        {4, 1.5, 0, 0.9f},
                                        {6, 1.5, 12, 0.8f},
                                        {8, 1.5, 0, 0.9f},
                                        {10, 1.5, 12, 0.8f},
                                        {12, 1.5, 0, 0.9f},
                                        {14, 1.5, 12, 0.8f}}),
                           0.36f, 0.0f, 0.02f});
    // Index 6 on a three-note chord is two octaves above its first note, so G4 becomes G6. The
    // eight entries run twice per bar.
    song.layers.push_back(
        {Pluck, Arpeggio(prog, {0, 1, 2, 3, 4, 5, 6, 5}, 1, 0.7, 0.6f), 0.16f, -0.35f, 0.15f, 0.2f});
    song.layers.push_back(
        {Lead,
         Melody(0, {"G5 . . D5 G5 . B5 . D6 . . . B5 . D6 .", "E6 . . . D6 . B5 . G5 . . . B5 . . .",
                    "C6 . . . E6 . . . G6 . . . E6 . C6 .", "D6 . . . F#6 . . . A6 . . . F#6 . D6 ."}),
         0.26f, 0.1f, 0.2f, 0.3f});
    song.layers.push_back(
        {Brass, Pads(Chords({"G3 B3 D4", "E3 G3 B3", "E3 G3 C4", "F#3 A3 D4"}), 0.5f), 0.12f, 0.3f, 0.3f});
    return song;
}

Song GameOver() {
    Song song{84, 4, 0.75f, 3, {}};
    // With four-note chords, index 3 of the arpeggio is the chord's seventh rather than its first
    // note an octave up.
    auto prog = Chords({"F3 A3 C4 E4", "E3 G3 B3 D4", "D3 F3 A3 C4", "C3 E3 G3 B3"});
    auto roots = Roots({"F2", "E2", "D2", "C2"});
    Kit kit;
    kit.kick = Hits("x.........o.....", 0, 4);
    kit.snare = {};
    kit.hat = Hits("o.o.o.o.o.o.o.o.", 0, 4);
    AddKit(song, kit, 0.6f);
    // Takes the place of the snare, whose part is empty, on the same two beats, steps 4 and 12.
    song.layers.push_back({Rim, Hits("....x.......x...", 0, 4), 0.3f, 0.15f, 0.3f, 0, false});
    song.layers.push_back({BassClean, Bass(roots, {{0, 7.5, 0, 1}, {8, 3.5, 0, 0.8f}, {12, 3.5, 7, 0.7f}}),
                           0.45f, 0.0f, 0.05f});
    song.layers.push_back(
        {EPiano, Arpeggio(prog, {0, 1, 2, 3, 2, 1, 0, 2}, 2, 3.0, 0.6f), 0.22f, -0.25f, 0.35f, 0.2f});
    song.layers.push_back({Pad, Pads(prog, 0.45f), 0.14f, 0.25f, 0.5f});
    song.layers.push_back(
        {Bell,
         Melody(0,
                {"A5 . . . . . G5 . F5 . . . E5 . . .", "G5 . . . . . . . D5 . . . E5 . . .",
                 "F5 . . . . . E5 . D5 . . . C5 . . .", "E5 . . . . . . . D5 . . . . . . ."},
                0.7f),
         0.22f, 0.1f, 0.4f, 0.35f});
    return song;
}

// Built on the first call and then only read. The map holds functions, not songs, so no song is
// assembled until its track is rendered.
const std::map<std::string_view, Song (*)()>& Songs() {
    static const std::map<std::string_view, Song (*)()> songs = {
        {"Menu", Menu},          {"Game", Game},       {"Boss", Boss},
        {"SPBoss", SpecialBoss}, {"PowerUp", PowerUp}, {"GameOver", GameOver},
    };
    return songs;
}

}  // namespace

SoundRecipes::TrackRecipe TrackRecipeFor(std::string_view name) {
    auto it = Songs().find(name);
    // An unknown name gives an empty recipe instead of an exception here.
    if (it == Songs().end()) return {};
    Song (*song)() = it->second;
    // Captures just the function pointer, so the recipe does not depend on the lifetime of name.
    // Each call assembles a fresh Song, which Render takes by value; trackName also seeds the
    // noise, so the same song under another name can sound slightly different.
    return [song](std::string_view trackName, int rate) { return Render(trackName, rate, song()); };
}

}  // namespace ob::bank
