// sfxgen: synthesises every sound of Roost and writes them as 16-bit mono 44.1 kHz WAV files.
//
//   usage: sfxgen OUTDIR
//
// Runs at build time, so it must be quick and give the same output on every run: all noise comes from
// fixed-seed generators of our own (the standard distributions are not portable between library vendors).
//
// [SECTION] Basics (sample rate, buffers, random numbers)
// [SECTION] Building blocks (filters, oscillators, plucked string)
// [SECTION] Finishing (DC, fades, normalising, WAV output)
// [SECTION] Crow
// [SECTION] Fight sounds (whoosh, thud, critical sting)
// [SECTION] Crowd (cheer, groan)
// [SECTION] Interface and prizes (coin, click, gacha tiers)
// [SECTION] Loops (menu tune, match tune)
// [SECTION] Main

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Basics
//-----------------------------------------------------------------------------

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

size_t Samples(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

double SmoothStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// SplitMix64: tiny, fast and identical everywhere, which std::uniform_real_distribution is not.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Bipolar() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t state;
};

// Mixes `src` into `dst` at `pos`, growing `dst` if the sound runs past its end.
void MixAt(Buffer& dst, size_t pos, const Buffer& src, double gain = 1.0) {
    if (dst.size() < pos + src.size()) {
        dst.resize(pos + src.size(), 0.0);
    }
    for (size_t i = 0; i < src.size(); ++i) {
        dst[pos + i] += src[i] * gain;
    }
}

// Mixes with wrap-around so a loop's last notes ring on into its first bar: played end to end, the join is
// exactly what the next pass would have sounded like.
void MixWrapped(Buffer& loop, double seconds, const Buffer& src, double gain = 1.0) {
    const size_t length = loop.size();
    const size_t pos = Samples(seconds) % length;
    for (size_t i = 0; i < src.size(); ++i) {
        loop[(pos + i) % length] += src[i] * gain;
    }
}

void RemoveDc(Buffer& buf) {
    double mean = 0.0;
    for (double v : buf) {
        mean += v;
    }
    mean /= static_cast<double>(buf.size());
    for (double& v : buf) {
        v -= mean;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Building blocks
//-----------------------------------------------------------------------------

// Topology-preserving state-variable filter; stays stable while its cutoff is swept every sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };

    Out Process(double in, double cutoffHz, double q) {
        const double g = std::tan(kPi * std::clamp(cutoffHz, 10.0, kRate * 0.45) / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {v2, v1, in - k * v1 - v2};
    }
    double Low(double in, double hz, double q = 0.707) { return Process(in, hz, q).low; }
    double Band(double in, double hz, double q) { return Process(in, hz, q).band; }
    double High(double in, double hz, double q = 0.707) { return Process(in, hz, q).high; }

private:
    double ic1 = 0.0;
    double ic2 = 0.0;
};

// Correction that removes the aliasing step of a naive sawtooth (phase in [0,1), dt = cycles per sample).
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Saw {
public:
    explicit Saw(double startPhase = 0.0) : phase(startPhase) {}

    double Next(double hz) {
        const double dt = hz / kRate;
        const double value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        phase += dt;
        phase -= std::floor(phase);
        return value;
    }

private:
    double phase;
};

// Exponential tails never reach zero; easing the last fifth of a sound down keeps its cut-off from ticking.
void FadeTail(Buffer& buf, double fraction = 0.2) {
    const size_t len = static_cast<size_t>(static_cast<double>(buf.size()) * fraction);
    for (size_t i = 0; i < len; ++i) {
        buf[buf.size() - 1 - i] *= SmoothStep(static_cast<double>(i) / static_cast<double>(len));
    }
}

// Decaying sine partials: bells, dings and metallic rings.
struct Partial {
    double ratio;
    double gain;
    double decaySeconds;
};

Buffer Bell(double hz, double seconds, const std::vector<Partial>& partials, double attackSeconds = 0.002) {
    Buffer out(Samples(seconds), 0.0);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        if (f >= kRate * 0.45) {
            continue;
        }
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double attack = std::min(1.0, t / attackSeconds);
            out[i] += p.gain * attack * std::exp(-t / p.decaySeconds) * std::sin(kTwoPi * f * t);
        }
    }
    FadeTail(out);
    return out;
}

