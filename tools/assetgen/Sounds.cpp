#include "Sounds.hpp"

#include "Synth.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPeak = 0.89f; // about -1 dBFS

// Makes a loop of `seconds` from a clip rendered `overlap` seconds longer: the extra tail is cross-faded
// into the head, so the last sample runs on into the first without a seam.
Sound closeLoop(const Sound& rendered, float seconds, float overlap) {
    Sound loop(seconds);
    const size_t fade = static_cast<size_t>(overlap * kSoundRate);
    for (size_t i = 0; i < loop.size(); ++i) {
        loop.samples[i] = rendered.samples[i];
        if (i < fade) {
            const float in = static_cast<float>(i) / static_cast<float>(fade);
            loop.samples[i] = rendered.samples[i] * in + rendered.samples[loop.size() + i] * (1.0f - in);
        }
    }
    return loop;
}

// A struck, decaying tone with a few partials: bells, chimes, the stinger notes.
float bell(float t, float frequency, float decay) {
    if (t < 0.0f) {
        return 0.0f;
    }
    const float env = envelope(t, 0.004f, decay);
    return env * (std::sin(kTwoPi * frequency * t) +
                  0.35f * std::sin(kTwoPi * 2.0f * frequency * t) * std::exp(-t * 3.0f) +
                  0.15f * std::sin(kTwoPi * 3.01f * frequency * t) * std::exp(-t * 6.0f));
}

} // namespace

Sound swingSound(bool heavy) {
    // Air torn by the blade: noise through a band-pass that sweeps up and back down with the swing.
    const float length = heavy ? 0.45f : 0.32f;
    const float low = heavy ? 220.0f : 450.0f;
    const float high = heavy ? 1300.0f : 2600.0f;
    Sound sound(length);
    NoiseSource noise(heavy ? 11 : 7);
    Biquad band(Biquad::Kind::BandPass, low, 1.4f);
    Oscillator hum;
    for (size_t i = 0; i < sound.size(); ++i) {
        const float t = sound.time(i);
        const float sweep = std::sin(std::numbers::pi_v<float> * t / length);
        band.set(low + (high - low) * sweep * sweep, heavy ? 1.1f : 1.5f);
        float value = band.process(noise.next()) * window(t, length);
        if (heavy) {
            value += 0.25f * hum.sine(70.0f + 40.0f * sweep) * window(t, length);
        }
        sound.samples[i] = value;
    }
    sound.normalise(kPeak * (heavy ? 1.0f : 0.85f));
    return sound;
}

Sound bladeHitSound() {
    // A dull thwack into the body with a short metallic ring from the blade.
    Sound sound(0.3f);
    NoiseSource noise(23);
    Biquad crack(Biquad::Kind::LowPass, 2800.0f, 0.7f);
    Oscillator thud;
    for (size_t i = 0; i < sound.size(); ++i) {
        const float t = sound.time(i);
        float value = 0.9f * crack.process(noise.next()) * envelope(t, 0.001f, 0.018f);
        value += 0.8f * thud.sine(150.0f - 60.0f * std::min(1.0f, t / 0.12f)) * envelope(t, 0.002f, 0.06f);
        for (float partial : {1270.0f, 2835.0f, 4160.0f}) {
            value += 0.12f * std::sin(kTwoPi * partial * t) * envelope(t, 0.001f, 0.07f);
        }
        sound.samples[i] = value;
    }
    sound.fadeEnds(0.004f);
    sound.normalise(kPeak);
    return sound;
}

Sound playerHurtSound() {
    // A heavy blow on the player: a falling low punch, a crunch, and a short grunt-like buzz.
    Sound sound(0.36f);
    NoiseSource noise(31);
    Biquad crunch(Biquad::Kind::LowPass, 1200.0f, 0.9f);
    Biquad formant(Biquad::Kind::BandPass, 650.0f, 3.0f);
    Oscillator punch;
    Oscillator voice;
    for (size_t i = 0; i < sound.size(); ++i) {
        const float t = sound.time(i);
        float value =
            1.0f * punch.sine(110.0f - 55.0f * std::min(1.0f, t / 0.2f)) * envelope(t, 0.002f, 0.09f);
        value += 0.7f * crunch.process(noise.next()) * envelope(t, 0.001f, 0.035f);
        value += 0.9f * formant.process(voice.saw(165.0f - 50.0f * t)) * window(t - 0.02f, 0.24f);
        sound.samples[i] = value;
    }
    sound.fadeEnds(0.004f);
    sound.normalise(kPeak);
    return sound;
}

