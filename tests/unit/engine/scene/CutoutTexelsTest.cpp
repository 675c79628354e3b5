/*
 * Checks the scan of RGBA bytes for cut-out texels: a case hands its byte list to
 * Material::hasCutoutTexels and compares the answer, with the threshold pinned between alpha 127,
 * a cut-out, and alpha 128, still opaque.
 */
#include "scene/Material.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct CutoutCase {
    std::string name;
    // Four bytes a texel with alpha last, so size() / 4 in the failure message is the texel count;
    // an empty list expects false.
    std::vector<std::uint8_t> rgba;
    bool cutout;
};

class CutoutTexels : public testing::TestWithParam<CutoutCase> {};

TEST_P(CutoutTexels, AreTexelsWithAlphaBelowOneHalf) {
    const CutoutCase& c = GetParam();
    EXPECT_EQ(vesk::Material::hasCutoutTexels(c.rgba), c.cutout) << c.rgba.size() / 4 << " texels";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutoutTexels,
    testing::Values(CutoutCase{"NoTexels", {}, false},
                    CutoutCase{"Opaque", {10, 20, 30, 255, 0, 0, 0, 255}, false},
                    CutoutCase{"HalfIsStillOpaque", {0, 0, 0, 128}, false},
                    CutoutCase{"JustBelowHalf", {255, 255, 255, 255, 255, 255, 255, 127}, true},
                    CutoutCase{"Clear", {0, 0, 0, 0}, true},
                    // Only every fourth byte is an alpha: dark colour channels are no cut-out.
                    CutoutCase{"DarkColoursAreNotAlpha", {0, 0, 0, 255, 1, 2, 3, 255}, false}),
    [](const testing::TestParamInfo<CutoutCase>& info) { return info.param.name; });

} // namespace