// Pitch-dropping sine: kick drums, toms and the body of a hit.
Buffer Thump(double startHz, double endHz, double sweepSeconds, double decaySeconds, double seconds) {
    Buffer out(Samples(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = endHz + (startHz - endHz) * std::exp(-t / sweepSeconds);
        phase += kTwoPi * hz / kRate;
        out[i] = std::sin(phase) * std::exp(-t / decaySeconds);
    }
    FadeTail(out);
    return out;
}

// Filtered noise burst with an exponential tail; `shape` picks which filter output is kept.
enum class NoiseShape { Low, Band, High };

Buffer NoiseBurst(uint64_t seed, double seconds, double attackSeconds, double decaySeconds, NoiseShape shape,
                  double hz, double q) {
    Rng rng(seed);
    Svf filter;
    Buffer out(Samples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const Svf::Out f = filter.Process(rng.Bipolar(), hz, q);
        const double v = shape == NoiseShape::Low ? f.low : shape == NoiseShape::Band ? f.band : f.high;
        out[i] = v * std::min(1.0, t / attackSeconds) * std::exp(-t / decaySeconds);
    }
    FadeTail(out);
    return out;
}

// Karplus-Strong plucked string. `brightness` (0..1) colours the pick noise, `pick` (0..0.5) is the pick
// position along the string, `t60` the time for the string to fall by 60 dB.
struct PluckDef {
    double brightness = 0.6;
    double pick = 0.2;
    double t60 = 1.5;
    double releaseSeconds = 0.08;
    uint64_t seed = 1;
};

// The string's starting shape: coloured noise, combed by the pick position, without DC (which the loop would
// otherwise keep forever).
Buffer PluckExcitation(int length, const PluckDef& def) {
    Rng rng(def.seed);
    Buffer noise(static_cast<size_t>(length));
    double lp = 0.0;
    const double follow = 0.1 + 0.9 * std::clamp(def.brightness, 0.0, 1.0);
    for (double& v : noise) {
        lp += (rng.Bipolar() - lp) * follow;
        v = lp;
    }
    // Plucking at a point along the string cancels the harmonics that have a node there.
    const int pickOffset = std::max(1, static_cast<int>(def.pick * length));
    Buffer line(noise.size());
    for (int i = 0; i < length; ++i) {
        line[i] = noise[i] - noise[(i + length - pickOffset) % length];
    }
    RemoveDc(line);
    return line;
}

Buffer Pluck(double hz, double noteSeconds, const PluckDef& def) {
    // The two-tap average in the loop adds half a sample of delay; a first-order all-pass tunes the rest so
    // high notes are not pulled off pitch by rounding the delay line length.
    const double loopDelay = kRate / hz - 0.5;
    int length = static_cast<int>(loopDelay);
    double frac = loopDelay - length;
    if (frac < 0.1) {
        length -= 1;
        frac += 1.0;
    }
    const double apCoef = (1.0 - frac) / (1.0 + frac);
    const double loopGain = std::pow(10.0, -3.0 / (hz * def.t60));

    Buffer line = PluckExcitation(length, def);

    const size_t noteLen = Samples(noteSeconds);
    const size_t releaseLen = Samples(def.releaseSeconds);
    Buffer out(noteLen + releaseLen);
    double prev = 0.0;
    double apIn = 0.0;
    double apOut = 0.0;
    size_t idx = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double y = line[idx];
        const double avg = 0.5 * (y + prev);
        prev = y;
        const double ap = apCoef * avg + apIn - apCoef * apOut;
        apIn = avg;
        apOut = ap;
        line[idx] = loopGain * ap;
        idx = (idx + 1) % line.size();
        // A millisecond of attack: a real pick is not an instant step, and a bare step would click.
        double env = std::min(1.0, static_cast<double>(i) / (0.001 * kRate));
        if (i >= noteLen) {
            env *= 0.5 +
                   0.5 * std::cos(kPi * static_cast<double>(i - noteLen) / static_cast<double>(releaseLen));
        }
        out[i] = y * env;
    }
    return out;
}

//-----------------------------------------------------------------------------
// [SECTION] Finishing
//-----------------------------------------------------------------------------

constexpr double kPeak = 0.891;  // -1 dBFS

void Normalise(Buffer& buf) {
    double peak = 0.0;
    for (double v : buf) {
        peak = std::max(peak, std::abs(v));
    }
    if (peak > 0.0) {
        for (double& v : buf) {
            v *= kPeak / peak;
        }
    }
}

// One-shots: a gentle high-pass takes out DC and sub-bass drift, then raised-cosine fades keep both ends
// silent.
void FinishOneShot(Buffer& buf) {
    Svf dcBlock;
    for (double& v : buf) {
        v = dcBlock.High(v, 20.0);
    }
    // The fade window itself carries the offset correction, so the mean becomes zero while both ends stay at
    // zero.
    const size_t fade = std::min(Samples(0.005), buf.size() / 2);
    Buffer window(buf.size(), 1.0);
    for (size_t i = 0; i < fade; ++i) {
        const double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fade));
        window[i] = g;
        window[buf.size() - 1 - i] = g;
    }
    double sum = 0.0;
    double windowSum = 0.0;
    for (size_t i = 0; i < buf.size(); ++i) {
        buf[i] *= window[i];
        sum += buf[i];
        windowSum += window[i];
    }
    for (size_t i = 0; i < buf.size(); ++i) {
        buf[i] -= window[i] * sum / windowSum;
    }
    Normalise(buf);
}

// Loops: no fades and no filtering, which would both break the join. A memoryless soft saturation tames the
// pluck transients so the tune is not left quiet by a handful of peaks, and it cannot break the join either.
void FinishLoop(Buffer& buf) {
    constexpr double kDrive = 1.5;
    RemoveDc(buf);
    Normalise(buf);
    for (double& v : buf) {
        v = std::tanh(kDrive * v / kPeak);
    }
    RemoveDc(buf);
    Normalise(buf);
}