Sound deathSound(const DeathCry& cry) {
    // A growl that sinks and fades.
    const float length = cry.length;
    Sound sound(length);
    NoiseSource noise(cry.seed);
    Biquad tone(Biquad::Kind::LowPass, 1200.0f, 1.2f);
    Biquad rumble(Biquad::Kind::LowPass, 160.0f, 0.8f);
    Oscillator first;
    Oscillator second;
    const float start = cry.startPitch;
    const float end = cry.endPitch;
    for (size_t i = 0; i < sound.size(); ++i) {
        const float t = sound.time(i);
        const float x = t / length;
        const float pitch = start * std::pow(end / start, x);
        float voice = first.saw(pitch) + (cry.fifth > 0.0f ? cry.fifth * second.saw(pitch * 1.5f) : 0.0f);
        tone.set(1400.0f - 1000.0f * x, 1.2f);
        const float tremolo = 0.75f + 0.25f * std::sin(kTwoPi * cry.tremoloRate * t);
        float value = tone.process(voice) * tremolo * envelope(t, 0.03f, length * 0.4f);
        value += cry.rumble * rumble.process(noise.next()) * envelope(t, 0.05f, length * 0.5f);
        sound.samples[i] = value;
    }
    sound.fadeEnds(0.01f);
    sound.normalise(kPeak);
    return sound;
}

Sound footstepSound() {
    // A boot on stone: a short low knock and the scuff of grit.
    Sound sound(0.15f);
    NoiseSource noise(53);
    Biquad scuff(Biquad::Kind::LowPass, 1800.0f, 0.7f);
    Biquad grit(Biquad::Kind::HighPass, 3500.0f, 0.7f);
    Oscillator knock;
    for (size_t i = 0; i < sound.size(); ++i) {
        const float t = sound.time(i);
        const float n = noise.next();
        float value =
            0.9f * knock.sine(95.0f - 30.0f * std::min(1.0f, t / 0.05f)) * envelope(t, 0.001f, 0.025f);
        value += 0.6f * scuff.process(n) * envelope(t, 0.002f, 0.02f);
        value += 0.25f * grit.process(n) * envelope(t - 0.01f, 0.001f, 0.008f);
        sound.samples[i] = value;
    }
    sound.fadeEnds(0.003f);
    sound.normalise(kPeak * 0.8f);
    return sound;
}

Sound chestOpenSound() {
    // The old hinge creaks (stick-slip: a pulse train whose rate wanders, ringing two wood resonances),
    // then the lid knocks against its stop.
    Sound sound(1.0f);
    Biquad woodLow(Biquad::Kind::BandPass, 620.0f, 9.0f);
    Biquad woodHigh(Biquad::Kind::BandPass, 1450.0f, 12.0f);
    Oscillator knock;
    float pulsePhase = 0.0f;
    for (size_t i = 0; i < sound.size(); ++i) {
        const float t = sound.time(i);
        const float rate = 30.0f + 25.0f * std::sin(kTwoPi * 0.9f * t) + 8.0f * std::sin(kTwoPi * 3.7f * t);
        pulsePhase += rate / kSoundRate;
        float pulse = 0.0f;
        if (pulsePhase >= 1.0f) {
            pulsePhase -= 1.0f;
            pulse = 1.0f;
        }
        const float creakGain = window(t, 0.82f);
        float value = creakGain * (woodLow.process(pulse) + 0.6f * woodHigh.process(pulse)) * 6.0f;
        value += 0.8f * knock.sine(120.0f) * envelope(t - 0.84f, 0.002f, 0.05f);
        sound.samples[i] = value;
    }
    sound.fadeEnds(0.005f);
    sound.normalise(kPeak * 0.9f);
    return sound;
}

Sound healingLoopSound() {
    // A soft shimmer: a high chord whose voices swell in turn, and sparkling pings. Every frequency is
    // a whole number of cycles over the two seconds, and the pings wrap around, so the loop is seamless.
    constexpr float kLength = 2.0f;
    Sound sound(kLength);
    const std::array<float, 4> chord{880.0f, 1320.0f, 1760.0f, 2640.0f};
    const std::array<float, 4> swell{0.5f, 1.0f, 1.5f, 0.5f};
    for (size_t i = 0; i < sound.size(); ++i) {
        const float t = sound.time(i);
        float value = 0.0f;
        for (size_t v = 0; v < chord.size(); ++v) {
            const float gain = 0.55f + 0.45f * std::sin(kTwoPi * swell[v] * t + static_cast<float>(v));
            value += 0.25f * gain * std::sin(kTwoPi * chord[v] * t);
        }
        sound.samples[i] = value;
    }
    NoiseSource random(61);
    for (int ping = 0; ping < 14; ++ping) {
        const float start = random.uniform() * kLength;
        const float frequency = std::round(3000.0f + 2500.0f * random.uniform());
        const float gain = 0.15f + 0.2f * random.uniform();
        for (size_t i = 0; i < sound.size(); ++i) {
            float t = sound.time(i) - start;
            if (t < 0.0f) {
                t += kLength;
            }
            if (t < 0.4f) {
                sound.samples[i] += gain * std::sin(kTwoPi * frequency * t) * envelope(t, 0.003f, 0.08f);
            }
        }
    }
    sound.normalise(kPeak * 0.7f);
    return sound;
}

