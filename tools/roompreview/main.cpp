// Renders an OBJ model to a PNG with a small software rasteriser: textured, lit by a point light at the eye
// and a dim fill light. Back faces show in magenta, so inverted windings stand out. Marker parts (names the
// room loader reads) are drawn as coloured blobs, scaled up so they are easy to spot.
//
//   build/roompreview MODEL.obj OUT.png [eye_x eye_y eye_z target_x target_y target_z] [--cutaway]
//
// --cutaway leaves out parts named Ceiling and Beams, for views from above.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <stb_image.h>
#include <stb_image_write.h>
#include <tiny_obj_loader.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// A decoded image with four bytes per pixel. The pixels stay empty when a material names no
// texture or its file fails to load, and that emptiness, not the width or height, is what marks
// the texture as absent.
struct Texture {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    // Takes the nearest texel without filtering. An absent texture samples as white, so the
    // material's diffuse colour passes through unchanged when shade multiplies the two.
    glm::vec3 sample(glm::vec2 uv) const {
        if (pixels.empty()) {
            return glm::vec3(1.0f);
        }
        // The second modulo makes coordinates outside 0..1 repeat, because % keeps the sign of a
        // negative number. With width 4 and uv.x = -0.25, floor gives -1, -1 % 4 is -1, adding 4
        // gives 3, and column 3 is read.
        const int x = ((static_cast<int>(std::floor(uv.x * width)) % width) + width) % width;
        const int y = ((static_cast<int>(std::floor(uv.y * height)) % height) + height) % height;
        const unsigned char* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
        // Bytes are converted to approximately linear light here, since shade multiplies and adds
        // light. writePng applies the inverse power at the end, so the two exponents must stay
        // matched.
        return glm::pow(glm::vec3(p[0], p[1], p[2]) / 255.0f, glm::vec3(2.2f));
    }
};

// A triangle corner in clip space together with the attributes interpolated across the face.
// Clipping has to cut all three members at the same fraction, or lighting and texture would slide
// against the geometry.
struct Vertex {
    glm::vec4 clip;
    glm::vec3 world;
    glm::vec2 uv;
};

// Keys are matched as prefixes of the part name, so "Chest_2" takes the Chest colour. No key is a
// prefix of another, so at most one matches a name.
const std::map<std::string, glm::vec3> kMarkerColours = {
    {"EnemySpawner", {1.0f, 0.1f, 0.1f}}, {"BossSpawner", {1.0f, 0.0f, 1.0f}}, {"Chest", {1.0f, 0.8f, 0.0f}},
    {"Crate", {0.9f, 0.5f, 0.1f}},        {"Plant", {0.1f, 1.0f, 0.2f}},       {"Column", {0.2f, 0.5f, 1.0f}},
    {"Sky", {0.5f, 0.9f, 1.0f}}};

// Clips a convex polygon against the near plane, keeping the corner order. A triangle with one
// corner behind the plane becomes a quad, one with two behind stays a triangle, and one wholly
// behind comes back empty.
std::vector<Vertex> clipNear(const std::vector<Vertex>& polygon) {
    std::vector<Vertex> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        const float da = a.clip.z, db = b.clip.z; // depth 0..1: keep z >= 0
        if (da >= 0) {
            out.push_back(a);
        }
        // The edge crosses the plane, so da and db differ and the division is defined. With da = 1
        // and db = -3, t is 0.25, a quarter of the way from a to b. A corner exactly on the plane
        // can be emitted twice, and fillTriangle drops the resulting zero-area triangle.
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out.push_back({a.clip + (b.clip - a.clip) * t, a.world + (b.world - a.world) * t,
                           a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}

constexpr int kWidth = 960, kHeight = 600;
constexpr const char* kUsage = "usage: roompreview MODEL.obj OUT.png [eye target] [--cutaway]\n";

struct Options {
    std::filesystem::path model;
    glm::vec3 eye{-5.0f, 2.2f, -4.5f};
    glm::vec3 target{3.0f, 1.0f, 2.0f};
    bool cutaway = false;
};

// The options, or nothing when an argument is neither --cutaway nor a number.
std::optional<Options> parseOptions(int argc, char** argv) {
    // Reads argv[1] unchecked, so main must test argc first. The loop starts at 3 because argv[2]
    // is the output path, which main uses directly.
    Options options{.model = argv[1]};
    std::vector<float> numbers;
    for (int i = 3; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--cutaway") {
            options.cutaway = true;
            continue;
        }
        float number = 0.0f;
        const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), number);
        // Comparing the end pointer rejects trailing characters: "1.5x" parses as 1.5 but stops
        // before the x.
        if (error != std::errc{} || end != arg.data() + arg.size()) {
            std::fprintf(stderr, "roompreview: '%s' is not a number\n", argv[i]);
            return std::nullopt;
        }
        numbers.push_back(number);
    }
    // The camera moves only when exactly six numbers were given; with any other count the default
    // eye and target stay.
    if (numbers.size() == 6) {
        options.eye = {numbers[0], numbers[1], numbers[2]};
        options.target = {numbers[3], numbers[4], numbers[5]};
    }
    return options;
}