void PutLe(std::vector<char>& bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

bool WriteWav(const std::filesystem::path& path, const Buffer& buf) {
    const uint32_t dataBytes = static_cast<uint32_t>(buf.size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    auto tag = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
    tag("RIFF");
    PutLe(bytes, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2);  // PCM
    PutLe(bytes, 1, 2);  // mono
    PutLe(bytes, kRate, 4);
    PutLe(bytes, kRate * 2, 4);
    PutLe(bytes, 2, 2);
    PutLe(bytes, 16, 2);
    tag("data");
    PutLe(bytes, dataBytes, 4);
    for (double v : buf) {
        const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        PutLe(bytes, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(s))), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

//-----------------------------------------------------------------------------
// [SECTION] Crow
//-----------------------------------------------------------------------------

struct Vowel {
    double f1, f2;
};

constexpr Vowel kAh{900.0, 1500.0};
constexpr Vowel kUh{700.0, 1350.0};
constexpr Vowel kOh{550.0, 1050.0};
constexpr Vowel kOo{420.0, 900.0};

// One syllable of "cock-a-doodle-doo". Pitches are ratios of the crow's base pitch: start, peak and end, with
// the peak `peakAt` of the way through.
struct Syllable {
    double start, length;
    double pitchStart, pitchPeak, pitchEnd, peakAt;
    double gain;
    Vowel from, to;
    double consonant;  // loudness of the "k"/"d" burst at the onset, 0 for none
};

struct CrowDef {
    double baseHz;
    double vibratoHz;
    uint64_t seed;
    std::vector<Syllable> syllables;
};

// Weight of a harmonic at `hz` through two vowel formants and a fixed bright third one; the floor keeps the
// rasp of the upper harmonics that makes it a rooster and not a flute.
double FormantGain(double hz, const Vowel& v) {
    auto peak = [hz](double centre, double width) {
        const double x = (hz - centre) / width;
        return 1.0 / (1.0 + x * x);
    };
    return 0.18 + peak(v.f1, 250.0) + 0.8 * peak(v.f2, 350.0) + 0.45 * peak(2900.0, 600.0);
}

Buffer Crow(const CrowDef& def) {
    const Syllable& last = def.syllables.back();
    const double seconds = last.start + last.length + 0.04;
    Buffer out(Samples(seconds), 0.0);
    Rng rng(def.seed);
    Svf breathFilter;
    Svf burstFilter;
    double phase = 0.0;
    double jitter = 0.0;
    constexpr int kHarmonics = 16;

    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const Syllable* syl = nullptr;
        for (const Syllable& s : def.syllables) {
            if (t >= s.start && t < s.start + s.length) {
                syl = &s;
            }
        }
        const double noise = rng.Bipolar();
        jitter += (noise - jitter) * 0.002;
        if (syl == nullptr) {
            out[i] = 0.0;
            continue;
        }
        const double u = (t - syl->start) / syl->length;
        const double ratio =
            u < syl->peakAt
                ? Lerp(syl->pitchStart, syl->pitchPeak, SmoothStep(u / syl->peakAt))
                : Lerp(syl->pitchPeak, syl->pitchEnd, SmoothStep((u - syl->peakAt) / (1.0 - syl->peakAt)));
        // Vibrato deepens towards the end of a syllable, as a held note does when the bird runs out of
        // breath.
        const double vibrato = 1.0 + (0.006 + 0.02 * u * u) * std::sin(kTwoPi * def.vibratoHz * t);
        const double hz = def.baseHz * ratio * vibrato * (1.0 + 0.6 * jitter);
        phase += kTwoPi * hz / kRate;

        const double attack = SmoothStep(u / 0.12);
        const double release = SmoothStep((1.0 - u) / 0.25);
        const double env = syl->gain * attack * release;
        const Vowel vowel{Lerp(syl->from.f1, syl->to.f1, u), Lerp(syl->from.f2, syl->to.f2, u)};

        double voice = 0.0;
        for (int k = 1; k <= kHarmonics; ++k) {
            const double f = hz * k;
            if (f > kRate * 0.45) {
                break;
            }
            voice += FormantGain(f, vowel) / std::pow(k, 0.7) * std::sin(phase * k);
        }
        // A subharmonic wobble roughens the tone into a rasp.
        voice *= 1.0 + 0.22 * std::sin(phase * 0.5);
        const double breath = breathFilter.Band(noise, 2600.0, 1.2) * 0.5;
        const double burstEnv = syl->consonant * std::exp(-(t - syl->start) / 0.012);
        const double burst = burstFilter.Band(noise, 2200.0, 0.9) * burstEnv * 3.0;
        out[i] = env * (voice + breath) + burst;
    }
    return out;
}

CrowDef CrowOne() {
    return {.baseHz = 540.0,
            .vibratoHz = 6.5,
            .seed = 101,
            .syllables = {
                {0.00, 0.13, 0.85, 1.00, 0.95, 0.4, 0.70, kAh, kUh, 0.8},
                {0.15, 0.10, 0.95, 1.05, 1.00, 0.5, 0.55, kUh, kUh, 0.0},
                {0.28, 0.17, 1.05, 1.25, 1.20, 0.5, 0.90, kOh, kOo, 0.5},
                {0.47, 0.10, 1.15, 1.20, 1.10, 0.4, 0.70, kUh, kOh, 0.4},
                {0.59, 0.62, 1.10, 1.36, 0.78, 0.3, 1.00, kOh, kOo, 0.5},
            }};
}

// Younger, higher bird in a hurry: the "cock-a" runs together and the last "doo" is cut short.
CrowDef CrowTwo() {
    return {.baseHz = 660.0,
            .vibratoHz = 7.5,
            .seed = 202,
            .syllables = {
                {0.00, 0.10, 0.90, 1.05, 1.00, 0.5, 0.75, kAh, kUh, 0.8},
                {0.11, 0.08, 1.00, 1.10, 1.05, 0.5, 0.60, kUh, kUh, 0.0},
                {0.22, 0.14, 1.10, 1.30, 1.25, 0.5, 0.95, kOh, kOo, 0.5},
                {0.39, 0.09, 1.20, 1.25, 1.15, 0.4, 0.75, kUh, kOh, 0.4},
                {0.51, 0.42, 1.15, 1.40, 0.85, 0.35, 1.00, kOh, kOo, 0.5},
            }};
}

// Old, deep bird that takes its time and holds the last note longest.
CrowDef CrowThree() {
    return {.baseHz = 450.0,
            .vibratoHz = 5.5,
            .seed = 303,
            .syllables = {
                {0.00, 0.16, 0.80, 0.95, 0.92, 0.4, 0.65, kAh, kUh, 0.8},
                {0.19, 0.11, 0.92, 1.00, 0.98, 0.5, 0.50, kUh, kUh, 0.0},
                {0.34, 0.20, 1.00, 1.20, 1.18, 0.45, 0.85, kOh, kOo, 0.5},
                {0.58, 0.12, 1.15, 1.22, 1.08, 0.4, 0.70, kUh, kOh, 0.4},
                {0.73, 0.60, 1.08, 1.30, 0.72, 0.25, 1.00, kAh, kOo, 0.5},
            }};
}

//-----------------------------------------------------------------------------
// [SECTION] Fight sounds
//-----------------------------------------------------------------------------

// Noise through a band-pass whose centre sweeps up and back down: air rushing past a wing.
Buffer Whoosh() {
    const double seconds = 0.25;
    Buffer out(Samples(seconds));
    Rng rng(404);
    Svf narrow;
    Svf wide;
    for (size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        const double sweep = u < 0.45 ? SmoothStep(u / 0.45) : 1.0 - 0.7 * SmoothStep((u - 0.45) / 0.55);
        const double centre = 350.0 * std::pow(2800.0 / 350.0, sweep);
        const double env = u < 0.4 ? std::sin(0.5 * kPi * u / 0.4) : std::pow((1.0 - u) / 0.6, 2.0);
        const double n = rng.Bipolar();
        out[i] = env * (narrow.Band(n, centre, 2.5) + 0.5 * wide.Band(n, centre * 0.6, 0.8));
    }
    return out;
}

// A low-passed noise burst for the impact plus a dropping sine for the weight behind it.
Buffer Thud() {
    const double seconds = 0.2;
    Buffer out(Samples(seconds));
    Rng rng(505);
    Svf lowpass;
    const Buffer body = Thump(140.0, 48.0, 0.03, 0.07, seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cutoff = 300.0 + 1600.0 * std::exp(-t / 0.02);
        const double noise = lowpass.Low(rng.Bipolar(), cutoff) * std::exp(-t / 0.018);
        out[i] = std::tanh(1.6 * (body[i] + 0.9 * noise));
    }
    return out;
}

// A bright major chord that scoops up into place, note by note, over a ringing metal bar.
Buffer CritSting() {
    const double seconds = 0.9;
    Buffer out(Samples(seconds), 0.0);
    const double notes[] = {72, 76, 79, 84, 88};
    for (int n = 0; n < 5; ++n) {
        const double onset = 0.022 * n;
        Saw sawA(0.1 * n);
        Saw sawB(0.37 + 0.1 * n);
        Svf filter;
        Buffer note(Samples(seconds - onset));
        for (size_t i = 0; i < note.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double scoop = -2.0 * std::exp(-t / 0.025);
            const double hz = MidiToHz(notes[n] + scoop);
            const double env =
                std::min(1.0, t / 0.004) * (0.25 * std::exp(-t / 0.35) + 0.75 * std::exp(-t / 0.09));
            const double raw = sawA.Next(hz * 1.003) + sawB.Next(hz * 0.997);
            note[i] = env * filter.Low(raw, 2500.0 + 7000.0 * std::exp(-t / 0.12), 0.9);
        }
        MixAt(out, Samples(onset), note, 0.16);
    }
    // Free-bar partial ratios give the clang; they sit between the chord tones so they ring apart from it.
    const Buffer ring =
        Bell(MidiToHz(91), seconds - 0.1,
             {{1.0, 1.0, 0.45}, {2.756, 0.6, 0.25}, {5.404, 0.35, 0.12}, {8.933, 0.2, 0.06}}, 0.001);
    MixAt(out, Samples(0.1), ring, 0.22);
    const Buffer shing = NoiseBurst(606, 0.5, 0.002, 0.07, NoiseShape::High, 6500.0, 0.8);
    MixAt(out, 0, shing, 0.35);
    out.resize(Samples(seconds));
    return out;
}

// A thin swish that rises and is gone: a beak or spur cutting only air.
Buffer Miss() {
    const double seconds = 0.3;
    Buffer out(Samples(seconds));
    Rng rng(414);
    Svf narrow;
    Svf airy;
    for (size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        const double centre = 900.0 * std::pow(5200.0 / 900.0, SmoothStep(u / 0.8));
        const double env = u < 0.25 ? std::sin(0.5 * kPi * u / 0.25) : std::pow((1.0 - u) / 0.75, 3.0);
        const double n = rng.Bipolar();
        out[i] = env * (narrow.Band(n, centre, 4.0) + 0.3 * airy.High(n, centre * 1.5));
    }
    return out;
}

// Grain poured into a bowl: a soft wooden knock, then a patter of tiny high ticks that thins out.
Buffer Feed() {
    const double seconds = 0.5;
    Buffer out(Samples(seconds), 0.0);
    MixAt(out, 0, Thump(520.0, 260.0, 0.01, 0.03, 0.12), 0.7);
    Rng rng(717);
    for (int k = 0; k < 26; ++k) {
        const double t = 0.02 + 0.38 * std::pow(rng.Uniform(), 1.6);
        const double hz = rng.Range(2600.0, 5200.0);
        const Buffer grain =
            NoiseBurst(7000 + static_cast<uint64_t>(k), 0.03, 0.0005, 0.004, NoiseShape::Band, hz, 3.0);
        MixAt(out, Samples(t), grain, rng.Range(0.35, 0.8) * (1.0 - 0.6 * t / 0.4));
    }
    out.resize(Samples(seconds));
    return out;
}

//-----------------------------------------------------------------------------
// [SECTION] Crowd
//-----------------------------------------------------------------------------

// One shouting voice: a buzzy source through two vowel formants with its own wobble and pitch bend.
struct VoiceDef {
    double hz;
    double bendUp, bendDown;  // semitones up at the start of the shout, then down by its end
    double seconds;
    double attackSeconds;
    double wobbleHz, wobbleDepth;
    Vowel vowel;
    double breath;
    uint64_t seed;
};

Buffer CrowdVoice(const VoiceDef& def) {
    Buffer out(Samples(def.seconds));
    Rng rng(def.seed);
    Saw saw(rng.Uniform());
    Svf f1;
    Svf f2;
    Svf f3;
    Svf breathFilter;
    const double wobblePhase = rng.Uniform() * kTwoPi;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / def.seconds;
        const double bend = def.bendUp * SmoothStep(u / 0.2) - def.bendDown * SmoothStep((u - 0.2) / 0.8);
        const double hz = def.hz * std::pow(2.0, bend / 12.0) * (1.0 + 0.008 * std::sin(kTwoPi * 5.0 * t));
        const double src = saw.Next(hz) + def.breath * breathFilter.High(rng.Bipolar(), 800.0);
        const double shaped = f1.Band(src, def.vowel.f1, 4.0) + 0.7 * f2.Band(src, def.vowel.f2, 5.0) +
                              0.4 * f3.Band(src, 2900.0, 4.0);
        const double wobble =
            1.0 - def.wobbleDepth * (0.5 + 0.5 * std::sin(kTwoPi * def.wobbleHz * t + wobblePhase));
        const double env = SmoothStep(t / def.attackSeconds) * SmoothStep((1.0 - u) / 0.45);
        out[i] = shaped * wobble * env;
    }
    return out;
}

Buffer Cheer() {
    const double seconds = 2.5;
    Buffer out(Samples(seconds), 0.0);
    Rng rng(707);

    // A broad bed of filtered noise under everything: the crowd you cannot pick voices out of.
    Svf bedLow;
    Svf bedHigh;
    const double lfoPhase[3] = {rng.Uniform() * kTwoPi, rng.Uniform() * kTwoPi, rng.Uniform() * kTwoPi};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = rng.Bipolar();
        const double wobble = 1.0 + 0.25 * std::sin(kTwoPi * 3.1 * t + lfoPhase[0]) +
                              0.2 * std::sin(kTwoPi * 5.3 * t + lfoPhase[1]) +
                              0.15 * std::sin(kTwoPi * 8.7 * t + lfoPhase[2]);
        out[i] = wobble * (bedLow.Band(n, 1000.0, 0.7) + bedHigh.Band(n, 2800.0, 1.0)) * 0.6;
    }

    const Vowel vowels[] = {{750.0, 1200.0}, {650.0, 1800.0}, {800.0, 1400.0}, {550.0, 1900.0}};
    for (int v = 0; v < 28; ++v) {
        const bool high = v % 3 == 0;
        const VoiceDef def{.hz = high ? rng.Range(300.0, 420.0) : rng.Range(150.0, 260.0),
                           .bendUp = rng.Range(1.0, 4.0),
                           .bendDown = rng.Range(2.0, 6.0),
                           .seconds = rng.Range(0.6, 1.5),
                           .attackSeconds = rng.Range(0.04, 0.12),
                           .wobbleHz = rng.Range(4.0, 9.0),
                           .wobbleDepth = rng.Range(0.2, 0.5),
                           .vowel = vowels[v % 4],
                           .breath = 0.4,
                           .seed = 7000 + static_cast<uint64_t>(v)};
        const double onset = rng.Range(0.0, 0.7);
        MixAt(out, Samples(onset), CrowdVoice(def), rng.Range(0.25, 0.5));
    }

    for (int c = 0; c < 45; ++c) {
        const Buffer clap = NoiseBurst(7100 + static_cast<uint64_t>(c), 0.06, 0.001, 0.012, NoiseShape::Band,
                                       rng.Range(1100.0, 2000.0), 1.4);
        MixAt(out, Samples(rng.Range(0.25, 1.9)), clap, rng.Range(0.5, 1.1));
    }

    out.resize(Samples(seconds));
    // Swells to a roar and dies away.
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] *= SmoothStep(t / 0.6) * (t < 1.1 ? 1.0 : std::pow(1.0 - SmoothStep((t - 1.1) / 1.4), 1.3));
    }
    return out;
}

