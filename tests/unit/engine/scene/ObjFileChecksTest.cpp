// What the OBJ and MTL checks accept and refuse, and how loadObjFile reports a broken model.
#include "scene/ObjFileChecks.hpp"
#include "scene/ObjMesh.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <regex>

namespace {

// One input for either text check; the OBJ and the MTL suites share this type, its name function
// and expectVerdict.
struct TextCase {
    const char* name;
    std::string text;
    std::string error; // empty when the text is accepted
};

std::string caseName(const testing::TestParamInfo<TextCase>& info) {
    return info.param.name;
}

// A case without an error text must pass the check; any other must fail it with exactly that text.
template <typename Checked> void expectVerdict(const Checked& checked, const TextCase& expected) {
    // The error is streamed only when the expectation fails, so error() is not read from an
    // accepted result.
    if (expected.error.empty()) {
        EXPECT_TRUE(checked.has_value()) << expected.text << "\n" << checked.error();
    } else {
        // The fatal assertion leaves this function when the text was wrongly accepted, before the
        // next line asks for an error that is not there.
        ASSERT_FALSE(checked.has_value()) << expected.text;
        EXPECT_EQ(checked.error(), expected.error);
    }
}

class ObjText : public testing::TestWithParam<TextCase> {};

TEST_P(ObjText, AcceptsObjStatementsAndNamesTheFirstOtherLine) {
    expectVerdict(vesk::checkObjText(GetParam().text), GetParam());
}

// The binary case passes its length because the text holds a zero byte, where a plain C string
// would end: 8 bytes of a valid first line plus 7 of the second make 15. In the long case, 70
// characters are quoted as the first 60 followed by three dots.
INSTANTIATE_TEST_SUITE_P(
    Texts, ObjText,
    testing::Values(
        TextCase{"EmptyText", "", ""},
        TextCase{"ExportedTriangle",
                 "# exporter\nmtllib a.mtl\no Floor\nv 0 0 0\nv 1.5 0 -2e-3\nv 0 1 0\nvt 0 1\nvn 0 0 1\n"
                 "usemtl stone\ns off\nf 1/1/1 2/1/1 3/1/1\n",
                 ""},
        TextCase{"WindowsLineEndsAndIndentation", "v 0 0 0\r\n  v 1 0 0\r\n\tv 0 1 0\r\nf 1 2 3\r\n", ""},
        TextCase{"ColouredVerticesAndRelativeIndices",
                 "v 0 0 0 1 0 0\nv 1 0 0\nv 0 1 0\nf -3//-1 -2//-1 -1//-1\n", ""},
        TextCase{"LinesPointsAndGroups", "g a b\nl 1 2\np 1\n", ""},
        TextCase{"UnknownStatement", "v 0 0 0\nbanana 1 2\n", "line 2 is not OBJ: \"banana 1 2\""},
        TextCase{"PositionWithWords", "v 0 zero 0\n", "line 1 is not OBJ: \"v 0 zero 0\""},
        TextCase{"PositionTooShort", "v 0 0\n", "line 1 is not OBJ: \"v 0 0\""},
        TextCase{"NormalNotFinite", "vn 0 nan 1\n", "line 1 is not OBJ: \"vn 0 nan 1\""},
        TextCase{"FaceOfTwoCorners", "f 1 2\n", "line 1 is not OBJ: \"f 1 2\""},
        TextCase{"FaceIndexZero", "f 0 1 2\n", "line 1 is not OBJ: \"f 0 1 2\""},
        TextCase{"FaceWithWord", "f 1 2 x\n", "line 1 is not OBJ: \"f 1 2 x\""},
        TextCase{"FaceTooManySlashes", "f 1/1/1/1 2 3\n", "line 1 is not OBJ: \"f 1/1/1/1 2 3\""},
        TextCase{"BinaryBytesShownEscaped", std::string("v 0 0 0\n\x89PNG\x1a\x00\x01", 15),
                 "line 2 is not OBJ: \"\\x89PNG\\x1a\\x00\\x01\""},
        TextCase{"LongLineCut", "o ok\n" + std::string(70, 'x') + "\n",
                 "line 2 is not OBJ: \"" + std::string(60, 'x') + "...\""}),
    caseName);

// One mtllib statement may name several files; the result runs through the statements from top to
// bottom and through the names from left to right, across other lines between them.
TEST(ObjText, ReturnsTheMaterialLibrariesInOrder) {
    const auto checked = vesk::checkObjText("mtllib a.mtl b.mtl\nv 0 0 0\nmtllib c.mtl\n");
    ASSERT_TRUE(checked.has_value()) << checked.error();
    EXPECT_EQ(*checked, (std::vector<std::string>{"a.mtl", "b.mtl", "c.mtl"}));
}

// Random bytes are what a corrupt download or a wrong file under a model's name look like.
TEST(ObjText, RandomBytesAreRefused) {
    // The standard fixes the output of mt19937 for a given seed, so the 20 samples hold the same
    // bytes on each run and a failing sample number can be reproduced.
    std::mt19937 random(7);
    for (int sample = 0; sample < 20; ++sample) {
        std::string bytes(3000, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random() & 0xFF);
        }
        // Both checks get the same bytes, so neither may take the noise for its own format.
        EXPECT_FALSE(vesk::checkObjText(bytes).has_value()) << "sample " << sample;
        EXPECT_FALSE(vesk::checkMtlText(bytes).has_value()) << "sample " << sample;
    }
}

