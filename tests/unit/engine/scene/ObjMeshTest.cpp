/*
 * Builds small models and checks what becomes of them: vertex and index lists, tangents, material
 * inputs, paths and load errors. Most models are written as text to a temporary directory, read by
 * readObjFile and turned into a mesh by meshOf, which wraps buildShapeMesh. Others are tinyobj
 * structures filled by hand, which sets face sizes, indices and texture names directly.
 * buildShapeMesh returns an error for a shape it cannot build, whereas readObjFile throws when the
 * file is missing.
 */
#include "scene/ObjMesh.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <array>
#include <cmath>

namespace {

using vesk::Vertex;

// Used in failure messages, to print a tangent with its handedness.
std::string describe(const glm::vec4& v) {
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z) + " " +
           std::to_string(v.w);
}

// A shape that cannot be built is recorded as a failure and yields an empty mesh, since a fatal
// assertion cannot be used in a function that returns a value. Callers therefore assert the vertex
// count before they index into the lists.
vesk::MeshData meshOf(const vesk::ObjFile& file, std::size_t shape = 0) {
    auto mesh = vesk::buildShapeMesh(file.shapes.at(shape), file.attrib);
    EXPECT_TRUE(mesh.has_value()) << mesh.error();
    return mesh.value_or(vesk::MeshData{});
}

TEST(ObjMesh, QuadFaceBecomesTwoTrianglesOfOwnVertices) {
    vesk::test::TempDir dir;
    const auto path = dir.write("quad.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n");
    const auto mesh = meshOf(vesk::readObjFile(path));
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // The four corners become six vertices because the triangles share none, so the index list
    // simply counts up.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(ObjMesh, PolygonLeftWholeIsSplitIntoAFan) {
    tinyobj::attrib_t attrib;
    // Flat x, y, z triples: the four corners of a unit square in the order of its outline.
    attrib.vertices = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    tinyobj::shape_t shape;
    shape.mesh.num_face_vertices = {4};
    for (int i = 0; i < 4; ++i) {
        // The members are position, normal and texture coordinate; -1 marks one that the corner
        // does not have.
        shape.mesh.indices.push_back({i, -1, -1});
    }
    const auto mesh = vesk::buildShapeMesh(shape, attrib);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertices.size(), 6u);
    // The fan starts from corner 0 both times: corners 0, 1, 2 and then 0, 2, 3, which gives the
    // points (0,0), (1,0), (1,1) and (0,0), (1,1), (0,1).
    const std::vector<float> xs = {0, 1, 1, 0, 1, 0};
    const std::vector<float> ys = {0, 0, 1, 0, 1, 1};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(mesh->vertices[i].position, glm::vec3(xs[i], ys[i], 0.0f)) << i;
    }
}

TEST(ObjMesh, IndicesOutsideTheAttributesAreAnError) {
    tinyobj::attrib_t attrib;
    attrib.vertices = {0, 0, 0, 1, 0, 0, 1, 1, 0};
    attrib.normals = {0, 0, 1};
    // Each index is one past the end of its list: position 3 of three, normal 1 of one, and
    // texture coordinate 0 where there are none.
    for (tinyobj::index_t bad :
         {tinyobj::index_t{3, -1, -1}, tinyobj::index_t{0, 1, -1}, tinyobj::index_t{0, -1, 0}}) {
        tinyobj::shape_t shape;
        shape.name = "broken";
        shape.mesh.num_face_vertices = {3};
        shape.mesh.indices = {{0, -1, -1}, {1, -1, -1}, bad};
        const auto mesh = vesk::buildShapeMesh(shape, attrib);
        ASSERT_FALSE(mesh);
        // The message must contain the shape's name, so that the culprit can be found in a model
        // of many shapes.
        EXPECT_NE(mesh.error().find("broken"), std::string::npos);
    }
}

// Built ahead (on the room files' worker), every shape's lists are the ones built shape by shape; with
// one shape that cannot be built there are none, so the models are made shape by shape and that shape
// reports itself as before.
TEST(ObjMesh, ShapeMeshesAreBuiltAheadForEveryShapeOrNone) {
    vesk::test::TempDir dir;
    const auto path = dir.write("two.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\no first\nf 1 2 3\n"
                                           "o second\nf 1 3 4\nf 1 2 4\n");
    vesk::ObjFile file = vesk::readObjFile(path);
    ASSERT_EQ(file.shapes.size(), 2u);
    vesk::buildShapeMeshes(file);
    ASSERT_EQ(file.meshes.size(), 2u);
    for (std::size_t shape = 0; shape < 2; ++shape) {
        // meshOf builds from the shape and the attributes and does not look at file.meshes, so
        // this is an independent result to compare with.
        const vesk::MeshData one = meshOf(file, shape);
        EXPECT_EQ(file.meshes[shape].indices, one.indices) << "shape " << shape;
        ASSERT_EQ(file.meshes[shape].vertices.size(), one.vertices.size()) << "shape " << shape;
        for (std::size_t i = 0; i < one.vertices.size(); ++i) {
            EXPECT_EQ(file.meshes[shape].vertices[i].position, one.vertices[i].position);
            EXPECT_EQ(file.meshes[shape].vertices[i].tangent, one.vertices[i].tangent);
        }
    }

    vesk::ObjFile broken = vesk::readObjFile(path);
    // The file has four positions, so 99 is out of range. The first shape stays intact, yet its
    // mesh must be missing from the result too.
    broken.shapes[1].mesh.indices[2].vertex_index = 99;
    vesk::buildShapeMeshes(broken);
    EXPECT_TRUE(broken.meshes.empty());
}