Sound stingerSound(bool victory) {
    Sound sound(victory ? 1.5f : 1.8f);
    if (victory) {
        // A rising major arpeggio that rings on as a chord.
        const std::array<float, 4> notes{523.25f, 659.25f, 783.99f, 1046.5f};
        for (size_t i = 0; i < sound.size(); ++i) {
            const float t = sound.time(i);
            float value = 0.0f;
            for (size_t n = 0; n < notes.size(); ++n) {
                value += bell(t - 0.13f * static_cast<float>(n), notes[n], 0.7f);
            }
            sound.samples[i] = value;
        }
    } else {
        // A falling minor line over a low drone that dies away.
        const std::array<float, 3> notes{220.0f, 174.61f, 146.83f};
        Biquad dark(Biquad::Kind::LowPass, 900.0f, 0.8f);
        Oscillator drone;
        for (size_t i = 0; i < sound.size(); ++i) {
            const float t = sound.time(i);
            float value = 0.0f;
            for (size_t n = 0; n < notes.size(); ++n) {
                value += bell(t - 0.3f * static_cast<float>(n), notes[n], 0.5f);
            }
            value += 0.8f * dark.process(drone.saw(73.42f)) * envelope(t - 0.6f, 0.15f, 0.5f);
            sound.samples[i] = value;
        }
    }
    sound.fadeEnds(0.02f);
    sound.normalise(kPeak);
    return sound;
}

Sound ambientLoopSound() {
    // The dungeon's air: a low drone that breathes, a draught, and the torch crackling. The drone's
    // frequencies are whole cycles over the loop; the noise parts are closed by a cross-fade.
    constexpr float kLength = 3.0f;
    constexpr float kOverlap = 0.4f;
    Sound rendered(kLength + kOverlap);
    NoiseSource noise(71);
    NoiseSource pops(73);
    Biquad draught(Biquad::Kind::LowPass, 320.0f, 0.7f);
    Biquad crackle(Biquad::Kind::HighPass, 1800.0f, 0.7f);
    Biquad hiss(Biquad::Kind::BandPass, 4000.0f, 0.8f);
    float popLeft = 0.0f; // seconds left of the pop that is sounding
    float popGain = 0.0f;
    for (size_t i = 0; i < rendered.size(); ++i) {
        const float t = rendered.time(i);
        const float breath = 0.8f + 0.2f * std::sin(kTwoPi * t / kLength);
        float value = breath * (0.35f * std::sin(kTwoPi * 55.0f * t) + 0.2f * std::sin(kTwoPi * 82.0f * t) +
                                0.08f * std::sin(kTwoPi * 110.0f * t + 1.0f));
        value += 0.5f * draught.process(noise.next()) * (0.7f + 0.3f * std::sin(kTwoPi * 2.0f * t / kLength));
        // About seven pops a second, each a few milliseconds of bright noise at a random strength.
        if (popLeft <= 0.0f && pops.uniform() < 7.0f / kSoundRate) {
            popLeft = 0.002f + 0.006f * pops.uniform();
            popGain = 0.2f + 0.8f * pops.uniform() * pops.uniform();
        }
        const float n = noise.next();
        if (popLeft > 0.0f) {
            value += popGain * crackle.process(n);
            popLeft -= 1.0f / kSoundRate;
        } else {
            crackle.process(0.0f);
        }
        value += 0.03f * hiss.process(n);
        rendered.samples[i] = value;
    }
    Sound loop = closeLoop(rendered, kLength, kOverlap);
    loop.normalise(kPeak * 0.6f);
    return loop;
}

void writeSounds(const std::filesystem::path& assets) {
    const std::filesystem::path folder = assets / "sounds";
    swingSound(false).save(folder / "swing.wav");
    swingSound(true).save(folder / "swing_heavy.wav");
    bladeHitSound().save(folder / "blade_hit.wav");
    playerHurtSound().save(folder / "player_hurt.wav");
    deathSound(kGhoulCry).save(folder / "enemy_death.wav");
    deathSound(kBossCry).save(folder / "boss_death.wav");
    footstepSound().save(folder / "footstep.wav");
    chestOpenSound().save(folder / "chest_open.wav");
    healingLoopSound().save(folder / "healing_loop.wav");
    stingerSound(true).save(folder / "victory.wav");
    stingerSound(false).save(folder / "defeat.wav");
    ambientLoopSound().save(folder / "ambient_loop.wav");
}
