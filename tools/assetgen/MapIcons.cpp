/*
 * Paints the map's sprites into an existing sheet from signed distance functions instead of stored
 * artwork. drawMapIcons first checks that the target rects are empty, then calls one function per
 * group of sprites. Those build short lists of Layer values and hand them to paint, which samples
 * shade across the rect and writes the averaged texels. Shape coordinates are pixels from the
 * rect's own corner, with y growing downwards, so a sprite can move on the sheet without its
 * shapes changing.
 */
#include "MapIcons.hpp"

#include "map/MapSprites.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

// The sprite sheet's layout is the game's own: the map draws from the same table this tool paints.
using mirefell::kMapSpriteRects;
using mirefell::MapSpriteKind;
using mirefell::mapSpriteRect;
using mirefell::SheetRect;

namespace {

// Signed distances in sprite pixels: negative inside.
float circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// The radius is taken off the half size and subtracted again at the end, which rounds the corners
// while the straight sides stay on min and max. For a box from 0 to 10 with radius 2, half is 3,
// so on the right edge q.x is 5 - 3 = 2 and the result 2 - 2 = 0.
float box(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius = 0.0f) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f - radius;
    const glm::vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Keeps the smallest squared distance to an edge and takes one square root at the end. The sign
// flips for each edge that a horizontal ray from p crosses, so an odd count means inside,
// whichever way round the vertices run. Neighbouring vertices must differ, because the edge's
// squared length is a divisor.
float polygon(glm::vec2 p, std::span<const glm::vec2> v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(d);
}

// Layers painted bottom to top: each has a distance function and a colour.
struct Layer {
    std::function<float(glm::vec2)> distance;
    glm::vec4 colour;
};

glm::vec4 shade(glm::vec2 p, std::span<const Layer> layers) {
    glm::vec4 out(0.0f);
    for (const Layer& layer : layers) {
        // A hit replaces the colour below instead of blending with it, alpha included: a seen
        // room's floor has alpha 0.85 although its rim of 0.9 lies underneath.
        if (layer.distance(p) <= 0.0f) {
            out = layer.colour;
        }
    }
    return out;
}

// Each texel averages 4 x 4 samples (alpha-weighted colour), so the shapes' edges are smooth.
void paint(Image& sheet, const SheetRect& rect, std::span<const Layer> layers) {
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            glm::vec3 colour(0.0f);
            float alpha = 0.0f;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const glm::vec2 p(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                                      static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f);
                    const glm::vec4 c = shade(p, layers);
                    colour += glm::vec3(c) * c.a;
                    alpha += c.a;
                }
            }
            // Dividing by the summed alpha rather than by 16 keeps transparent samples from
            // darkening the edge: 8 opaque hits out of 16 give the full colour at alpha 0.5. A
            // texel without a hit would divide by zero, so it becomes transparent black.
            const glm::vec3 rgb = alpha > 0.0f ? colour / alpha : glm::vec3(0.0f);
            sheet.set(rect.x + x, rect.y + y, glm::vec4(rgb, alpha / 16.0f));
        }
    }
}

void requireTransparent(const Image& sheet, const SheetRect& rect) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            if (sheet.get(x, y).a > 0.0f) {
                throw std::runtime_error("map sprite rect at " + std::to_string(rect.x) + "," +
                                         std::to_string(rect.y) + " overlaps another sprite");
            }
        }
    }
}

Layer solid(const SheetRect& rect, glm::vec4 colour) {
    const glm::vec2 size(rect.width, rect.height);
    return {[size](glm::vec2 p) { return box(p, glm::vec2(0.0f), size); }, colour};
}

// A room tile: a flagstone with a lighter rim.
std::array<Layer, 2> tile(const SheetRect& rect, float rim, glm::vec4 rimColour, glm::vec4 floor) {
    const glm::vec2 size(rect.width, rect.height);
    return {{{[size](glm::vec2 p) { return box(p, glm::vec2(0.0f), size, 6.0f); }, rimColour},
             {[size, rim](glm::vec2 p) { return box(p, glm::vec2(rim), size - rim, 3.0f); }, floor}}};
}

const glm::vec4 kOutline{0.06f, 0.04f, 0.03f, 1.0f};

// The backdrop panel, the doorway strip and the three room tiles.
void paintTiles(Image& sheet) {
    const std::array panel = {solid(mapSpriteRect(MapSpriteKind::Panel), {0.04f, 0.035f, 0.03f, 0.78f})};
    paint(sheet, mapSpriteRect(MapSpriteKind::Panel), panel);
    const std::array doorway = {solid(mapSpriteRect(MapSpriteKind::Doorway), {0.66f, 0.6f, 0.5f, 1.0f})};
    paint(sheet, mapSpriteRect(MapSpriteKind::Doorway), doorway);

    paint(sheet, mapSpriteRect(MapSpriteKind::Room),
          tile(mapSpriteRect(MapSpriteKind::Room), 5.0f, {0.72f, 0.67f, 0.58f, 1.0f},
               {0.4f, 0.37f, 0.33f, 1.0f}));
    paint(sheet, mapSpriteRect(MapSpriteKind::CurrentRoom),
          tile(mapSpriteRect(MapSpriteKind::CurrentRoom), 7.0f, {0.98f, 0.8f, 0.32f, 1.0f},
               {0.5f, 0.45f, 0.36f, 1.0f}));
    paint(sheet, mapSpriteRect(MapSpriteKind::SeenRoom),
          tile(mapSpriteRect(MapSpriteKind::SeenRoom), 4.0f, {0.45f, 0.42f, 0.38f, 0.9f},
               {0.16f, 0.15f, 0.14f, 0.85f}));
}