// The expected tangent holds the direction in which u grows in xyz and the handedness, 1 or -1, in
// w.
struct TangentCase {
    const char* name;
    const char* obj;
    glm::vec4 expected;
};

class TriangleTangent : public testing::TestWithParam<TangentCase> {};

// All three corners must carry the same tangent, because the triangle is flat and its texture
// mapping is uniform.
TEST_P(TriangleTangent, FollowsTextureDirectionWithHandedness) {
    vesk::test::TempDir dir;
    const auto mesh = meshOf(vesk::readObjFile(dir.write("t.obj", GetParam().obj)));
    ASSERT_EQ(mesh.vertices.size(), 3u);
    for (const Vertex& vertex : mesh.vertices) {
        EXPECT_TRUE(glm::all(glm::epsilonEqual(vertex.tangent, GetParam().expected, 1e-6f)))
            << describe(vertex.tangent);
    }
}

// Positions and a normal without texture coordinates or a face; the test that uses it appends the
// face line.
constexpr const char* kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\n";

// The sign in w tells whether v grows along cross(normal, tangent). With normal +Z and tangent +X
// that cross product is +Y: v grows along +Y in the first case, giving 1, and falls in the second,
// giving -1. In the third, u grows along +Y, the cross product is -X and v grows along +X, so w is
// -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleTangent,
    testing::Values(TangentCase{"AlongU",
                                "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
                                "f 1/1/1 2/2/1 3/3/1\n",
                                {1, 0, 0, 1}},
                    TangentCase{"MirroredV",
                                "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 1\nvt 1 1\nvt 0 0\nvn 0 0 1\n"
                                "f 1/1/1 2/2/1 3/3/1\n",
                                {1, 0, 0, -1}},
                    TangentCase{"URunsAlongY",
                                "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 0 1\nvt 1 0\nvn 0 0 1\n"
                                "f 1/1/1 2/2/1 3/3/1\n",
                                {0, 1, 0, -1}}),
    [](const auto& info) { return info.param.name; });

