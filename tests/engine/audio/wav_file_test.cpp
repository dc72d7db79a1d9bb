/*
 * Assembles WAV files byte by byte in memory and checks what parseWav and readWavFile make of
 * them. A WavLayout describes a file, build turns it into bytes, and several helpers then damage a
 * good file to provoke a refusal. Two parameterised tables feed the parser: one expects exact
 * samples, the other a fragment of the error text. The disk tests write such bytes to a temporary
 * folder to check how errors name the path, and the last test reads the clips in audioDirectory().
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/asset_directory.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as RIFF stores its numbers: 0x1234 is written as 34 12. The casts drop whatever
// lies above 16 bits.
void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so a three-letter tag needs its trailing
// space, as in "fmt ".
void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(tag[i]));
}
// The size field counts the body without its pad byte. A 5-byte body thus gives its size as 5 but
// takes 8 + 5 + 1 = 14 bytes, which keeps the next chunk at an even offset.
void putChunk(Bytes& b, const char* tag, const Bytes& body) {
    putTag(b, tag);
    put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// A WAV file as a writer would lay it out; each part can be bent to make a bad one.
struct WavLayout {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: what the format implies
    Bytes data{};
    bool extensible = false;
    bool withFmt = true;
    bool withData = true;
    Bytes chunksBeforeData{};  // already framed chunks
};

// Gives 16 bytes for a plain format and 40 for an extensible one (16 + 2 + 22).
Bytes fmtBody(const WavLayout& s) {
    Bytes f;
    // Bytes in one frame: stereo 16-bit gives 2 * 16 / 8 = 4. An override of 0 or more replaces
    // it, and the byte rate below follows the override too.
    const uint16_t align =
        s.blockAlign >= 0 ? uint16_t(s.blockAlign) : uint16_t(s.channels * s.bits / 8);
    // 0xFFFE marks the extensible form; the real format code then moves into the sub-format field
    // further down.
    put16(f, s.extensible ? 0xFFFE : s.format);
    put16(f, s.channels);
    put32(f, s.sampleRate);
    put32(f, s.sampleRate * align);
    put16(f, align);
    put16(f, s.bits);
    if (s.extensible) {
        put16(f, 22);  // extension size
        put16(f, s.bits);
        put32(f, s.channels == 2 ? 3 : 4);  // speaker mask
        put16(f, s.format);                 // sub-format GUID, its first two bytes
        // Filler, not the tail of the standard PCM GUID. The Extensible16 case expects such a file
        // to decode, so it relies on the parser judging the sub-format by its first two bytes.
        for (int i = 0; i < 14; ++i)
            f.push_back(uint8_t(i));
    }
    return f;
}

// With a plain format the "fmt " chunk starts at byte 12 and the next chunk at 12 + 8 + 16 = 36.
// The byte offsets in the expected error texts depend on this order.
Bytes build(const WavLayout& s) {
    Bytes body;
    putTag(body, "WAVE");
    if (s.withFmt) putChunk(body, "fmt ", fmtBody(s));
    body.insert(body.end(), s.chunksBeforeData.begin(), s.chunksBeforeData.end());
    if (s.withData) putChunk(body, "data", s.data);
    Bytes file;
    putTag(file, "RIFF");
    // Counts "WAVE" and the chunks, but not the 8 bytes of tag and size in front of them.
    put32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes samples16(std::initializer_list<int16_t> values) {
    Bytes b;
    for (int16_t v : values)
        put16(b, uint16_t(v));
    return b;
}

// Where a chunk's 4-byte size field sits: just after its tag.
size_t sizeFieldOf(const Bytes& file, const char* tag) {
    // Starts past the 12-byte RIFF header and moves one byte at a time, so it needs no valid chunk
    // sizes. The bound leaves room for the size field after the tag. A result of 0 means the tag
    // was not found.
    for (size_t i = 12; i + 8 <= file.size(); ++i)
        if (std::equal(tag, tag + 4, file.begin() + ptrdiff_t(i))) return i + 4;
    return 0;
}

// Patches four existing bytes, low byte first; the vector is not grown, so at + 4 must not exceed
// its size.
void overwrite32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// The layout is the input and the fields after it are the expected result. The table fills them by
// position, so their order matters.
struct GoodCase {
    const char* name;
    WavLayout layout;
    int channels;
    int bits;
    size_t frames;
    std::vector<float> samples;
};

class GoodWav : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodWav, DecodesEverySampleToMinusOneToOne) {
    const GoodCase& c = GetParam();
    WavResult r = parseWav(build(c.layout));
    // An assertion, not an expectation, because the lines below dereference pcm.
    ASSERT_TRUE(r.pcm) << r.error;
    EXPECT_EQ(r.pcm->sampleRate, int(c.layout.sampleRate));
    EXPECT_EQ(r.pcm->channels, c.channels);
    EXPECT_EQ(r.pcm->bitsPerSample, c.bits);
    EXPECT_EQ(r.pcm->frameCount(), c.frames);
    // Exact float comparison works because the expected values are fractions over powers of two.
    // 16-bit samples are divided by 32768 (16384 gives 0.5); 8-bit ones are unsigned around 128,
    // so 192 gives (192 - 128) / 128 = 0.5.
    EXPECT_EQ(r.pcm->samples, c.samples);
}

Bytes listChunk() {
    Bytes b;
    putChunk(b, "LIST", {'I', 'N', 'F', 'O', 'x'});  // odd size: padded
    return b;
}

// Samples stay interleaved and a frame holds one per channel, so the four values of Stereo16 make
// two frames. The case name becomes part of the test name, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Formats, GoodWav,
    ::testing::Values(
        GoodCase{"Mono16",
                 {.data = samples16({-32768, 0, 16384, 32767})},
                 1,
                 16,
                 4,
                 {-1.0f, 0.0f, 0.5f, 32767.0f / 32768.0f}},
        GoodCase{"Stereo16",
                 {.channels = 2, .sampleRate = 44100, .data = samples16({-16384, 16384, 0, 8192})},
                 2,
                 16,
                 2,
                 {-0.5f, 0.5f, 0.0f, 0.25f}},
        // An odd data size: the pad byte after it is not a sample.
        GoodCase{"Mono8", {.bits = 8, .data = {0, 128, 192}}, 1, 8, 3, {-1.0f, 0.0f, 0.5f}},
        GoodCase{"Stereo8",
                 {.channels = 2, .sampleRate = 8000, .bits = 8, .data = {64, 255}},
                 2,
                 8,
                 1,
                 {-0.5f, 127.0f / 128.0f}},
        GoodCase{"Extensible16",
                 {.channels = 2, .data = samples16({16384, -16384}), .extensible = true},
                 2,
                 16,
                 1,
                 {0.5f, -0.5f}},
        GoodCase{"SkipsOtherChunksAndTheirPadding",
                 {.data = samples16({8192}), .chunksBeforeData = listChunk()},
                 1,
                 16,
                 1,
                 {0.25f}}),
    [](const auto& info) { return info.param.name; });

struct BadCase {
    const char* name;
    Bytes file;
    const char* reason;
};

class BadWav : public ::testing::TestWithParam<BadCase> {};

// Looks for the reason anywhere in the error, so a case pins down just the part of the message
// that it quotes.
TEST_P(BadWav, IsRefusedWithItsReason) {
    WavResult r = parseWav(GetParam().file);
    EXPECT_FALSE(r.pcm);
    EXPECT_NE(r.error.find(GetParam().reason), std::string::npos) << r.error;
}

// 52 bytes: 44 of headers and four 2-byte samples. The damaged variants below start from it, so
// what they change is what the parser should object to.
Bytes good() {
    return build({.data = samples16({1, 2, 3, 4})});
}

Bytes truncated() {
    Bytes b = good();
    // The RIFF size still promises 44 bytes after the first 8, but 41 are left.
    b.resize(b.size() - 3);
    return b;
}

Bytes wrongMagic() {
    Bytes b = good();
    b[0] = 'R', b[1] = 'I', b[2] = 'F', b[3] = 'X';
    return b;
}

Bytes notWave() {
    Bytes b = good();
    b[8] = 'A', b[9] = 'V', b[10] = 'I', b[11] = ' ';
    return b;
}

// The data chunk claims more than the file holds while the RIFF size is consistent.
Bytes oversizedData() {
    Bytes b = good();
    // 1u << 30 is the 1073741824 that the expected message quotes.
    overwrite32(b, sizeFieldOf(b, "data"), 1u << 30);
    return b;
}

Bytes oversizedFmt() {
    Bytes b = good();
    // Close to the 32-bit limit on purpose: the body starts at byte 20, and 20 + 0xFFFFFFF0 wraps
    // to 4 in 32 bits, so an end computed that way would seem to lie inside the file.
    overwrite32(b, sizeFieldOf(b, "fmt "), 0xFFFFFFF0u);
    return b;
}

// Four stray bytes after the last chunk: too few for another chunk's header.
Bytes strayTail() {
    Bytes b = good();
    b.insert(b.end(), {'j', 'u', 'n', 'k'});
    // Takes the stray bytes into the RIFF size (56 - 8 = 48); otherwise they would lie outside the
    // RIFF body instead of forming a cut chunk header.
    overwrite32(b, 4, uint32_t(b.size() - 8));
    return b;
}

// Framed by hand because fmtBody writes at least 16 bytes and this case needs a body of 4.
Bytes shortFmt() {
    Bytes b;
    putTag(b, "RIFF");
    Bytes body;
    putTag(body, "WAVE");
    putChunk(body, "fmt ", {1, 0, 1, 0});
    putChunk(body, "data", {0, 0});
    put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The extra chunk lands in front of the regular one, so the chunk that build appends itself is the
// second.
Bytes twoDataChunks() {
    Bytes extra;
    putChunk(extra, "data", samples16({5}));
    return build({.data = samples16({1}), .chunksBeforeData = extra});
}

// Data sizes are chosen so that the named fault is the one met: TwentyFourBit has one whole 3-byte
// frame, while PartFrame has 6 bytes against 4-byte stereo frames.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadWav,
    ::testing::Values(
        BadCase{"Empty", {}, "too short for a RIFF header"},
        BadCase{"WrongMagic", wrongMagic(), "not a WAV file: it starts with \"RIFX\""},
        BadCase{"NotWave", notWave(), "a RIFF file of type \"AVI \", not \"WAVE\""},
        BadCase{"Truncated", truncated(), "the file is truncated"},
        BadCase{"OversizedDataChunk", oversizedData(),
                "\"data\" chunk at byte 36 gives 1073741824"},
        BadCase{"OversizedFmtChunk", oversizedFmt(), "\"fmt \" chunk at byte 12 gives"},
        BadCase{"ChunkHeaderCut", strayTail(), "has only 4 of its 8 bytes"},
        BadCase{"ZeroChannels", build({.channels = 0, .data = samples16({1})}), "zero channels"},
        BadCase{"ThreeChannels", build({.channels = 3, .data = samples16({1, 2, 3})}),
                "3 channels; only mono and stereo"},
        BadCase{"TwentyFourBit", build({.bits = 24, .data = {1, 2, 3}}), "24-bit samples"},
        BadCase{"FloatSamples", build({.format = 3, .bits = 16, .data = samples16({1})}),
                "format code 3 is not PCM"},
        BadCase{"ExtensibleNotPcm",
                build({.format = 3, .data = samples16({1}), .extensible = true}),
                "extensible format's samples are not PCM"},
        BadCase{"ZeroRate", build({.sampleRate = 0, .data = samples16({1})}),
                "sample rate 0 is out of range"},
        BadCase{"BlockSizeMismatch", build({.blockAlign = 4, .data = samples16({1, 2})}),
                "block size 4 does not fit 1 channel(s) of 16 bits"},
        BadCase{"FmtTooShort", shortFmt(), "too short for a format"},
        BadCase{"NoFmt", build({.data = samples16({1}), .withFmt = false}), "no fmt chunk"},
        BadCase{"NoData", build({.withData = false}), "no data chunk"},
        BadCase{"EmptyData", build({.data = {}}), "the data chunk holds no samples"},
        BadCase{"PartFrame", build({.channels = 2, .data = samples16({1, 2, 3})}),
                "6 bytes are not a whole number of 4-byte frames"},
        BadCase{"TwoDataChunks", twoDataChunks(), "a second data chunk"}),
    [](const auto& info) { return info.param.name; });

class WavFileOnDisk : public ::testing::Test {
  protected:
    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        std::filesystem::path file = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test reads the file.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }

    // Must stay declared before dir, which is initialised from its path.
    support::TempDir temp{"wav"};
    const std::filesystem::path dir = temp.path();
};

TEST_F(WavFileOnDisk, ErrorsNameTheFile) {
    const std::filesystem::path missing = dir / "Missing.wav";
    WavResult r = readWavFile(missing);
    EXPECT_FALSE(r.pcm);
    EXPECT_EQ(r.error, missing.string() + ": cannot be read: No such file or directory");

    const std::filesystem::path bad = write("Bad.wav", truncated());
    r = readWavFile(bad);
    EXPECT_FALSE(r.pcm);
    // rfind with position 0 can match at the very start alone, so this is a "starts with" check
    // that leaves the rest of the message open.
    EXPECT_EQ(r.error.rfind(bad.string() + ": the file is truncated", 0), 0u) << r.error;

    r = readWavFile(dir);
    EXPECT_EQ(r.error, dir.string() + ": not a regular file (a folder)");
}

TEST_F(WavFileOnDisk, ReadsAGoodFile) {
    WavResult r = readWavFile(write("Good.wav", good()));
    ASSERT_TRUE(r.pcm) << r.error;
    EXPECT_EQ(r.pcm->frameCount(), 4u);
}

// The committed clips are what the game plays: each must read, in the small format they
// were made in, and together stay small.
TEST(AudioAssets, EveryClipReadsAndTheyStaySmall) {
    const char* names[] = {
        "CheckpointChime", "Horn",      "CoinPickup",    "DoorOpen",  "TimerWarning",
        "IndicatorTick",   "MusicLoop", "LevelComplete", "ParkPoint", "SeatBeltAnnouncement",
        "MenuClick"};
    uintmax_t total = 0;
    for (const char* name : names) {
        const std::filesystem::path file = audioDirectory() / (std::string(name) + ".wav");
        WavResult r = readWavFile(file);
        ASSERT_TRUE(r.pcm) << r.error;
        EXPECT_EQ(r.pcm->sampleRate, 22050) << name;
        EXPECT_EQ(r.pcm->channels, 1) << name;
        EXPECT_EQ(r.pcm->bitsPerSample, 16) << name;
        EXPECT_GT(r.pcm->frameCount(), 0u) << name;
        total += std::filesystem::file_size(file);
    }
    // 2 MiB in total. At 22050 Hz, mono, 16-bit, a second takes 44100 bytes, so this allows about
    // 47 seconds of sound over the whole list.
    EXPECT_LT(total, uintmax_t(2) << 20);
}

}  // namespace
}  // namespace engine
