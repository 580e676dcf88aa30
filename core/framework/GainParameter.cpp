#include "core/framework/GainParameter.h"

#include <cmath>

namespace kv
{
float GainParameter::getProcessedValue() const
{
    const auto decibels = getPlainValue();
    return decibels > -100.0f ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
}

juce::String GainParameter::getTextForPlainValue (float plainValueToShow, int maximumStringLength) const
{
    return cut (juce::String (plainValueToShow, 1) + "dB", maximumStringLength);
}

} // namespace kv