class MtlText : public testing::TestWithParam<TextCase> {};

// Uses the same verdict rule as the OBJ suite, but the error text says MTL, and a valid OBJ
// statement such as "v 0 0 0" is refused here.
TEST_P(MtlText, AcceptsMtlStatementsAndNamesTheFirstOtherLine) {
    expectVerdict(vesk::checkMtlText(GetParam().text), GetParam());
}

// A colour may be a single number, as in "Kd 0.5", or start with xyz or spectral, but another word
// in its place is refused. Blank lines and comments pass.
INSTANTIATE_TEST_SUITE_P(
    Texts, MtlText,
    testing::Values(
        TextCase{"ShippedStyle",
                 "# generated\n\nnewmtl wood\nKa 0.5 0.5 0.5\nKd 1 1 1\nKs 0.15 0.15 0.15\nNs 16\n"
                 "d 1\nillum 2\nmap_Kd textures/wood.png\n",
                 ""},
        TextCase{"OtherColourForms",
                 "newmtl m\nKd 0.5\nKa xyz 0.1 0.2 0.3\nKs spectral s.rfl 1\n"
                 "d -halo 0.5\nmap_Bump -bm 0.5 n.png\n",
                 ""},
        TextCase{"ObjStatement", "newmtl m\nv 0 0 0\n", "line 2 is not MTL: \"v 0 0 0\""},
        TextCase{"ColourWithWord", "Kd red 0 0\n", "line 1 is not MTL: \"Kd red 0 0\""},
        TextCase{"ShininessMissing", "Ns\n", "line 1 is not MTL: \"Ns\""},
        TextCase{"MaterialWithoutName", "newmtl\n", "line 1 is not MTL: \"newmtl\""},
        TextCase{"TextureWithoutFile", "map_Kd\n", "line 1 is not MTL: \"map_Kd\""}),
    caseName);

// A model on disk that the game cannot use: each case breaks one thing, and the error says what.
struct FileCase {
    const char* name;
    std::string obj;          // written as model.obj unless empty
    std::string mtl;          // written as model.mtl unless empty
    std::string errorPattern; // regular expression for the error text
};

class ObjFileLoad : public testing::TestWithParam<FileCase> {};

