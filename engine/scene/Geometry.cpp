#include "scene/Geometry.hpp"

namespace vesk {

Geometry::Geometry(std::string_view name) : mName(name) {}

Geometry::~Geometry() = default;

std::vector<glm::vec3> Geometry::getPositions() const {
    std::vector<glm::vec3> positions;
    positions.reserve(mVertices.size());
    for (const Vertex& vertex : mVertices) {
        positions.push_back(vertex.position);
    }
    return positions;
}

glm::vec3 Geometry::getCenter() const {
    if (mVertices.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 sum(0.0f);
    for (const Vertex& vertex : mVertices) {
        sum += vertex.position;
    }
    return sum / static_cast<float>(mVertices.size());
}

} // namespace vesk
