#pragma once

#include "Sound.hpp"

#include <cstdint>
#include <filesystem>

// The game's sounds, synthesised (there is no recorded material): each a short mono clip.
Sound swingSound(bool heavy);
Sound bladeHitSound();
Sound playerHurtSound();
// How one kind's death cry differs: its length, noise seed, the pitch it sinks through, a second voice a
// fifth above (0: none), the tremolo's rate and the rumble under it.
struct DeathCry {
    float length;
    std::uint32_t seed;
    float startPitch;
    float endPitch;
    float fifth;
    float tremoloRate;
    float rumble;
};
// The ghoul's growl, and the boss's: deeper and longer, over a rumble.
inline constexpr DeathCry kGhoulCry{.length = 0.85f,
                                    .seed = 41,
                                    .startPitch = 240.0f,
                                    .endPitch = 70.0f,
                                    .fifth = 0.0f,
                                    .tremoloRate = 9.0f,
                                    .rumble = 0.3f};
inline constexpr DeathCry kBossCry{.length = 1.5f,
                                   .seed = 43,
                                   .startPitch = 130.0f,
                                   .endPitch = 34.0f,
                                   .fifth = 0.7f,
                                   .tremoloRate = 5.0f,
                                   .rumble = 1.2f};
Sound deathSound(const DeathCry& cry);
Sound footstepSound();
Sound chestOpenSound();
Sound healingLoopSound(); // loops seamlessly
Sound stingerSound(bool victory);
Sound ambientLoopSound(); // loops seamlessly

// Writes every sound to ASSET_DIR/sounds/NAME.wav under the names the game loads.
void writeSounds(const std::filesystem::path& assets);