// The result runs parallel to the materials, one entry each even when nothing was loaded, so a
// material id indexes both lists.
std::vector<Texture> loadTextures(const std::filesystem::path& model,
                                  const std::vector<tinyobj::material_t>& materials) {
    std::vector<Texture> textures(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        if (materials[i].diffuse_texname.empty()) {
            continue;
        }
        const auto path = (model.parent_path() / materials[i].diffuse_texname).string();
        int channels = 0;
        // The final 4 asks for RGBA whatever the file holds, which is the layout Texture::sample
        // assumes.
        unsigned char* data = stbi_load(path.c_str(), &textures[i].width, &textures[i].height, &channels, 4);
        if (data) {
            textures[i].pixels.assign(data, data + textures[i].width * textures[i].height * 4);
            stbi_image_free(data);
        }
    }
    return textures;
}

// What every triangle is drawn with: the camera, the materials and their textures.
struct Scene {
    // The three references borrow from the reader and texture list in main, which must outlive the
    // scene.
    const tinyobj::attrib_t& attrib;
    const std::vector<tinyobj::material_t>& materials;
    const std::vector<Texture>& textures;
    glm::vec3 eye;
    glm::mat4 viewProjection;
};

// One triangle's face: its normal, which side the eye sees, and what colours it.
struct Surface {
    glm::vec3 normal;
    bool backFace = false;
    // When set, this replaces the material's colour and texture altogether.
    std::optional<glm::vec3> markerColour;
    // A negative id means no material, and the face is shaded as plain white.
    int materialId = -1;
};

// The picture being drawn: colour and depth per pixel.
struct Canvas {
    // Starting at the largest float lets the first fragment at a pixel pass the depth test. Both
    // buffers are indexed as y * kWidth + x, with row 0 at the top.
    std::vector<float> depth =
        std::vector<float>(static_cast<size_t>(kWidth * kHeight), std::numeric_limits<float>::max());
    std::vector<glm::vec3> colour =
        std::vector<glm::vec3>(static_cast<size_t>(kWidth * kHeight), glm::vec3(0.02f, 0.02f, 0.04f));
};

glm::vec3 position(const tinyobj::attrib_t& attrib, const tinyobj::index_t& index) {
    return glm::vec3(attrib.vertices[3 * index.vertex_index], attrib.vertices[3 * index.vertex_index + 1],
                     attrib.vertices[3 * index.vertex_index + 2]);
}

std::optional<glm::vec3> markerColourOf(const std::string& name) {
    std::optional<glm::vec3> markerColour;
    for (const auto& [prefix, c] : kMarkerColours) {
        if (name.starts_with(prefix)) {
            markerColour = c;
        }
    }
    return markerColour;
}

// Averages over face corners rather than distinct vertices, so a vertex shared by several
// triangles counts once for each use.
glm::vec3 cornerMean(const tinyobj::attrib_t& attrib, const tinyobj::shape_t& shape) {
    glm::vec3 centre(0.0f);
    for (const auto& index : shape.mesh.indices) {
        centre += position(attrib, index);
    }
    centre /= static_cast<float>(shape.mesh.indices.size());
    return centre;
}

// Albedo under a point light just above the eye and a dim fill light from above.
glm::vec3 shade(const Scene& scene, const Surface& surface, glm::vec3 world, glm::vec2 uv) {
    glm::vec3 albedo = surface.markerColour.value_or(glm::vec3(1.0f));
    if (!surface.markerColour && surface.materialId >= 0) {
        const auto& m = scene.materials[static_cast<size_t>(surface.materialId)];
        // The id indexes materials and textures alike, relying on loadTextures keeping them
        // parallel.
        albedo = glm::vec3(m.diffuse[0], m.diffuse[1], m.diffuse[2]) *
                 scene.textures[static_cast<size_t>(surface.materialId)].sample(uv);
    }
    const glm::vec3 normal = surface.normal;
    const glm::vec3 toLight = scene.eye + glm::vec3(0.0f, 0.3f, 0.0f) - world;
    const float distance = glm::length(toLight);
    const float lambert = std::max(0.0f, glm::dot(normal, toLight / distance));
    const float fill = std::max(0.0f, glm::dot(normal, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f))));
    // The eye light falls off as 14 / (1 + d²): a surface facing it gets a factor of 1.4 at
    // distance 3. The fill factor runs from 0.35 to 1, so faces turned away from both lights are
    // still visible. The sum may exceed 1; writePng clamps it.
    const glm::vec3 light = glm::vec3(1.0f, 0.85f, 0.65f) * lambert * 14.0f / (1.0f + distance * distance) +
                            glm::vec3(0.25f, 0.27f, 0.32f) * (0.35f + 0.65f * fill);
    return albedo * light;
}