void paintPlayer(Image& sheet) {
    // The player: an arrowhead pointing up (its notch at the back).
    static constexpr std::array<glm::vec2, 4> kArrow = {{{48, 8}, {84, 86}, {48, 66}, {12, 86}}};
    // Subtracting 5 from the distance grows the arrow by 5 pixels all round, so the outline
    // reaches from y 3 to y 91. It comes first because the next layer covers all but that margin.
    const std::array player = {
        Layer{[](glm::vec2 p) { return polygon(p, kArrow) - 5.0f; }, kOutline},
        Layer{[](glm::vec2 p) { return polygon(p, kArrow); }, {1.0f, 0.93f, 0.6f, 1.0f}},
    };
    paint(sheet, mapSpriteRect(MapSpriteKind::Player), player);
}

void paintBoss(Image& sheet) {
    // The boss: a skull with red eyes.
    const auto skull = [](glm::vec2 p) {
        // The smaller of two distances is the union of their shapes, here a round cranium and a
        // jaw that overlap between y 52 and 70.
        return std::min(circle(p, {48, 40}, 30), box(p, {30, 52}, {66, 84}, 6));
    };
    const std::array boss = {
        Layer{[skull](glm::vec2 p) { return skull(p) - 4.0f; }, kOutline},
        Layer{skull, {0.94f, 0.91f, 0.84f, 1.0f}},
        Layer{[](glm::vec2 p) { return std::min(circle(p, {36, 44}, 8.5f), circle(p, {60, 44}, 8.5f)); },
              {0.85f, 0.08f, 0.06f, 1.0f}},
        Layer{[](glm::vec2 p) {
                  static constexpr std::array<glm::vec2, 3> kNose = {{{48, 54}, {53, 63}, {43, 63}}};
                  return polygon(p, kNose);
              },
              kOutline},
        Layer{[](glm::vec2 p) {
                  return std::min(
                      {box(p, {37, 72}, {41, 84}), box(p, {46, 72}, {50, 84}), box(p, {55, 72}, {59, 84})});
              },
              kOutline},
    };
    paint(sheet, mapSpriteRect(MapSpriteKind::Boss), boss);
}

void paintTreasure(Image& sheet) {
    // The treasure: a wooden chest with gold bands and lock.
    const auto chest = [](glm::vec2 p) {
        // The body begins at y 40 while the lid runs down to 52, so the overlap hides the lid's
        // rounded lower corners.
        return std::min(box(p, {12, 22}, {84, 52}, 14), box(p, {12, 40}, {84, 82}, 3));
    };
    // The order matters: the dark seam is laid before the gold bands that cross it, and the lock
    // plate covers the middle of the seam before the keyhole goes on top.
    const std::array treasure = {
        Layer{[chest](glm::vec2 p) { return chest(p) - 4.0f; }, kOutline},
        Layer{chest, {0.56f, 0.33f, 0.13f, 1.0f}},
        Layer{[](glm::vec2 p) { return box(p, {12, 44}, {84, 49}); }, kOutline},
        Layer{[](glm::vec2 p) { return std::min(box(p, {22, 22}, {30, 82}), box(p, {66, 22}, {74, 82})); },
              {0.96f, 0.77f, 0.22f, 1.0f}},
        Layer{[](glm::vec2 p) { return box(p, {40, 40}, {56, 58}, 2); }, {0.98f, 0.82f, 0.3f, 1.0f}},
        Layer{[](glm::vec2 p) { return box(p, {46.5f, 46}, {49.5f, 53}); }, kOutline},
    };
    paint(sheet, mapSpriteRect(MapSpriteKind::Treasure), treasure);
}

void paintHealing(Image& sheet) {
    // The healing pool: a cross in the pools' pale blue.
    const auto cross = [](glm::vec2 p) {
        return std::min(box(p, {34, 10}, {62, 86}, 4), box(p, {10, 34}, {86, 62}, 4));
    };
    const std::array healing = {
        Layer{[cross](glm::vec2 p) { return cross(p) - 5.0f; }, {0.95f, 0.98f, 1.0f, 1.0f}},
        Layer{cross, {0.25f, 0.7f, 0.98f, 1.0f}},
    };
    paint(sheet, mapSpriteRect(MapSpriteKind::Healing), healing);
}

} // namespace

void drawMapIcons(Image& sheet) {
    // The rects are checked before the first one is painted, so a failure leaves the sheet
    // untouched and a sprite's own pixels cannot trip the check. For the same reason a second call
    // on the same sheet throws.
    for (const SheetRect& rect : kMapSpriteRects) {
        requireTransparent(sheet, rect);
    }
    paintTiles(sheet);
    paintPlayer(sheet);
    paintBoss(sheet);
    paintTreasure(sheet);
    paintHealing(sheet);
}
