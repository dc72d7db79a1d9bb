/*
 * Turns the bytes of a WAV file into float samples, or into a message that says why it cannot. The
 * path form loads the file and hands its bytes to parseWav(), which checks the RIFF header and
 * walks the chunks, keeping the format and a view of the sample bytes. Only after the walk are the
 * two checked against each other and decoded, so the chunks may come in either order. The first
 * problem found ends the parse, and no partial samples are returned.
 */
#include "engine/audio/wav_file.h"

#include <string_view>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 384000;

// Little-endian: the bytes 44 AC (hex) give 0xAC44, or 44100. There is no bounds check, so the
// caller must know that at + 1 lies inside the span; u32() likewise needs at + 3 and tag() the
// same four bytes.
uint16_t u16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | (b[at + 1] << 8));
}

uint32_t u32(std::span<const uint8_t> b, size_t at) {
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would reach the sign bit.
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
           (uint32_t(b[at + 3]) << 24);
}

std::string_view tag(std::span<const uint8_t> b, size_t at) {
    // The view points into the caller's bytes and holds only as long as they do.
    return {reinterpret_cast<const char*>(b.data() + at), 4};
}

// A chunk id as text for messages; ids are four printable characters in any sane file.
std::string printableTag(std::string_view id) {
    std::string out = "\"";
    for (char c : id) {
        // Where char is signed, a byte from 0x80 up is negative and fails the first test; where it
        // is unsigned, it fails the second. Both ways it is escaped, 0xE9 as \xE9.
        if (c >= 0x20 && c < 0x7F) {
            out += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[(uint8_t(c) >> 4) & 0xF];
            out += kHex[uint8_t(c) & 0xF];
        }
    }
    return out + "\"";
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

WavResult fail(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

// Empty on success, else the reason the fmt chunk is refused.
std::string readFormat(std::span<const uint8_t> chunk, Format& out) {
    if (chunk.size() < 16)
        return "the fmt chunk is " + std::to_string(chunk.size()) +
               " bytes, too short for a format (16 bytes)";
    const uint16_t code = u16(chunk, 0);
    if (code == kFormatExtensible) {
        // The sub-format GUID starts at byte 24 with the plain format code.
        if (chunk.size() < 40)
            return "the fmt chunk of an extensible format is " + std::to_string(chunk.size()) +
                   " bytes, too short (40 bytes)";
        if (u16(chunk, 24) != kFormatPcm) return "the extensible format's samples are not PCM";
    } else if (code != kFormatPcm) {
        return "format code " + std::to_string(code) + " is not PCM; only uncompressed PCM is read";
    }
    const uint16_t channels = u16(chunk, 2);
    const uint32_t rate = u32(chunk, 4);
    const uint16_t blockAlign = u16(chunk, 12);
    const uint16_t bits = u16(chunk, 14);
    if (channels == 0) return "the fmt chunk gives zero channels";
    if (channels > 2)
        return "the fmt chunk gives " + std::to_string(channels) +
               " channels; only mono and stereo are read";
    // The upper limit also makes the later conversion of the rate to int lossless.
    if (rate == 0 || rate > kMaxSampleRate)
        return "sample rate " + std::to_string(rate) + " is out of range (1 to " +
               std::to_string(kMaxSampleRate) + ")";
    if (bits != 8 && bits != 16)
        return std::to_string(bits) + "-bit samples; only 8- and 16-bit are read";
    // Stereo at 16 bits must give 2 * 16 / 8 = 4 bytes a frame. Passing this also means the block
    // size is not zero, which parseWav() relies on when it divides by it.
    if (blockAlign != channels * bits / 8)
        return "block size " + std::to_string(blockAlign) + " does not fit " +
               std::to_string(channels) + " channel(s) of " + std::to_string(bits) + " bits";
    out = {channels, int(rate), bits, blockAlign};
    return {};
}

std::vector<float> decode(std::span<const uint8_t> data, const Format& format) {
    std::vector<float> samples;
    // 8-bit samples are unsigned with silence at 128, so 0 becomes -1, 128 becomes 0 and 255 about
    // 0.992. 16-bit samples are signed, so -32768 becomes -1 and 32767 just under 1.
    if (format.bitsPerSample == 8) {
        samples.resize(data.size());
        for (size_t i = 0; i < data.size(); ++i)
            samples[i] = (float(data[i]) - 128.0f) / 128.0f;
    } else {
        samples.resize(data.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(int16_t(u16(data, i * 2))) / 32768.0f;
    }
    return samples;
}

}  // namespace

WavResult parseWav(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12)
        return fail("the file is " + std::to_string(bytes.size()) +
                    " bytes, too short for a RIFF header (12 bytes)");
    if (tag(bytes, 0) != "RIFF")
        return fail("not a WAV file: it starts with " + printableTag(tag(bytes, 0)) +
                    ", not \"RIFF\"");
    if (tag(bytes, 8) != "WAVE")
        return fail("a RIFF file of type " + printableTag(tag(bytes, 8)) + ", not \"WAVE\"");
    // The header's size leaves out its own first 8 bytes. The sum is made in 64 bits so that a
    // size near the 32-bit limit cannot wrap to a small one. Bytes beyond this end are ignored.
    const uint64_t riffEnd = uint64_t(u32(bytes, 4)) + 8;
    if (riffEnd > bytes.size())
        return fail("the file is truncated: its RIFF header gives " + std::to_string(riffEnd) +
                    " bytes, the file has " + std::to_string(bytes.size()));
    if (riffEnd < 12)
        return fail("the RIFF header gives " + std::to_string(riffEnd) +
                    " bytes, less than the header itself");

    std::optional<Format> format;
    std::optional<std::span<const uint8_t>> data;
    uint64_t at = 12;
    // A chunk at 12 with 5 bytes has its body at 20 and the next chunk at 26, after one pad byte.
    // If the last chunk is odd and its pad is absent, `at` ends one past riffEnd and the loop
    // simply stops.
    while (at < riffEnd) {
        if (riffEnd - at < 8)
            return fail("the file is truncated: a chunk header at byte " + std::to_string(at) +
                        " has only " + std::to_string(riffEnd - at) + " of its 8 bytes");
        const std::string_view id = tag(bytes, size_t(at));
        const uint64_t size = u32(bytes, size_t(at + 4));
        const uint64_t body = at + 8;
        // Compared with what remains, not by adding; the header check above ensures body is at
        // most riffEnd, so the subtraction cannot wrap.
        if (size > riffEnd - body)
            return fail("the " + printableTag(id) + " chunk at byte " + std::to_string(at) +
                        " gives " + std::to_string(size) + " bytes but only " +
                        std::to_string(riffEnd - body) + " remain in the file");
        const std::span<const uint8_t> chunk = bytes.subspan(size_t(body), size_t(size));
        if (id == "fmt ") {
            if (format) return fail("a second fmt chunk at byte " + std::to_string(at));
            Format read;
            if (std::string error = readFormat(chunk, read); !error.empty()) return fail(error);
            format = read;
        } else if (id == "data") {
            if (data) return fail("a second data chunk at byte " + std::to_string(at));
            // Only a view is kept here; the samples are copied out by decode() once the format is
            // known.
            data = chunk;
        }
        // Chunks are padded to an even length; other chunks (lists, cue points) are skipped.
        at = body + size + (size & 1);
    }

    if (!format) return fail("no fmt chunk: the sample format is not given");
    if (!data) return fail("no data chunk: the file holds no samples");
    if (data->empty()) return fail("the data chunk holds no samples");
    if (data->size() % size_t(format->blockAlign) != 0)
        return fail("the data chunk's " + std::to_string(data->size()) +
                    " bytes are not a whole number of " + std::to_string(format->blockAlign) +
                    "-byte frames");

    PcmData pcm;
    pcm.sampleRate = format->sampleRate;
    pcm.channels = format->channels;
    pcm.bitsPerSample = format->bitsPerSample;
    pcm.samples = decode(*data, *format);
    return {std::move(pcm), {}};
}

WavResult readWavFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    const OutsideFile read = readOutsideFile(file, kWavFileLimit);
    if (!read.problem.empty()) return fail(name + ": " + read.problem);
    // The samples in the result are its own copy, so the file's bytes can go when this function
    // returns.
    WavResult result =
        parseWav({reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size()});
    if (!result.pcm) result.error = name + ": " + result.error;
    return result;
}

}  // namespace engine
