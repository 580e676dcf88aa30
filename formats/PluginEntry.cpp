/*
 * Hands the plugin wrapper a new processor, which the caller owns.
 */
#include "core/processor/TessamAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TessamAudioProcessor();
}