// "Awww": a few detuned low voices sagging downwards together.
Buffer Groan() {
    const double seconds = 1.8;
    Buffer out(Samples(seconds), 0.0);
    Rng rng(808);
    for (int v = 0; v < 7; ++v) {
        const double onset = rng.Range(0.0, 0.15);
        const double length = seconds - onset;
        const double base = (v % 2 == 0 ? 170.0 : 230.0) * std::pow(2.0, rng.Range(-0.25, 0.25) / 12.0);
        Saw saw(rng.Uniform());
        Svf f1;
        Svf f2;
        Svf tone;
        const double vibPhase = rng.Uniform() * kTwoPi;
        Buffer voice(Samples(length));
        for (size_t i = 0; i < voice.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double u = t / length;
            const double bend = 1.0 * SmoothStep(u / 0.12) - 8.0 * std::pow(SmoothStep((u - 0.1) / 0.9), 0.8);
            const double hz =
                base * std::pow(2.0, bend / 12.0) * (1.0 + 0.01 * std::sin(kTwoPi * 5.0 * t + vibPhase));
            const double src = tone.Low(saw.Next(hz), 2000.0);
            const double shaped =
                f1.Band(src, Lerp(680.0, 480.0, u), 3.0) + 0.6 * f2.Band(src, Lerp(1050.0, 820.0, u), 4.0);
            const double env = SmoothStep(t / 0.15) * std::pow(1.0 - SmoothStep((u - 0.35) / 0.65), 1.5);
            voice[i] = (shaped + 0.3 * src) * env;
        }
        MixAt(out, Samples(onset), voice, 0.3);
    }
    const Buffer breath = NoiseBurst(809, seconds, 0.2, 0.6, NoiseShape::Low, 700.0, 0.7);
    MixAt(out, 0, breath, 0.5);
    out.resize(Samples(seconds));
    return out;
}