// Fills the triangle of corners `ids` of the clipped polygon, depth-tested, with perspective-correct
// attributes.
void fillTriangle(Canvas& canvas, const Scene& scene, const Surface& surface,
                  const std::vector<Vertex>& polygon, const std::vector<glm::vec3>& screen,
                  const std::array<size_t, 3>& ids) {
    const glm::vec3 a = screen[ids[0]], b = screen[ids[1]], c = screen[ids[2]];
    // Twice the signed screen area. Its sign depends on the winding, but dividing the weights by
    // it makes them positive inside the triangle for either winding, so back faces are filled too.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-8f) {
        return;
    }
    // The bounding box is clamped to the canvas, which keeps the pixel index in range. A triangle
    // wholly off screen gives an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(kWidth - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(kHeight - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
            const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
            const float w2 = 1.0f - w0 - w1;
            // Pixels exactly on an edge count as inside, so neighbouring triangles leave no gap
            // between them.
            if (w0 < 0 || w1 < 0 || w2 < 0) {
                continue;
            }
            // Depth was already divided by w, so it is linear across the screen and takes the
            // plain weights, unlike world and uv below.
            const float z = w0 * a.z + w1 * b.z + w2 * c.z;
            const size_t pixel = static_cast<size_t>(y * kWidth + x);
            if (z >= canvas.depth[pixel]) {
                continue;
            }
            canvas.depth[pixel] = z;
            // The depth has been written by now, so a back face hides what lies behind it just as
            // a front face does.
            if (surface.backFace) {
                canvas.colour[pixel] = glm::vec3(1.0f, 0.0f, 1.0f);
                continue;
            }
            // Perspective-correct attributes.
            const float iw0 = w0 / polygon[ids[0]].clip.w, iw1 = w1 / polygon[ids[1]].clip.w,
                        iw2 = w2 / polygon[ids[2]].clip.w;
            // Dividing by this sum makes the 1/w-scaled weights add up to 1 again. Halfway on
            // screen between corners with w = 1 and w = 3, they are 0.5 and 0.167, so the nearer
            // corner contributes 75 percent.
            const float sum = iw0 + iw1 + iw2;
            const glm::vec3 world =
                (polygon[ids[0]].world * iw0 + polygon[ids[1]].world * iw1 + polygon[ids[2]].world * iw2) /
                sum;
            const glm::vec2 uv =
                (polygon[ids[0]].uv * iw0 + polygon[ids[1]].uv * iw1 + polygon[ids[2]].uv * iw2) / sum;
            canvas.colour[pixel] = shade(scene, surface, world, uv);
        }
    }
}

// Face `f` of the shape as a polygon of three vertices; a marker is scaled up about its centre.
std::vector<Vertex> facePolygon(const Scene& scene, const tinyobj::shape_t& shape, size_t f,
                                std::optional<glm::vec3> markerCentre) {
    std::vector<Vertex> polygon;
    for (size_t k = 0; k < 3; ++k) {
        const auto& index = shape.mesh.indices[f * 3 + k];
        glm::vec3 p = position(scene.attrib, index);
        if (markerCentre) {
            // A corner 0.2 from the centre ends up 0.5 away. The enlarged position is also stored
            // as the world position, so the normal and lighting follow it.
            p = *markerCentre + (p - *markerCentre) * 2.5f;
        }
        glm::vec2 uv(0.0f);
        if (index.texcoord_index >= 0) {
            uv = {scene.attrib.texcoords[2 * index.texcoord_index],
                  scene.attrib.texcoords[2 * index.texcoord_index + 1]};
        }
        polygon.push_back({scene.viewProjection * glm::vec4(p, 1.0f), p, uv});
    }
    return polygon;
}

