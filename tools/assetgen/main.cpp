// assetgen: writes every model, texture, sound and the font that the game loads from assets/.
//
// The output is deterministic and committed, so the game runs without this tool. After changing the
// generator, rebuild and rerun it from the repository root, then commit the changed files under assets/:
//
//   ./dev run cmake --build build --target assetgen && ./dev run build/assetgen [ASSET_DIR]
//
// ASSET_DIR defaults to "assets". Shaders under assets/shaders are not touched. The desktop icons go
// beside the other packaging files, into ASSET_DIR/../dist/icons. The font is an unmodified
// copy of DejaVu Sans Mono (its licence permits redistribution; the licence text is copied beside it).

#include "Icon.hpp"
#include "Props.hpp"
#include "Rooms.hpp"
#include "Sounds.hpp"
#include "SpriteSheet.hpp"
#include "Texture.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const fs::path kDejaVuFonts = "/usr/share/fonts/truetype/dejavu";
const fs::path kDejaVuLicence = "/usr/share/doc/fonts-dejavu-core/copyright";

void copyFont(const fs::path& assets) {
    const fs::path fonts = assets / "fonts";
    fs::create_directories(fonts);
    fs::copy_file(kDejaVuFonts / "DejaVuSansMono.ttf", fonts / "GeistMono-Regular.ttf",
                  fs::copy_options::overwrite_existing);
    // Only the font's own licence stanza: the packaging stanzas that follow it are not about the font.
    std::ifstream in(kDejaVuLicence);
    std::ofstream out(fonts / "LICENSE-DejaVu.txt", std::ios::binary);
    std::string line;
    bool inFontStanza = false;
    while (std::getline(in, line)) {
        if (line.rfind("Files:", 0) == 0) {
            inFontStanza = line == "Files: *";
        }
        if (inFontStanza) {
            out << line << '\n';
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: assetgen [ASSET_DIR]\n");
        return 1;
    }
    const fs::path assets = argc == 2 ? fs::path(argv[1]) : fs::path("assets");
    try {
        writeRooms(assets);
        writeProps(assets);
        spriteSheet(kDejaVuFonts / "DejaVuSans-Bold.ttf").save(assets / "textures/spritesheet.png");
        grassTexture(1024, 51, glm::vec3(0.3f, 0.5f, 0.18f))
            .save(assets / "textures/plant/grass_05_basecolor_1k.png");
        grassNormalMap(1024, 51).save(assets / "textures/plant/grass_05_normal_dx_1k.png");
        copyFont(assets);
        writeSounds(assets);
        writeIcons(assets / ".." / "dist" / "icons");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "assetgen: %s\n", error.what());
        return 1;
    }
    std::printf("assets written to %s\n", assets.string().c_str());
    return 0;
}