//-----------------------------------------------------------------------------
// [SECTION] Interface and prizes
//-----------------------------------------------------------------------------

// Odd harmonics only, so it sounds square without aliasing.
double SquareIsh(double phase, double hz) {
    double v = 0.0;
    for (int k = 1; k <= 9 && hz * k < kRate * 0.45; k += 2) {
        v += std::sin(phase * k) / k;
    }
    return v;
}

Buffer Coin() {
    const double seconds = 0.3;
    const double split = 0.075;
    Buffer out(Samples(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = t < split ? MidiToHz(83) : MidiToHz(88);
        phase += kTwoPi * hz / kRate;
        const double env = t < split ? 1.0 : std::exp(-(t - split) / 0.07);
        out[i] = SquareIsh(phase, hz) * env;
    }
    FadeTail(out);
    return out;
}

Buffer Click() {
    const double seconds = 0.05;
    Buffer out(Samples(seconds), 0.0);
    // Starts a touch after zero so the file's fade-in does not soften the tick itself.
    const double onset = 0.005;
    Rng rng(909);
    Svf hp;
    for (size_t i = Samples(onset); i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - onset;
        const double ping = std::sin(kTwoPi * 2300.0 * t) * std::exp(-t / 0.004);
        const double body = std::sin(kTwoPi * 750.0 * t) * std::exp(-t / 0.007);
        const double tick = hp.High(rng.Bipolar(), 3000.0) * std::exp(-t / 0.0015);
        out[i] = ping + 0.5 * body + 0.8 * tick;
    }
    return out;
}

const std::vector<Partial> kDing = {{1.0, 1.0, 0.35}, {2.0, 0.35, 0.18}, {3.0, 0.12, 0.1}, {4.2, 0.05, 0.05}};

// A rooster grows a level: four quick square-ish steps up a major arpeggio, the last held, with a ding on
// top.
Buffer LevelUp() {
    const double seconds = 0.9;
    Buffer out(Samples(seconds), 0.0);
    const double notes[] = {72, 76, 79, 84};
    const double step = 0.085;
    for (int n = 0; n < 4; ++n) {
        const bool last = n == 3;
        const double hz = MidiToHz(notes[n]);
        const double length = last ? 0.55 : step * 1.2;
        Buffer tone(Samples(length), 0.0);
        double phase = 0.0;
        for (size_t i = 0; i < tone.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += kTwoPi * hz / kRate;
            const double attack = std::min(1.0, t / 0.004);
            const double env = attack * (last ? std::exp(-t / 0.22) : std::exp(-t / 0.06));
            tone[i] = SquareIsh(phase, hz) * env;
        }
        MixAt(out, Samples(step * n), tone, 0.55);
    }
    MixAt(out, Samples(step * 3), Bell(MidiToHz(96), 0.55, kDing, 0.002), 0.5);
    FadeTail(out);
    return out;
}

// The volume slider's preview: one soft round blip, so the new loudness is heard at once.
Buffer VolumeTick() {
    const double seconds = 0.12;
    Buffer out(Samples(seconds), 0.0);
    const double hz = MidiToHz(81);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.03);
        out[i] = (std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2 * hz * t)) * env;
    }
    FadeTail(out);
    return out;
}

