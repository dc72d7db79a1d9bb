// WAV clips (engine/audio/wav_file.h): a refused file is named with the reason; the file and
// its bytes in memory get the same answer; accepted samples are whole frames within -1..1.

#include <cstddef>
#include <cstdint>

#include "engine/audio/wav_file.h"
#include "fuzz_support.h"

// Decodes the same input twice, through a file and from memory, and settles that both agree on
// acceptance before it looks at the samples.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::scratchDir() / "clip.wav";
    fuzz::writeFile(file, fuzz::bytes(data, size));
    const engine::WavResult read = engine::readWavFile(file);
    const engine::WavResult parsed = engine::parseWav(fuzz::bytes(data, size));
    if (read.pcm.has_value() != parsed.pcm.has_value())
        fuzz::fail("the file and its bytes get different answers: " + read.error + " / " +
                   parsed.error);
    if (!read.pcm) {
        fuzz::requireRefusal(read.error, file.string());
        // The file reader must return the parser's reason with the path and a colon in front, and
        // nothing else changed.
        if (read.error != file.string() + ": " + parsed.error)
            fuzz::fail("the file and its bytes are refused for different reasons: " + read.error +
                       " / " + parsed.error);
        return 0;
    }
    // From here on both results must hold samples; the last comparison dereferences parsed.pcm on
    // the strength of the presence check above.
    const engine::PcmData& pcm = *read.pcm;
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0 ||
        (pcm.bitsPerSample != 8 && pcm.bitsPerSample != 16))
        fuzz::fail("an accepted clip has an impossible format");
    // With 2 channels, 5 samples would leave half a frame.
    if (pcm.samples.empty() || pcm.samples.size() % size_t(pcm.channels) != 0)
        fuzz::fail("an accepted clip is not whole frames");
    // The range test is negated so that NaN fails it too.
    for (float s : pcm.samples)
        if (!(s >= -1.0f && s <= 1.0f)) fuzz::fail("a sample out of -1..1");
    if (pcm.samples != parsed.pcm->samples) fuzz::fail("the file and its bytes decode otherwise");
    return 0;
}
