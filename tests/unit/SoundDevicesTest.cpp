/*
 * Checks the search for an ALSA playback device by filling a temporary folder with empty files
 * named like device nodes and asking whether one of them can play sound. Only the names matter
 * here, since the files hold nothing.
 */
#include "audio/SoundDevices.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DeviceFolderCase {
    const char* name;
    std::vector<const char*> files;
    bool expected;
};

class AlsaPlaybackDevice : public testing::TestWithParam<DeviceFolderCase> {};

TEST_P(AlsaPlaybackDevice, FoundOnlyWhenAPlaybackNodeExists) {
    vesk::test::TempDir folder;
    for (const char* file : GetParam().files) {
        folder.write(file, "");
    }
    EXPECT_EQ(vesk::audio::hasAlsaPlaybackDevice(folder.path()), GetParam().expected);
}

// pcmC0D0c and pcmC0D0p differ only in the last letter, c for capture and p for playback. The card
// and device numbers need not be zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlsaPlaybackDevice,
    testing::Values(DeviceFolderCase{"Empty", {}, false},
                    DeviceFolderCase{
                        "CaptureAndControlOnly", {"controlC0", "pcmC0D0c", "timer", "seq"}, false},
                    DeviceFolderCase{"Playback", {"controlC0", "pcmC0D0c", "pcmC0D0p"}, true},
                    DeviceFolderCase{"SecondCardPlayback", {"pcmC1D3p"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlsaPlaybackDeviceFolder, MissingFolderHasNone) {
    EXPECT_FALSE(vesk::audio::hasAlsaPlaybackDevice("/this/folder/does/not/exist"));
}

} // namespace