TEST(ObjMesh, TangentsStayFiniteWithoutTextureCoordinatesOrNormals) {
    vesk::test::TempDir dir;
    struct Case {
        const char* name;
        std::string obj;
    };
    // These leave no usable texture direction or no usable face. The triangle of the second case
    // lies in the plane x = 0 and its normal is -X, so a fixed fallback tangent along X would fail
    // the perpendicularity check below.
    for (const auto& [name, obj] :
         {Case{"no uv", std::string(kTriangle) + "f 1//1 2//1 3//1\n"},
          Case{"nothing", "v 0 0 0\nv 0 0 1\nv 0 1 0\nf 1 2 3\n"},
          Case{"equal uv", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.5\nf 1/1 2/1 3/1\n"},
          Case{"zero area", "v 0 0 0\nv 1 0 0\nv 2 0 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                            "f 1/1 2/2 3/3\n"}}) {
        SCOPED_TRACE(name);
        const auto mesh = meshOf(vesk::readObjFile(dir.write("d.obj", obj)));
        ASSERT_EQ(mesh.vertices.size(), 3u);
        // The cross product has zero length for the zero-area triangle, whose corners lie on one
        // line.
        const glm::vec3 faceNormal = glm::cross(mesh.vertices[1].position - mesh.vertices[0].position,
                                                mesh.vertices[2].position - mesh.vertices[0].position);
        for (const Vertex& vertex : mesh.vertices) {
            const glm::vec3 t(vertex.tangent);
            ASSERT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z))
                << describe(vertex.tangent);
            EXPECT_NEAR(glm::length(t), 1.0f, 1e-5f);
            EXPECT_EQ(std::abs(vertex.tangent.w), 1.0f);
            // Without an area there is no face normal to normalise, as that would divide by zero;
            // such a triangle is still held to a finite tangent of unit length.
            if (glm::length(faceNormal) > 0.0f) {
                EXPECT_NEAR(glm::dot(t, glm::normalize(faceNormal)), 0.0f, 1e-5f);
            }
        }
    }
}

TEST(ObjMesh, MaterialDerivedFromMtlWithTexturesBesideTheObj) {
    vesk::test::TempDir dir;
    dir.write("assets/models/rooms/I_rooms/room.mtl", "newmtl wall\nKa 1 0 0\nKd 0 1 0\nKs 0 0 1\nNs 32\n"
                                                      "map_Kd tex/wall.png\nnorm tex/wall_n.png\n"
                                                      "newmtl absolute\nmap_Kd /textures/abs.png\n");
    const auto path =
        dir.write("assets/models/rooms/I_rooms/room.obj", "mtllib room.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                                          "o Walls\nusemtl wall\nf 1 2 3\n"
                                                          "o Plain\nusemtl missing_material\nf 1 2 3\n"
                                                          "o Bare\nf 1 2 3\n"
                                                          "o Absolute\nusemtl absolute\nf 1 2 3\n");
    const auto file = vesk::readObjFile(path);
    ASSERT_EQ(file.shapes.size(), 4u);
    EXPECT_EQ(file.shapes[0].name, "Walls");
    EXPECT_EQ(file.shapes[2].name, "Bare");

    const auto folder = dir.path() / "assets" / "models" / "rooms" / "I_rooms";
    const auto walls = vesk::deriveMaterialInputs(file.shapes[0], file.materials, file.directory);
    EXPECT_EQ(walls.colour, glm::vec3(0, 1, 0));
    // Ambient, diffuse and specular colour are each reduced to one luminance value with the Rec.
    // 709 weights. The library uses pure red, green and blue for them, so each parameter shows a
    // single weight and a mix-up of two colours would be noticed. The fourth parameter is the Ns
    // value.
    EXPECT_FLOAT_EQ(walls.parameters[0], 0.2126f);
    EXPECT_FLOAT_EQ(walls.parameters[1], 0.7152f);
    EXPECT_FLOAT_EQ(walls.parameters[2], 0.0722f);
    EXPECT_FLOAT_EQ(walls.parameters[3], 32.0f);
    EXPECT_EQ(walls.diffusePath, (folder / "tex" / "wall.png").string());
    EXPECT_EQ(walls.normalPath, (folder / "tex" / "wall_n.png").string());

    // One shape names a material that the library lacks and the other names none of its own; both
    // must get white, the default parameters and no textures.
    for (std::size_t shape : {1u, 2u}) {
        const auto defaults = vesk::deriveMaterialInputs(file.shapes[shape], file.materials, file.directory);
        EXPECT_EQ(defaults.colour, glm::vec3(1.0f));
        EXPECT_EQ(defaults.parameters, glm::vec4(0.5f, 0.5f, 0.5f, 16.0f));
        EXPECT_TRUE(defaults.diffusePath.empty());
        EXPECT_TRUE(defaults.normalPath.empty());
    }
    // A texture path that starts at the root is kept as it stands, not joined to the model's
    // folder.
    EXPECT_EQ(vesk::deriveMaterialInputs(file.shapes[3], file.materials, file.directory).diffusePath,
              "/textures/abs.png");
}

// Texture paths key the texture cache: one file must have one spelling, from whichever folder.
TEST(ObjMesh, TexturePathsAreNormalised) {
    struct Case {
        std::string_view directory;
        std::string texture;
        std::string_view expected;
    };
    // The first two cases start in different folders, but the .. step removes the differing part,
    // so both must give the same string. An empty directory must not put a separator in front of
    // the name.
    const std::array cases{
        Case{"assets/models/rooms/I_rooms", "../textures/grass.png",
             "assets/models/rooms/textures/grass.png"},
        Case{"assets/models/rooms/L_rooms", "../textures/grass.png",
             "assets/models/rooms/textures/grass.png"},
        Case{"assets/models", "./textures/sky.png", "assets/models/textures/sky.png"},
        Case{"", "tex.png", "tex.png"},
    };
    for (const Case& c : cases) {
        tinyobj::material_t material;
        material.diffuse_texname = c.texture;
        material.normal_texname = c.texture;
        tinyobj::shape_t shape;
        // Material 0 is the single entry of the list passed below.
        shape.mesh.material_ids = {0};
        const auto inputs = vesk::deriveMaterialInputs(shape, {material}, c.directory);
        EXPECT_EQ(inputs.diffusePath, c.expected) << c.directory << " + " << c.texture;
        EXPECT_EQ(inputs.normalPath, c.expected) << c.directory << " + " << c.texture;
    }
}

TEST(ObjMesh, DirectoryIsThePathUpToItsLastSeparator) {
    EXPECT_EQ(vesk::objDirectory("assets/models/rooms/I_rooms/room.obj"), "assets/models/rooms/I_rooms");
    // A run of separators is dropped as a whole, and a bare file name gives an empty directory.
    EXPECT_EQ(vesk::objDirectory("assets//sky.obj"), "assets");
    EXPECT_EQ(vesk::objDirectory("sky.obj"), "");
}

TEST(ObjMesh, MissingFileRaisesTheLoadError) {
    const std::string path = "assets/models/does-not-exist.obj";
    try {
        vesk::readObjFile(path);
        // Reached only if readObjFile returns; without it, a call that throws nothing would let
        // the test pass.
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Failed to load .obj file: " + path);
    }
}

} // namespace