// Needs a polygon already clipped by clipNear: with this projection, clip z >= 0 implies that w is
// at least the near distance, so the division is defined. The y axis is flipped because image rows
// run downwards; the centre of view lands on (480, 300).
std::vector<glm::vec3> toScreen(const std::vector<Vertex>& polygon) {
    std::vector<glm::vec3> screen;
    for (const auto& v : polygon) {
        const glm::vec3 ndc = glm::vec3(v.clip) / v.clip.w;
        screen.push_back({(ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight, ndc.z});
    }
    return screen;
}

// Draws each face by building its polygon, finding its normal and facing, clipping it, projecting
// it and filling it. The marker colour and centre are worked out once and shared by all faces of
// the shape.
void drawShape(Canvas& canvas, const Scene& scene, const tinyobj::shape_t& shape) {
    const std::optional<glm::vec3> markerColour = markerColourOf(shape.name);
    std::optional<glm::vec3> markerCentre;
    if (markerColour) {
        markerCentre = cornerMean(scene.attrib, shape);
    }
    for (size_t f = 0; f < shape.mesh.indices.size() / 3; ++f) {
        std::vector<Vertex> polygon = facePolygon(scene, shape, f, markerCentre);
        Surface surface{.markerColour = markerColour, .materialId = shape.mesh.material_ids[f]};
        // The normal is taken before clipping, while the polygon still has its three original
        // corners; clipping may remove or duplicate some. Counter-clockwise corners, seen from the
        // front, give a normal towards the viewer.
        surface.normal = glm::normalize(
            glm::cross(polygon[1].world - polygon[0].world, polygon[2].world - polygon[0].world));
        surface.backFace = glm::dot(surface.normal, scene.eye - polygon[0].world) < 0.0f;
        polygon = clipNear(polygon);
        if (polygon.size() < 3) {
            continue;
        }
        const std::vector<glm::vec3> screen = toScreen(polygon);
        // Splits the clipped polygon into a fan around corner 0, which works because it is convex.
        // A quad gives the triangles 0, 1, 2 and 0, 2, 3.
        for (size_t t = 1; t + 1 < polygon.size(); ++t) {
            fillTriangle(canvas, scene, surface, polygon, screen, {0, t, t + 1});
        }
    }
}

bool writePng(const Canvas& canvas, const char* path) {
    std::vector<unsigned char> out(static_cast<size_t>(kWidth * kHeight * 3));
    for (size_t i = 0; i < canvas.colour.size(); ++i) {
        // Clamping comes before the power so that overbright values end at white instead of
        // overflowing the byte conversion.
        const glm::vec3 c = glm::pow(glm::clamp(canvas.colour[i], 0.0f, 1.0f), glm::vec3(1.0f / 2.2f));
        for (int k = 0; k < 3; ++k) {
            // Adding 0.5 rounds to the nearest byte, since the cast alone would truncate.
            out[i * 3 + static_cast<size_t>(k)] = static_cast<unsigned char>(c[k] * 255.0f + 0.5f);
        }
    }
    return stbi_write_png(path, kWidth, kHeight, 3, out.data(), kWidth * 3) != 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    const std::optional<Options> parsed = parseOptions(argc, argv);
    if (!parsed) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    const Options& options = *parsed;

    tinyobj::ObjReaderConfig config;
    // drawShape reads the indices in groups of three, so faces with more corners must be split on
    // loading.
    config.triangulate = true;
    // Material files are looked up beside the model, as loadTextures does for the images.
    config.mtl_search_path = options.model.parent_path().string();
    tinyobj::ObjReader reader;
    if (!reader.ParseFromFile(options.model.string(), config)) {
        std::fprintf(stderr, "roompreview: %s\n", reader.Error().c_str());
        return 1;
    }
    const std::vector<Texture> textures = loadTextures(options.model, reader.GetMaterials());
    const glm::mat4 view = glm::lookAt(options.eye, options.target, glm::vec3(0, 1, 0));
    // The ZO variant maps depth to 0..1, and clipNear depends on this by testing z against 0. A
    // projection with depth -1..1 would need a different clip test.
    const glm::mat4 projection =
        glm::perspectiveRH_ZO(glm::radians(70.0f), float(kWidth) / kHeight, 0.05f, 100.0f);
    const Scene scene{.attrib = reader.GetAttrib(),
                      .materials = reader.GetMaterials(),
                      .textures = textures,
                      .eye = options.eye,
                      .viewProjection = projection * view};
    Canvas canvas;
    for (const auto& shape : reader.GetShapes()) {
        // These names must match exactly, unlike marker names, which match by prefix.
        if (options.cutaway && (shape.name == "Ceiling" || shape.name == "Beams")) {
            continue;
        }
        drawShape(canvas, scene, shape);
    }
    if (!writePng(canvas, argv[2])) {
        std::fprintf(stderr, "roompreview: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
