#include "core/framework/PercentParameter.h"

#include <cmath>

namespace kv
{
float PercentParameter::getProcessedValue() const
{
    return getPlainValue() * 0.01f;
}

juce::String PercentParameter::getTextForPlainValue (float plainValueToShow, int maximumStringLength) const
{
    const auto percent = std::lrint (plainValueToShow);

    if (getRangeStart() < 0.0f)
    {
        const auto sign = percent >= 0 ? "+" : "-";
        return cut (sign + juce::String (std::abs (percent)) + "%", maximumStringLength);
    }

    return cut (juce::String (percent) + "%", maximumStringLength);
}

} // namespace kv
