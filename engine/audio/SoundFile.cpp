#include "audio/SoundFile.hpp"

#include "audio/Miniaudio.hpp"
#include "core/AssetPath.hpp"

#include <memory>

namespace vesk::audio {

namespace {

// Frames decoded per read: large enough that a one-second sound takes a handful of reads.
constexpr ma_uint64 kFramesPerRead = 4096;

struct DecoderCloser {
    void operator()(ma_decoder* decoder) const { ma_decoder_uninit(decoder); }
};

} // namespace

std::expected<DecodedSound, std::string> decodeSoundFile(const std::filesystem::path& path,
                                                         std::uint32_t sampleRate) {
    const std::string name = path.string();
    auto fail = [&name](std::string_view why) { return std::unexpected(name + ": " + std::string(why)); };

    // Decoded here, not by miniaudio's resource manager: a file that failed to load there made it read
    // the record it had just freed.
    ma_decoder_config config = ma_decoder_config_init(ma_format_f32, 0, sampleRate);
    ma_decoder decoder;
    const std::string file = assetPath(path).string();
    if (ma_result result = ma_decoder_init_file(file.c_str(), &config, &decoder); result != MA_SUCCESS) {
        return fail(ma_result_description(result));
    }
    std::unique_ptr<ma_decoder, DecoderCloser> open(&decoder);

    DecodedSound sound{
        .samples = {}, .channels = decoder.outputChannels, .sampleRate = decoder.outputSampleRate};
    if (sound.channels == 0) {
        return fail("no channels");
    }
    for (;;) {
        const std::size_t start = sound.samples.size();
        sound.samples.resize(start + kFramesPerRead * sound.channels);
        ma_uint64 read = 0;
        const ma_result result =
            ma_decoder_read_pcm_frames(&decoder, sound.samples.data() + start, kFramesPerRead, &read);
        sound.samples.resize(start + read * sound.channels);
        if (result == MA_AT_END || (result == MA_SUCCESS && read == 0)) {
            break;
        }
        if (result != MA_SUCCESS) {
            return fail(ma_result_description(result));
        }
    }
    if (sound.samples.empty()) {
        return fail("holds no sound");
    }
    sound.samples.shrink_to_fit();
    return sound;
}

} // namespace vesk::audio