Buffer GachaPlain() {
    return Bell(MidiToHz(84), 1.0, kDing, 0.003);
}

// Quick rising arpeggio of dings with a scatter of high twinkles and a trembling pad underneath.
Buffer GachaBright() {
    const double seconds = 1.4;
    Buffer out(Samples(seconds), 0.0);
    const double notes[] = {84, 88, 91, 96, 100};
    for (int n = 0; n < 5; ++n) {
        const bool last = n == 4;
        std::vector<Partial> partials = kDing;
        for (Partial& p : partials) {
            p.decaySeconds *= last ? 1.6 : 0.7;
        }
        MixAt(out, Samples(0.06 * n), Bell(MidiToHz(notes[n]), seconds - 0.06 * n, partials),
              last ? 0.8 : 0.55);
    }
    Rng rng(1001);
    const double sparkle[] = {96, 98, 100, 103, 105, 108};
    for (int s = 0; s < 36; ++s) {
        const double onset = rng.Range(0.15, 1.2);
        const double gain = 0.22 * (1.0 - (onset - 0.15) / 1.2);
        const double hz = MidiToHz(sparkle[rng.Next() % 6]);
        MixAt(out, Samples(onset), Bell(hz, 0.2, {{1.0, 1.0, rng.Range(0.03, 0.08)}}, 0.001), gain);
    }
    Buffer pad(Samples(seconds), 0.0);
    for (size_t i = 0; i < pad.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (double note : {84.0, 88.0, 91.0}) {
            const double hz = MidiToHz(note);
            v += std::sin(kTwoPi * hz * 1.002 * t) + std::sin(kTwoPi * hz * 0.998 * t);
        }
        const double tremolo = 0.7 + 0.3 * std::sin(kTwoPi * 7.0 * t);
        pad[i] = v * tremolo * SmoothStep(t / 0.3) * (1.0 - SmoothStep((t - 0.5) / 0.9));
    }
    MixAt(out, 0, pad, 0.05);
    out.resize(Samples(seconds));
    return out;
}

// A brass voice: two detuned saws whose low-pass opens with loudness, as a horn gets brighter when blown
// harder, with a small lip scoop into each note and vibrato that arrives late on held ones.
Buffer Brass(double note, double seconds) {
    const double release = 0.07;
    Buffer out(Samples(seconds + release));
    Saw a(0.0);
    Saw b(0.5);
    Svf filter;
    const double base = MidiToHz(note);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double scoop = -0.35 * std::exp(-t / 0.025);
        const double vibrato = 0.12 * SmoothStep((t - 0.25) / 0.3) * std::sin(kTwoPi * 5.5 * t);
        const double hz = base * std::pow(2.0, (scoop + vibrato) / 12.0);
        double env = std::min(1.0, t / 0.03);
        env *= 0.85 + 0.25 * std::exp(-t / 0.06);
        if (t > seconds) {
            env *= 1.0 - SmoothStep((t - seconds) / release);
        }
        const double cutoff = base * (1.2 + 7.0 * env);
        out[i] = env * filter.Low(a.Next(hz * 1.002) + b.Next(hz * 0.998), cutoff, 0.8);
    }
    return out;
}

Buffer GachaFanfare() {
    const double seconds = 1.8;
    Buffer out(Samples(seconds), 0.0);
    struct Note {
        double start, length, note, gain;
    };
    const Note notes[] = {
        {0.00, 0.09, 67, 0.8},  {0.12, 0.09, 67, 0.8}, {0.24, 0.09, 67, 0.8}, {0.36, 0.24, 72, 0.9},
        {0.64, 0.10, 76, 0.85}, {0.78, 0.85, 79, 1.0}, {0.78, 0.85, 76, 0.6}, {0.78, 0.85, 72, 0.6},
        {0.78, 0.85, 60, 0.6},  {0.78, 0.85, 55, 0.5},
    };
    for (const Note& n : notes) {
        MixAt(out, Samples(n.start), Brass(n.note, n.length), 0.25 * n.gain);
    }
    const Buffer crash = NoiseBurst(1101, 1.0, 0.003, 0.35, NoiseShape::High, 5000.0, 0.7);
    MixAt(out, Samples(0.78), crash, 0.15);
    MixAt(out, Samples(0.78), Thump(110.0, 55.0, 0.05, 0.25, 0.8), 0.5);
    out.resize(Samples(seconds));
    return out;
}

// The arcade's win: a quick rising brass call (G4 C5 E5) onto a held G5 over C, with a bright ding on top.
Buffer WinSting() {
    const double seconds = 1.2;
    Buffer out(Samples(seconds), 0.0);
    const struct {
        double start, length, note, gain;
    } notes[] = {{0.00, 0.08, 67, 0.8}, {0.10, 0.08, 72, 0.85}, {0.20, 0.08, 76, 0.9},
                 {0.30, 0.70, 79, 1.0}, {0.30, 0.70, 72, 0.55}, {0.30, 0.70, 64, 0.5}};
    for (const auto& n : notes) MixAt(out, Samples(n.start), Brass(n.note, n.length), 0.26 * n.gain);
    MixAt(out, Samples(0.30), Bell(MidiToHz(91), 0.8, kDing, 0.002), 0.25);
    MixAt(out, Samples(0.30), Thump(120.0, 60.0, 0.04, 0.2, 0.6), 0.4);
    out.resize(Samples(seconds));
    return out;
}

