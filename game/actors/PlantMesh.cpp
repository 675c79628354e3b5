/*
 * Grows the plant's triangle mesh and cuts lighter copies from it. growPlantMesh takes one
 * PlantTurtle through the recursive expandPlant, which hands each F to addPlantSegment for eight
 * vertices and notes the segment's level. Both lists stay in drawing order, so segment n owns
 * vertices 8n to 8n + 7 and entry n of segmentLevels, and coarsePlantMesh relies on that match to
 * pick segments by level. Indices come last, from the segment count alone, because all segments
 * are wound alike.
 */
#include "actors/PlantMesh.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace mirefell {

namespace {

constexpr float kAngleStep = 0.34906584f; // 20 degrees
constexpr float kHeadingStep = 1.61803f;  // golden-ratio turn spreads successive branches around the stem
constexpr float kBaseLength = 0.25f;
constexpr float kBaseRadius = 0.05f;
constexpr std::uint32_t kVerticesPerSegment = 8;

} // namespace

// One reading of the rule draws three F and expands four X, so levels 0 to 4 give 3 * (1 + 4 + 16
// + 64 + 256) = 1023 segments. The whole recursion shares one turtle, so an X leaves it moved and
// turned for the symbols after it. The rule's brackets balance, so a call leaves the stacks as
// deep as it found them.
void expandPlant(PlantTurtle& turtle, int level, std::vector<vesk::Vertex>& vertices) {
    if (level >= kPlantMaxLevel) {
        return;
    }
    for (char symbol : std::string_view{kPlantRule}) {
        switch (symbol) {
        case '+':
            turtle.elevation += kAngleStep;
            break;
        case '-':
            turtle.elevation -= kAngleStep;
            break;
        case 'F': {
            float length = kBaseLength / std::sqrt(static_cast<float>(level + 1));
            glm::vec3 direction{std::cos(turtle.heading) * std::cos(turtle.elevation),
                                std::sin(turtle.elevation),
                                std::sin(turtle.heading) * std::cos(turtle.elevation)};
            glm::vec3 next = turtle.position + length * direction;
            addPlantSegment(turtle.position, next, level, vertices);
            turtle.segmentLevels.push_back(static_cast<std::uint8_t>(level));
            turtle.position = next;
            break;
        }
        case 'X':
            expandPlant(turtle, level + 1, vertices);
            break;
        case '[':
            turtle.positionStack.push_back(turtle.position);
            turtle.elevationStack.push_back(turtle.elevation);
            turtle.heading += kHeadingStep;
            break;
        case ']':
            // The heading is deliberately not restored: it only ever grows.
            turtle.position = turtle.positionStack.back();
            turtle.positionStack.pop_back();
            turtle.elevation = turtle.elevationStack.back();
            turtle.elevationStack.pop_back();
            break;
        default:
            break;
        }
    }
}

void addPlantSegment(const glm::vec3& start, const glm::vec3& end, int level,
                     std::vector<vesk::Vertex>& vertices) {
    // The turtle starts at -20 degrees and tilts in steps of 20, so it cannot land on 90, where u
    // would be a zero vector divided by its own length.
    glm::vec3 d = glm::normalize(end - start);
    // The elevation is never +-90 degrees, so d always has a horizontal part and u is defined.
    glm::vec3 u = glm::normalize(glm::vec3{d.z, 0.0f, -d.x});
    glm::vec3 v = glm::normalize(glm::cross(d, u));
    // A level ends at the radius the next one starts with: level 1 tapers from 0.05 to about
    // 0.035, where level 2 begins. The max keeps level 0 from dividing by zero, so the stem stays
    // 0.05 along its length.
    float startRadius = kBaseRadius / std::sqrt(static_cast<float>(std::max(level, 1)));
    float endRadius = kBaseRadius / std::sqrt(static_cast<float>(level + 1));
    glm::vec4 tangent{d, 0.0f};

    // The corners go round the square in order and each pushes its start vertex before its end
    // vertex, so corner c owns vertices 2c and 2c + 1. The pattern in plantIndices depends on this
    // numbering.
    constexpr int corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : corners) {
        float i = static_cast<float>(corner[0]);
        float j = static_cast<float>(corner[1]);
        glm::vec3 offset = i * u + j * v;
        glm::vec3 normal = glm::vec3{i, 0.0f, j} / std::sqrt(2.0f);
        glm::vec3 startPosition = start + startRadius * offset;
        glm::vec3 endPosition = end + endRadius * offset;
        vertices.push_back({startPosition, normal, {startPosition.x, startPosition.y}, tangent});
        vertices.push_back({endPosition, normal, {endPosition.x, endPosition.y}, tangent});
    }
}

std::vector<std::uint32_t> segmentIndices(std::span<const std::uint32_t> pattern,
                                          std::uint32_t verticesPerSegment, std::size_t segmentCount) {
    std::vector<std::uint32_t> indices;
    indices.reserve(segmentCount * pattern.size());
    for (std::size_t s = 0; s < segmentCount; ++s) {
        const auto base = static_cast<std::uint32_t>(s) * verticesPerSegment;
        for (std::uint32_t k : pattern) {
            indices.push_back(base + k);
        }
    }
    return indices;
}

std::vector<std::uint32_t> plantIndices(std::size_t segmentCount) {
    // Six indices make one side of the prism; the last six (6, 7, 0, 0, 7, 1) close it from corner
    // 3 back to corner 0.
    constexpr std::uint32_t pattern[24] = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5,
                                           4, 5, 6, 6, 5, 7, 6, 7, 0, 0, 7, 1};
    return segmentIndices(pattern, kVerticesPerSegment, segmentCount);
}

PlantMesh growPlantMesh() {
    PlantMesh mesh;
    mesh.vertices.reserve(1023 * kVerticesPerSegment);
    PlantTurtle turtle;
    expandPlant(turtle, 0, mesh.vertices);
    mesh.indices = plantIndices(mesh.vertices.size() / kVerticesPerSegment);
    mesh.segmentLevels = std::move(turtle.segmentLevels);
    return mesh;
}

PlantMesh coarsePlantMesh(const PlantMesh& plant, int maxLevel) {
    PlantMesh coarse;
    for (std::size_t segment = 0; segment < plant.segmentLevels.size(); ++segment) {
        if (plant.segmentLevels[segment] >= maxLevel) {
            continue;
        }
        const auto first =
            plant.vertices.begin() + static_cast<std::ptrdiff_t>(segment * kVerticesPerSegment);
        coarse.vertices.insert(coarse.vertices.end(), first, first + kVerticesPerSegment);
        coarse.segmentLevels.push_back(plant.segmentLevels[segment]);
    }
    // Leaving segments out renumbers the vertices, so the plant's own indices no longer fit. A
    // maxLevel of 4 keeps 3 * (1 + 4 + 16 + 64) = 255 segments.
    coarse.indices = plantIndices(coarse.segmentLevels.size());
    return coarse;
}

} // namespace mirefell
