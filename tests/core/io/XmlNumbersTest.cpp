/*
 * Checks number reading that returns an empty optional for a value it refuses, which keeps a
 * refusal apart from a valid 0 and from a caller's default.
 */
#include <gtest/gtest.h>
#include "core/io/XmlNumbers.h"

TEST (XmlNumbers, ReadsIntegersLikeTheFrameworkButRefusesOverflow)
{
    struct Case
    {
        const char* text;
        std::optional<int> expected;
    };
    // Digits are read up to the first other character, and a text without any gives 0, not a
    // refusal. The limits of int are accepted, and one step beyond either is refused.
    const Case cases[] = {
        {"12", 12},
        {"  7", 7},
        {"-3", -3},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };

    for (const auto& c : cases)
        EXPECT_EQ (XmlNumbers::parseInt (c.text), c.expected) << c.text;
}

TEST (XmlNumbers, AttributesTakeTheirDefaultWhenMissingAndRefuseNonFiniteNumbers)
{
    juce::XmlElement element ("E");
    element.setAttribute ("i", "42");
    // Far above the largest double, about 1.8e308, so it can only be read as infinity.
    element.setAttribute ("huge", "1e40000");
    element.setAttribute ("nan", "nan");
    element.setAttribute ("inf", "-inf");
    element.setAttribute ("x", "0.25");

    EXPECT_EQ (XmlNumbers::intAttribute (element, "i", -1), 42);
    EXPECT_EQ (XmlNumbers::intAttribute (element, "missing", -1), -1);
    EXPECT_EQ (XmlNumbers::doubleAttribute (element, "x", 0.0), 0.25);
    EXPECT_EQ (XmlNumbers::doubleAttribute (element, "missing", 3.0), 3.0);

    for (const char* name : {"huge", "nan", "inf"})
        EXPECT_FALSE (XmlNumbers::doubleAttribute (element, name, 0.0).has_value()) << name;
}
