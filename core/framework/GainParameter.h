#pragma once

#include "core/framework/FloatParameter.h"

namespace kv
{
// Plain values in decibels, shown with one decimal ("-6.0dB"); the DSP receives the linear gain,
// 0 at -100 dB and below.
class GainParameter : public FloatParameter
{
public:
    using FloatParameter::FloatParameter;

    float getProcessedValue() const override;
    juce::String getTextForPlainValue (float plainValue, int maximumStringLength) const override;
};

} // namespace kv
