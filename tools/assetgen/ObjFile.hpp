#pragma once

// Writing Wavefront OBJ and MTL text. Positions, texture coordinates and normals are shared between faces
// where their printed text is equal, which keeps the files small; the game's loader unshares them again.

#include "Mesh.hpp"

#include <filesystem>
#include <string>
#include <vector>

struct MaterialDef {
    std::string name;
    glm::vec3 diffuse{1.0f};   // Kd: the colour the game draws with
    glm::vec3 ambient{0.5f};   // Ka
    glm::vec3 specular{0.25f}; // Ks
    float shininess = 16.0f;   // Ns
    std::string diffuseMap;    // map_Kd, relative to the folder of the OBJ files that use it
    std::string normalMap;     // norm
};

void writeObj(const std::filesystem::path& path, const std::string& materialLibrary,
              const std::vector<Part>& parts);
void writeMtl(const std::filesystem::path& path, const std::vector<MaterialDef>& materials);