// The arcade's loss: a muted horn sliding down three semitone steps, the last one long and wobbling.
Buffer LoseSting() {
    const double seconds = 1.3;
    Buffer out(Samples(seconds), 0.0);
    const double steps[] = {67, 66, 65};
    for (int k = 0; k < 3; ++k) MixAt(out, Samples(0.2 * k), Brass(steps[k], 0.16), 0.24);
    // The last note sags a semitone as it dies, with a slow "wah" from the closing filter.
    Saw a(0.0);
    Saw b(0.4);
    Svf filter;
    Buffer last(Samples(0.7));
    for (size_t i = 0; i < last.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = MidiToHz(64.0 - SmoothStep(t / 0.7) + 0.15 * std::sin(kTwoPi * 5.0 * t));
        const double env = std::min(1.0, t / 0.03) * (1.0 - SmoothStep((t - 0.45) / 0.25));
        const double wah = 500.0 + 900.0 * (0.5 + 0.5 * std::cos(kTwoPi * 2.2 * t));
        last[i] = env * filter.Low(a.Next(hz * 1.003) + b.Next(hz * 0.997), wah, 1.2);
    }
    MixAt(out, Samples(0.6), last, 0.3);
    out.resize(Samples(seconds));
    return out;
}

//-----------------------------------------------------------------------------
// [SECTION] Loops
//-----------------------------------------------------------------------------

// Sounds are placed by beat; each loop's length is a whole number of beats and of samples.
struct LoopClock {
    double bpm;
    double Seconds(double beat) const { return beat * 60.0 / bpm; }
};

Buffer Kick() {
    Buffer k = Thump(150.0, 45.0, 0.035, 0.16, 0.45);
    const Buffer click = NoiseBurst(1201, 0.02, 0.0005, 0.003, NoiseShape::Band, 3000.0, 0.7);
    MixAt(k, 0, click, 0.3);
    return k;
}

Buffer Snare(uint64_t seed) {
    Buffer s = NoiseBurst(seed, 0.3, 0.001, 0.07, NoiseShape::High, 1500.0, 0.7);
    MixAt(s, 0, Thump(260.0, 185.0, 0.02, 0.06, 0.25), 0.8);
    return s;
}

Buffer HiHat(uint64_t seed, bool open) {
    return NoiseBurst(seed, open ? 0.3 : 0.08, 0.0005, open ? 0.09 : 0.018, NoiseShape::High, 7500.0, 0.8);
}

// Two bamboo sticks knocked together: two hollow resonances and a short crack.
Buffer BambooClack(uint64_t seed) {
    Buffer c = Bell(880.0, 0.12, {{1.0, 1.0, 0.025}, {1.63, 0.5, 0.015}}, 0.0005);
    MixAt(c, 0, NoiseBurst(seed, 0.02, 0.0003, 0.002, NoiseShape::Band, 2500.0, 1.0), 0.6);
    return c;
}

// A cheerful village dance in 3/4: plucked melody with a soft echo, oom-pah-pah bass and strummed chords,
// bamboo sticks and a shaker. 105 BPM puts a beat at exactly 25200 samples, and eight bars make 13.7 s.
Buffer MenuTune() {
    const LoopClock clock{105.0};
    const int beats = 24;
    Buffer loop(Samples(clock.Seconds(beats)), 0.0);

    struct Note {
        double beat, length, note;
    };
    const Note melody[] = {
        {0, 1, 74},    {1, 0.5, 71},    {1.5, 0.5, 72},  {2, 1, 74},                        // G
        {3, 1, 76},    {4, 1, 79},      {5, 1, 76},                                         // C
        {6, 1, 74},    {7, 0.5, 72},    {7.5, 0.5, 71},  {8, 1, 69},                        // D
        {9, 0.5, 71},  {9.5, 0.5, 72},  {10, 1, 74},     {11, 1, 67},                       // G
        {12, 1, 71},   {13, 0.5, 76},   {13.5, 0.5, 78}, {14, 1, 79},                       // Em
        {15, 1, 76},   {16, 0.5, 72},   {16.5, 0.5, 76}, {17, 1, 79},                       // C
        {18, 1, 78},   {19, 0.5, 76},   {19.5, 0.5, 74}, {20, 0.5, 72},   {20.5, 0.5, 69},  // D7
        {21, 1.5, 67}, {22.5, 0.5, 69}, {23, 0.5, 71},   {23.5, 0.5, 72},                   // G, leading back
    };
    uint64_t seed = 2000;
    for (const Note& n : melody) {
        const PluckDef def{
            .brightness = 0.85, .pick = 0.13, .t60 = 1.4, .releaseSeconds = 0.1, .seed = ++seed};
        const Buffer pluck = Pluck(MidiToHz(n.note), clock.Seconds(n.length) + 0.05, def);
        MixWrapped(loop, clock.Seconds(n.beat), pluck, 0.5);
        MixWrapped(loop, clock.Seconds(n.beat + 0.75), pluck, 0.14);
    }

    struct Chord {
        double root;
        double tones[3];
    };
    const Chord chords[8] = {
        {43, {55, 59, 62}}, {48, {55, 60, 64}}, {50, {54, 57, 62}}, {43, {55, 59, 62}},
        {40, {55, 59, 64}}, {48, {55, 60, 64}}, {50, {54, 60, 62}}, {43, {55, 59, 62}},
    };
    for (int bar = 0; bar < 8; ++bar) {
        const double b = bar * 3.0;
        const Chord& c = chords[bar];
        const PluckDef bass{
            .brightness = 0.35, .pick = 0.3, .t60 = 2.0, .releaseSeconds = 0.1, .seed = ++seed};
        MixWrapped(loop, clock.Seconds(b), Pluck(MidiToHz(c.root), clock.Seconds(2.0), bass), 0.6);
        for (double beat : {1.0, 2.0}) {
            for (int s = 0; s < 3; ++s) {
                const PluckDef strum{
                    .brightness = 0.5, .pick = 0.25, .t60 = 0.8, .releaseSeconds = 0.06, .seed = ++seed};
                MixWrapped(loop, clock.Seconds(b + beat) + 0.012 * s,
                           Pluck(MidiToHz(c.tones[s]), clock.Seconds(0.6), strum), 0.17);
            }
        }
        MixWrapped(loop, clock.Seconds(b), Thump(95.0, 62.0, 0.03, 0.12, 0.4), 0.35);
        MixWrapped(loop, clock.Seconds(b + 1.0), BambooClack(++seed), 0.22);
        MixWrapped(loop, clock.Seconds(b + 2.0), BambooClack(++seed), 0.18);
        for (double off : {0.5, 1.5, 2.5}) {
            MixWrapped(loop, clock.Seconds(b + off),
                       NoiseBurst(++seed, 0.12, 0.012, 0.03, NoiseShape::High, 6000.0, 0.7), 0.06);
        }
    }
    return loop;
}