TEST_P(ObjFileLoad, BrokenModelIsAnErrorThatSaysWhy) {
    vesk::test::TempDir dir;
    // An empty text means the file is not created at all, which is how the missing model and the
    // missing material library come about.
    if (!GetParam().obj.empty()) {
        dir.write("model.obj", GetParam().obj);
    }
    if (!GetParam().mtl.empty()) {
        dir.write("model.mtl", GetParam().mtl);
    }
    const auto loaded = vesk::loadObjFile((dir.path() / "model.obj").string());
    // Fatal, because the next line reads an error that exists only when loading failed.
    ASSERT_FALSE(loaded.has_value());
    // regex_match must cover the whole error text, so patterns end in .* where the tail is left
    // open, and the library patterns have .* before model.mtl because the temporary directory's
    // path is not known beforehand.
    EXPECT_TRUE(std::regex_match(loaded.error(), std::regex(GetParam().errorPattern))) << loaded.error();
}

// A sound model that refers to model.mtl, the name under which the tests write the library, so the
// outcome depends on the MTL text alone.
constexpr const char* kTriangleObj = "mtllib model.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl m\nf 1 2 3\n";

INSTANTIATE_TEST_SUITE_P(
    Files, ObjFileLoad,
    testing::Values(FileCase{"MissingFile", "", "", "the file does not exist"},
                    FileCase{"NotObj", "v 0 0 0\nthis is not a model\n", "", "line 2 is not OBJ: .*"},
                    FileCase{"OnlyPositions", "v 0 0 0\nv 1 0 0\nv 0 1 0\n", "", "it holds no triangles"},
                    FileCase{"OnlyLines", "v 0 0 0\nv 1 0 0\nl 1 2\n", "", "it holds no triangles"},
                    FileCase{"MissingMaterialLibrary", kTriangleObj, "",
                             "material library .*model.mtl: the file does not exist"},
                    FileCase{"BrokenMaterialLibrary", kTriangleObj, "newmtl m\nKd 1 1 1\n\x01\x02garbage\n",
                             "material library .*model.mtl: line 3 is not MTL: .*"}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// The counterpart of the broken cases: the same triangle with a valid library must load, which
// shows that those failures come from what each case breaks.
TEST(ObjFileLoad, SoundModelLoadsWithItsMaterial) {
    vesk::test::TempDir dir;
    dir.write("model.obj", kTriangleObj);
    dir.write("model.mtl", "newmtl m\nKd 1 0 0\n");
    const auto loaded = vesk::loadObjFile((dir.path() / "model.obj").string());
    ASSERT_TRUE(loaded.has_value()) << loaded.error();
    ASSERT_EQ(loaded->materials.size(), 1u);
    EXPECT_EQ(loaded->materials[0].name, "m");
}

// The shaders normalise the normal they get; a corner without one must not hand them a zero vector.
TEST(ObjFileLoad, CornersWithoutNormalsGetTheFaceNormal) {
    vesk::test::TempDir dir;
    // Both faces turn counter-clockwise seen from below, so their face normal is -Y. The middle corner
    // of the second face has a normal of its own (+Y) and keeps it.
    dir.write("model.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nv 1 0 1\nvn 0 1 0\nf 1 2 3\nf 2 4//1 3\n");
    const auto loaded = vesk::loadObjFile((dir.path() / "model.obj").string());
    ASSERT_TRUE(loaded.has_value()) << loaded.error();
    const auto mesh = vesk::buildShapeMesh(loaded->shapes.at(0), loaded->attrib);
    ASSERT_TRUE(mesh.has_value()) << mesh.error();
    // Two triangles with three corners of their own, although the faces share two positions;
    // sharing vertices would leave no room for a normal per corner.
    ASSERT_EQ(mesh->vertices.size(), 6u);
    // Corner 4 is the 4//1 of the second face, the one place where the file's own normal is
    // expected.
    const std::array<glm::vec3, 6> expected = {glm::vec3(0, -1, 0), glm::vec3(0, -1, 0), glm::vec3(0, -1, 0),
                                               glm::vec3(0, -1, 0), glm::vec3(0, 1, 0),  glm::vec3(0, -1, 0)};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(glm::distance(mesh->vertices[i].normal, expected[i]), 0.0f, 1e-6f)
            << "corner " << i << ": " << mesh->vertices[i].normal.x << " " << mesh->vertices[i].normal.y
            << " " << mesh->vertices[i].normal.z;
    }
}

} // namespace
