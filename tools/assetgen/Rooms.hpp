#pragma once

#include <filesystem>

// Every room model under assets/models/rooms (the four shape folders, the dead ends and the special rooms)
// with their shared material library and textures.
void writeRooms(const std::filesystem::path& assets);