// Kick and snare in a syncopated rock beat, hats busier every other bar, and a tom fill that runs into the
// top.
void AddMatchDrums(Buffer& loop, const LoopClock& clock, uint64_t& seed) {
    const Buffer kick = Kick();
    for (int bar = 0; bar < 4; ++bar) {
        const double b = bar * 4.0;
        const bool fill = bar == 3;
        for (double k : {0.0, 0.75, 2.0, 2.5}) {
            MixWrapped(loop, clock.Seconds(b + k), kick, 0.9);
        }
        MixWrapped(loop, clock.Seconds(b + 1.0), Snare(++seed), 0.55);
        if (!fill) {
            MixWrapped(loop, clock.Seconds(b + 3.0), Snare(++seed), 0.55);
        }
        const bool busy = bar % 2 == 1;
        for (int s = 0; s < 16; ++s) {
            const double at = s * 0.25;
            if (fill && at >= 3.0) {
                break;
            }
            const bool eighth = s % 2 == 0;
            if (!eighth && !busy) {
                continue;
            }
            const bool open = s == 14;
            MixWrapped(loop, clock.Seconds(b + at), HiHat(++seed, open),
                       eighth ? (s % 4 == 2 ? 0.22 : 0.15) : 0.08);
        }
        if (fill) {
            const double toms[] = {210.0, 175.0, 140.0, 110.0};
            for (int t = 0; t < 4; ++t) {
                MixWrapped(loop, clock.Seconds(b + 3.0 + 0.25 * t),
                           Thump(toms[t] * 1.4, toms[t], 0.03, 0.15, 0.4), 0.5);
            }
        }
    }
    MixWrapped(loop, 0.0, NoiseBurst(++seed, 1.5, 0.002, 0.45, NoiseShape::High, 4500.0, 0.7), 0.25);
}

// A driving fight loop in E minor: palm-muted plucked bass in eighths, a busy kit and a small plucked hook.
// 120 BPM makes 16 beats exactly 8 s; the tom fill at the end runs straight into the first bar.
Buffer MatchTune() {
    const LoopClock clock{120.0};
    const int beats = 16;
    Buffer loop(Samples(clock.Seconds(beats)), 0.0);
    uint64_t seed = 3000;

    const double bass[4][8] = {
        {40, 40, 52, 40, 40, 43, 40, 41},
        {40, 40, 52, 40, 43, 45, 43, 41},
        {40, 40, 52, 40, 40, 43, 40, 41},
        {45, 45, 43, 43, 41, 41, 40, 47},
    };
    for (int bar = 0; bar < 4; ++bar) {
        for (int e = 0; e < 8; ++e) {
            const PluckDef def{
                .brightness = 0.6, .pick = 0.18, .t60 = 0.9, .releaseSeconds = 0.04, .seed = ++seed};
            const double accent = e % 2 == 0 ? 1.0 : 0.75;
            MixWrapped(loop, clock.Seconds(bar * 4 + e * 0.5), Pluck(MidiToHz(bass[bar][e]), 0.2, def),
                       0.55 * accent);
        }
    }

    AddMatchDrums(loop, clock, seed);

    struct Hook {
        double beat, note;
    };
    const Hook hook[] = {{0.0, 71}, {0.75, 76}, {1.5, 71}, {3.0, 74}, {3.5, 76}};
    for (int bar = 0; bar < 4; ++bar) {
        for (const Hook& h : hook) {
            const double note = bar == 3 && h.beat >= 3.0 ? h.note - 2 : h.note;
            const PluckDef def{
                .brightness = 0.9, .pick = 0.12, .t60 = 0.7, .releaseSeconds = 0.05, .seed = ++seed};
            MixWrapped(loop, clock.Seconds(bar * 4 + h.beat), Pluck(MidiToHz(note), 0.18, def), 0.16);
        }
    }
    return loop;
}

}  // namespace

//-----------------------------------------------------------------------------
// [SECTION] Main
//-----------------------------------------------------------------------------

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", outDir.string().c_str(), ec.message().c_str());
        return 1;
    }

    struct Sound {
        const char* file;
        std::function<Buffer()> make;
        bool loops;
    };
    const Sound sounds[] = {
        {"crow_1.wav", [] { return Crow(CrowOne()); }, false},
        {"crow_2.wav", [] { return Crow(CrowTwo()); }, false},
        {"crow_3.wav", [] { return Crow(CrowThree()); }, false},
        {"whoosh.wav", Whoosh, false},
        {"thud.wav", Thud, false},
        {"miss.wav", Miss, false},
        {"feed.wav", Feed, false},
        {"win_sting.wav", WinSting, false},
        {"lose_sting.wav", LoseSting, false},
        {"crit_sting.wav", CritSting, false},
        {"cheer.wav", Cheer, false},
        {"groan.wav", Groan, false},
        {"coin.wav", Coin, false},
        {"gacha_plain.wav", GachaPlain, false},
        {"gacha_bright.wav", GachaBright, false},
        {"gacha_fanfare.wav", GachaFanfare, false},
        {"click.wav", Click, false},
        {"level_up.wav", LevelUp, false},
        {"volume_tick.wav", VolumeTick, false},
        {"menu_tune.wav", MenuTune, true},
        {"match_tune.wav", MatchTune, true},
    };
    int failures = 0;
    for (const Sound& s : sounds) {
        Buffer buf = s.make();
        if (s.loops) {
            FinishLoop(buf);
        } else {
            FinishOneShot(buf);
        }
        if (!WriteWav(outDir / s.file, buf)) {
            std::fprintf(stderr, "sfxgen: could not write %s\n", (outDir / s.file).string().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
