/*
 * Measures a FLAC or Ogg Vorbis stream by decoding it and adding up the frames that come out,
 * dropping the audio itself. The file is opened once, and its stream is lent to the path that the
 * format name picks. libFLAC drives its path: it calls readFlac for bytes and countFlacFrame for
 * each decoded block, and both share one FlacCount. The Vorbis path instead asks for chunks in a
 * loop, while the library fetches bytes through the Ogg callbacks. Both stop once stopAt is
 * reached.
 */
#include "core/sample/CompressedStreamLength.h"

#include <FLAC/stream_decoder.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <limits>
#include <memory>

namespace
{
struct FlacCount
{
    juce::InputStream& input;
    juce::int64 stopAt;
    juce::int64 frames = 0;
};

FLAC__StreamDecoderReadStatus readFlac (const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* data)
{
    auto& count = *static_cast<FlacCount*> (data);
    const int wanted = (int) juce::jmin (*bytes, (size_t) std::numeric_limits<int>::max());
    // A negative result would turn into a huge size_t, so it is reported as 0 bytes and ends the
    // stream as a real end does.
    const int read = count.input.read (buffer, wanted);
    *bytes = (size_t) juce::jmax (0, read);
    return read > 0 ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
}

FLAC__StreamDecoderWriteStatus countFlacFrame (const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                               const FLAC__int32* const[], void* data)
{
    auto& count = *static_cast<FlacCount*> (data);
    // Blocks are added whole, whatever the channel count: with stopAt 10000 and blocks of 4096 the
    // count goes 4096, 8192, 12288, then decoding aborts and 12288 is the answer.
    count.frames += frame->header.blocksize;
    return count.frames >= count.stopAt ? FLAC__STREAM_DECODER_WRITE_STATUS_ABORT
                                        : FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// Like the framework's reader, the decoder resynchronises after damaged frames.
void ignoreFlacError (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

struct FlacDecoderDeleter
{
    void operator() (FLAC__StreamDecoder* decoder) const { FLAC__stream_decoder_delete (decoder); }
};

size_t readOgg (void* buffer, size_t size, size_t count, void* data)
{
    const auto wanted = (int) juce::jmin (size * count, (size_t) std::numeric_limits<int>::max());
    const int read = static_cast<juce::InputStream*> (data)->read (buffer, wanted);
    // The library expects whole items, as from fread, not bytes.
    return size > 0 ? (size_t) juce::jmax (0, read) / size : 0;
}

// Seekable, as the framework's reader opens it, so that the library trims the stream's ends alike.
int seekOgg (void* data, ogg_int64_t offset, int whence)
{
    auto& input = *static_cast<juce::InputStream*> (data);

    if (whence == SEEK_CUR)
        offset += input.getPosition();
    else if (whence == SEEK_END)
        offset += input.getTotalLength();

    return input.setPosition (offset) ? 0 : -1;
}

long tellOgg (void* data)
{
    return (long) static_cast<juce::InputStream*> (data)->getPosition();
}
} // namespace

std::optional<juce::int64> CompressedStreamLength::count (const juce::File& file, const juce::String& formatName,
                                                          juce::int64 stopAt)
{
    juce::FileInputStream input (file);

    if (!input.openedOk())
        return std::nullopt;

    if (formatName == flacFormatName)
        return countFlac (input, stopAt);

    if (formatName == oggVorbisFormatName)
        return countOggVorbis (input, stopAt);

    return std::nullopt;
}

std::optional<juce::int64> CompressedStreamLength::countFlac (juce::InputStream& input, juce::int64 stopAt)
{
    // Without this, a first block would be decoded before stopAt is compared.
    if (stopAt <= 0)
        return 0;

    const std::unique_ptr<FLAC__StreamDecoder, FlacDecoderDeleter> decoder (FLAC__stream_decoder_new());

    if (decoder == nullptr)
        return std::nullopt;

    FlacCount count{input, stopAt};

    if (FLAC__stream_decoder_init_stream (decoder.get(), readFlac, nullptr, nullptr, nullptr, nullptr, countFlacFrame,
                                          nullptr, ignoreFlacError, &count) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        return std::nullopt;

    // The result is not looked at: an abort from countFlacFrame makes it false too, and the frames
    // counted by then are the answer.
    FLAC__stream_decoder_process_until_end_of_stream (decoder.get());
    FLAC__stream_decoder_finish (decoder.get());
    return count.frames;
}

std::optional<juce::int64> CompressedStreamLength::countOggVorbis (juce::InputStream& input, juce::int64 stopAt)
{
    if (stopAt <= 0)
        return 0;

    OggVorbis_File file;
    // With no close callback, ov_clear leaves the stream to its owner, the caller.
    const ov_callbacks callbacks{readOgg, seekOgg, nullptr, tellOgg};

    // A stream that fails to open is cleared by the library itself.
    if (ov_open_callbacks (&input, &file, nullptr, 0, callbacks) != 0)
        return std::nullopt;

    juce::int64 frames = 0;

    while (frames < stopAt)
    {
        float** channels = nullptr;
        int section = 0;
        const long decoded = ov_read_float (&file, &channels, 4096, &section);

        // A hole is a gap in the data that decoding can continue past; 0 is the end, and any other
        // negative code ends the count with the frames so far.
        if (decoded == OV_HOLE)
            continue;

        if (decoded <= 0)
            break;

        frames += decoded;
    }

    ov_clear (&file);
    return frames;
}
