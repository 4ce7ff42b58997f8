/*
 * Keeps a sound file's bytes as they are and works out its length once, when the clip is made. The
 * first bytes choose the format: WAV divides the size of its data by the bytes per second, Ogg the
 * final sample count by the sample rate. Each read is checked against the end of the bytes, and a
 * malformed file ends in a DataError.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>

#include "platform/bundles/DataReader.h"

namespace tallowby::platform {
namespace {

// The length is read from the headers, so that it is known without decoding and without a sound device.

uint64_t LittleEndian(std::string_view bytes, size_t offset, size_t size) {
    // Compared by subtraction, since offset + size could wrap around. The bytes 44 AC 00 00, in
    // hexadecimal, give 0x44 + (0xAC << 8) = 44100.
    if (offset > bytes.size() || size > bytes.size() - offset)
        throw DataError("the sound file is cut short");
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= uint64_t{static_cast<unsigned char>(bytes[offset + i])} << (8 * i);
    return value;
}

double Seconds(uint64_t amount, uint64_t perSecond) {
    if (perSecond == 0)
        throw DataError("the sound file has no sample rate");
    return static_cast<double>(amount) / static_cast<double>(perSecond);
}

double WavLength(std::string_view bytes) {
    constexpr size_t FIRST_CHUNK = 12;
    constexpr size_t CHUNK_HEADER = 8;
    constexpr size_t BYTE_RATE_OFFSET = 8;

    uint64_t bytesPerSecond = 0;
    for (size_t chunk = FIRST_CHUNK;;) {
        // This read also proves that the whole chunk header is there, so that body cannot lie past
        // the end and the subtraction below cannot wrap. It is what ends the loop, by throwing,
        // when no data chunk is found.
        const uint64_t size = LittleEndian(bytes, chunk + 4, 4);
        const std::string_view id = bytes.substr(chunk, 4);
        const size_t body = chunk + CHUNK_HEADER;
        if (id == "fmt ")
            bytesPerSecond = LittleEndian(bytes, body + BYTE_RATE_OFFSET, 4);
        else if (id == "data")
            return Seconds(std::min<uint64_t>(size, bytes.size() - body), bytesPerSecond);
        // Chunks start at even offsets: one of 5 bytes at 12 has its body at 20, and the next
        // starts at 26, after a byte of padding.
        chunk = body + size + size % 2;
    }
}

/// The last page says how many samples there are up to its end.
double OggLength(std::string_view bytes) {
    // The explicit length keeps the zero byte, at which a plain literal would end.
    constexpr std::string_view PAGE_START{"OggS\0", 5};
    constexpr size_t SAMPLE_COUNT_OFFSET = 6;
    constexpr size_t SAMPLE_RATE_OFFSET = 12;

    const size_t header = bytes.find("\1vorbis");
    if (header == std::string_view::npos)
        throw DataError("the Ogg file holds no Vorbis sound");
    const size_t lastPage = bytes.rfind(PAGE_START);
    return Seconds(LittleEndian(bytes, lastPage + SAMPLE_COUNT_OFFSET, 8),
                   LittleEndian(bytes, header + SAMPLE_RATE_OFFSET, 4));
}

double LengthOf(std::string_view bytes) {
    if (bytes.starts_with("RIFF"))
        return WavLength(bytes);
    if (bytes.starts_with("OggS"))
        return OggLength(bytes);
    throw DataError("the sound file is neither Ogg nor WAV");
}

} // namespace

REGISTER_ASSET(AudioClip);

std::shared_ptr<AudioClip> AudioClip::Load(const DataReader& data) {
    return std::make_shared<AudioClip>(data["file"].AsBlob());
}

// Members are initialised in the order of their declaration, so _bytes must stay declared before
// _length, which is computed from it.
AudioClip::AudioClip(std::string bytes) : _bytes(std::move(bytes)), _length(LengthOf(_bytes)) {}

void AudioClip::UnloadData() {
    _dataLoaded = false;
    // Drops only the clip's own hold; a channel that is playing the samples has another.
    _samples.reset();
}

} // namespace tallowby::platform
