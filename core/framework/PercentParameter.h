#pragma once

#include "core/framework/FloatParameter.h"

namespace kv
{
// Plain values in percent, shown as whole percent ("80%", or "+5%"/"-5%" on a range that starts
// below zero); the DSP receives the fraction.
class PercentParameter : public FloatParameter
{
public:
    using FloatParameter::FloatParameter;

    float getProcessedValue() const override;
    juce::String getTextForPlainValue (float plainValue, int maximumStringLength) const override;
};

} // namespace kv
