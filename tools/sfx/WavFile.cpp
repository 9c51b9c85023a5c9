/*
 * Turns 16-bit PCM audio into the bytes of a WAV file and back. Writing builds the whole file in
 * memory, a 44-byte header followed by the samples, and then sends it to disk in one call. Reading
 * loads the whole file and hands it to Parse, which walks the chunks until it reaches the samples.
 * Failures come back as text rather than exceptions thrown by this code, and Parse names the byte
 * offset of the faulty field. The Put and Get helpers fix the byte order as little-endian,
 * whatever the machine uses.
 */
#include "tools/sfx/WavFile.h"

#include "tools/sfx/Text.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace sfx {

namespace {

// Appends the low byte first and drops everything above bit 15, so 0x1234 becomes 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xffu));
    out.push_back(static_cast<std::uint8_t>((value >> 8u) & 0xffu));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xffffu);
    PutU16(out, value >> 16u);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// Does no bounds check: the caller must already know that at + 1 lies inside bytes.
std::uint32_t GetU16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8u);
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return GetU16(bytes, at) | (GetU16(bytes, at + 2) << 16u);
}

std::string GetTag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// "<name>: byte <offset>: <what>"
std::string Problem(const std::string& name, std::size_t offset, const std::string& what) {
    std::string message = name;
    message.append(": byte ").append(std::to_string(offset)).append(": ").append(what);
    return message;
}

}  // namespace

std::string WavFile::Write(const std::filesystem::path& path, const WavData& data) {
    const auto channels = static_cast<std::uint32_t>(data.Channels);
    const auto rate = static_cast<std::uint32_t>(data.SampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(data.Samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format
    // chunk, 8 for the data header, then the samples. Eight samples give 36 + 16 = 52 in a 60-byte
    // file.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);
    PutU16(bytes, channels);
    PutU32(bytes, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4. Parse recomputes
    // both and refuses a file where they disagree, so the two formulas must change together.
    PutU32(bytes, rate * channels * 2);
    PutU16(bytes, channels * 2);
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (const std::int16_t s : data.Samples) {
        // The cast keeps the two's complement bit pattern, so -1 is stored as FF FF.
        PutU16(bytes, static_cast<std::uint16_t>(s));
    }

    std::error_code error;
    // A bare file name has no parent, so there is nothing to create. A folder that already exists
    // leaves error clear.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            std::string message = path.parent_path().string();
            return message.append(": cannot create folder: ").append(error.message());
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // One check after close covers a failed open, a failed write and a failed final flush, since
    // each leaves the stream in a failed state.
    if (!file) {
        std::string message = path.string();
        return message.append(": cannot write file");
    }
    return {};
}

WavReadResult WavFile::Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        WavReadResult result;
        result.Error = path.string();
        result.Error.append(": cannot open file");
        return result;
    }
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return Parse(bytes, path.string());
}

WavReadResult WavFile::Parse(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    WavReadResult result;
    // Returns a copy of result as it stands, so Data may already hold the channels and rate when a
    // later chunk fails. Callers must test Ok() before using Data.
    const auto fail = [&](std::size_t offset, const std::string& what) {
        result.Error = Problem(name, offset, what);
        return result;
    };
    if (bytes.size() < 12) {
        return fail(0, Cat("file is ", bytes.size(), " bytes, too short for a RIFF header"));
    }
    if (GetTag(bytes, 0) != "RIFF") {
        return fail(0, Cat("tag is '", GetTag(bytes, 0), "', expected 'RIFF'"));
    }
    if (GetTag(bytes, 8) != "WAVE") {
        return fail(8, Cat("form type is '", GetTag(bytes, 8), "', expected 'WAVE'"));
    }

    bool haveFormat = false;
    std::size_t at = 12;
    // Fewer than 8 leftover bytes cannot hold a chunk header and end the walk without an error of
    // their own.
    while (at + 8 <= bytes.size()) {
        const std::string tag = GetTag(bytes, at);
        const std::uint32_t size = GetU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap. Once
        // this passes, every read within the chunk's size is in bounds.
        if (size > bytes.size() - body) {
            return fail(at + 4, Cat("chunk '", tag, "' claims ", size, " bytes but only ",
                                    bytes.size() - body, " remain"));
        }
        if (tag == "fmt ") {
            // The fields read below end at body + 15. A longer format chunk is accepted and its
            // extra bytes are ignored.
            if (size < 16) {
                return fail(at + 4, Cat("'fmt ' chunk is ", size, " bytes, expected at least 16"));
            }
            const std::uint32_t format = GetU16(bytes, body);
            const std::uint32_t channels = GetU16(bytes, body + 2);
            const std::uint32_t rate = GetU32(bytes, body + 4);
            const std::uint32_t byteRate = GetU32(bytes, body + 8);
            const std::uint32_t blockAlign = GetU16(bytes, body + 12);
            const std::uint32_t bits = GetU16(bytes, body + 14);
            if (format != 1) {
                return fail(body, Cat("field AudioFormat is ", format, ", expected 1 (integer PCM)"));
            }
            if (channels < 1 || channels > 8) {
                return fail(body + 2, Cat("field NumChannels is ", channels, ", expected 1 to 8"));
            }
            if (rate == 0) {
                return fail(body + 4, "field SampleRate is 0");
            }
            if (bits != 16) {
                return fail(body + 14, Cat("field BitsPerSample is ", bits, ", expected 16"));
            }
            if (blockAlign != channels * 2) {
                return fail(body + 12, Cat("field BlockAlign is ", blockAlign, ", expected ", channels * 2));
            }
            if (byteRate != rate * channels * 2) {
                return fail(body + 8,
                            Cat("field ByteRate is ", byteRate, ", expected ", rate * channels * 2));
            }
            result.Data.Channels = static_cast<int>(channels);
            result.Data.SampleRate = static_cast<int>(rate);
            haveFormat = true;
        } else if (tag == "data") {
            // Channels defaults to 1, so without this check samples with no format would pass as
            // mono.
            if (!haveFormat) {
                return fail(at, "'data' chunk comes before any 'fmt ' chunk");
            }
            const auto blockAlign = static_cast<std::uint32_t>(result.Data.Channels * 2);
            // A stereo chunk of 14 bytes leaves 14 % 4 = 2 and is refused. Passing also proves
            // size even, so size / 2 below loses nothing. An empty chunk passes and yields no
            // samples.
            if (size % blockAlign != 0) {
                return fail(at + 4, Cat("'data' chunk is ", size, " bytes, not a whole number of ",
                                        blockAlign, "-byte frames"));
            }
            result.Data.Samples.resize(size / 2);
            for (std::size_t i = 0; i < result.Data.Samples.size(); ++i) {
                result.Data.Samples[i] = static_cast<std::int16_t>(GetU16(bytes, body + i * 2));
            }
            // The first data chunk ends the parse; whatever follows it is not examined.
            return result;
        }
        // Chunks are padded to an even length; the pad byte is not counted in the size.
        at = body + size + (size & 1u);
    }
    return fail(bytes.size(), haveFormat ? "no 'data' chunk" : "no 'fmt ' chunk");
}

}  // namespace sfx
