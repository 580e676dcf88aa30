#include "core/sample/SampleDecoder.h"

#include "core/sample/CompressedStreamLength.h"

#include <cmath>
#include <new>

namespace
{
bool isUncompressed (const juce::AudioFormatReader& reader)
{
    const auto& name = reader.getFormatName();
    return name == "WAV file" || name == "AIFF file";
}

// The data an uncompressed file must hold for the length its header states.
bool fitsInItsFile (const juce::AudioFormatReader& reader)
{
    const auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) reader.bitsPerSample / 8;

    if (reader.input == nullptr || bytesPerFrame <= 0)
        return false;

    const auto fileSize = reader.input->getTotalLength();
    return fileSize >= 0 && reader.lengthInSamples <= fileSize / bytesPerFrame;
}

// Rounded half to even; a double, so that any target rate is compared before it converts.
double resampledLength (juce::int64 length, double ratio)
{
    return std::nearbyint ((double) length / ratio);
}

int truncatedRate (const juce::AudioFormatReader& reader)
{
    return (int) reader.sampleRate;
}

// The framework's readers take the channel count from the header as they find it (a WAV or AIFF
// file's 16-bit count read as signed), and read frames through buffers sized for a few channels:
// the count is checked before any frame is read.
bool hasAcceptableFormat (const juce::AudioFormatReader& reader)
{
    const double rate = reader.sampleRate;
    return rate >= SampleDecoder::lowestFileRate && rate <= SampleDecoder::highestFileRate && reader.numChannels >= 1 &&
           reader.numChannels <= SampleDecoder::maximumChannels;
}

// The ratio of the file's rate to the rate its frames play at.
double resamplingRatio (const juce::AudioFormatReader& reader, double targetRate)
{
    const int fileRate = truncatedRate (reader);
    return SampleDecoder::needsResampling (fileRate, targetRate) ? fileRate / targetRate : 1.0;
}

// Leaves 0 or a normal number in every sample, so that the gain stays finite and nothing
// subnormal reaches the voices.
void zeroAbnormalSamples (juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (!std::isnormal (samples[i]))
                samples[i] = 0.0f;
    }
}

void normalise (juce::AudioBuffer<float>& buffer)
{
    zeroAbnormalSamples (buffer);
    const float peak = buffer.getMagnitude (0, buffer.getNumSamples());

    if (peak > 0.0f)
    {
        buffer.applyGain (1.0f / peak + 0.0001f);
        zeroAbnormalSamples (buffer);
    }
}

std::optional<juce::AudioBuffer<float>> readWhole (juce::AudioFormatReader& reader)
{
    juce::AudioBuffer<float> buffer ((int) reader.numChannels, (int) reader.lengthInSamples);

    if (!reader.read (&buffer, 0, buffer.getNumSamples(), 0, true, true))
        return std::nullopt;

    return buffer;
}

juce::AudioBuffer<float> readResampled (juce::AudioFormatReader& reader, int numFrames, double ratio, double targetRate)
{
    const int numChannels = (int) reader.numChannels;
    juce::AudioBuffer<float> buffer (numChannels, numFrames);
    buffer.clear();

    if (numFrames == 0)
        return buffer;

    juce::AudioFormatReaderSource source (&reader, false);
    juce::ResamplingAudioSource resampler (&source, false, numChannels);
    resampler.setResamplingRatio (ratio);
    resampler.prepareToPlay (numFrames, targetRate);
    resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (buffer));
    return buffer;
}
} // namespace

bool SampleDecoder::needsResampling (double fileRate, double targetRate)
{
    if (!(targetRate > 0.0) || !std::isfinite (targetRate))
        return false;

    return std::abs (fileRate - targetRate) / targetRate >= sameRateTolerance;
}

bool SampleDecoder::isAcceptable (const juce::AudioFormatReader& reader)
{
    if (!hasAcceptableFormat (reader) || reader.lengthInSamples < 0 || reader.lengthInSamples > maximumSourceFrames)
        return false;

    return !isUncompressed (reader) || fitsInItsFile (reader);
}

bool SampleDecoder::measureCompressedLength (juce::AudioFormatReader& reader, const juce::File& file, double targetRate)
{
    if (isUncompressed (reader))
        return true;

    if (!hasAcceptableFormat (reader))
        return false;

    // A stream this long resamples to more than maximumFrames: decoding further would not
    // change the outcome.
    const auto pastTheCap =
        (juce::int64) std::ceil ((double) (maximumFrames + 1) * resamplingRatio (reader, targetRate));
    const auto decoded =
        CompressedStreamLength::count (file, reader.getFormatName(), juce::jmin (reader.lengthInSamples, pastTheCap));

    if (!decoded)
        return false;

    reader.lengthInSamples = juce::jmin (reader.lengthInSamples, *decoded);
    return true;
}

std::optional<DecodedSample> SampleDecoder::decode (juce::AudioFormatReader& reader, double targetRate)
{
    if (!isAcceptable (reader))
        return std::nullopt;

    DecodedSample sample;
    sample.numChannels = (int) reader.numChannels;
    sample.fileRate = truncatedRate (reader);
    sample.bitsPerSample = (int) reader.bitsPerSample;

    try
    {
        if (needsResampling (sample.fileRate, targetRate))
        {
            const double ratio = resamplingRatio (reader, targetRate);
            const auto numFrames = resampledLength (reader.lengthInSamples, ratio);

            if (!(numFrames <= (double) maximumFrames))
                return std::nullopt;

            sample.buffer = readResampled (reader, (int) numFrames, ratio, targetRate);
            sample.bufferRate = targetRate;
        }
        else
        {
            if (reader.lengthInSamples > maximumFrames)
                return std::nullopt;

            auto whole = readWhole (reader);

            if (!whole)
                return std::nullopt;

            sample.buffer = std::move (*whole);
            sample.bufferRate = sample.fileRate;
        }
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }

    normalise (sample.buffer);
    return sample;
}
