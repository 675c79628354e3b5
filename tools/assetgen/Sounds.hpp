#pragma once

#include "Sound.hpp"

#include <filesystem>

// The game's sounds, synthesised (there is no recorded material): each a short mono clip.
Sound swingSound(bool heavy);
Sound bladeHitSound();
Sound playerHurtSound();
Sound deathSound(bool boss);
Sound footstepSound();
Sound chestOpenSound();
Sound healingLoopSound(); // loops seamlessly
Sound stingerSound(bool victory);
Sound ambientLoopSound(); // loops seamlessly

// Writes every sound to ASSET_DIR/sounds/NAME.wav under the names the game loads.
void writeSounds(const std::filesystem::path& assets);
