/*
 * Compares the processor's parameters with a table of expected rows, then checks how their values
 * turn into text and back. The index ties everything together: the same number selects the table
 * row and the tagged parameter and, written as text, is the parameter's ID. The fixture gives each
 * test a new processor, so values set in one test do not reach another.
 */
#include "tests/core/RecordingProcessor.h"
#include "tests/support/TessamParameterTable.h"

#include "core/framework/FrequencyParameter.h"
#include "core/framework/GainParameter.h"
#include "core/framework/IntegerParameter.h"
#include "core/framework/OnOffParameter.h"
#include "core/framework/PercentParameter.h"
#include "core/framework/SyncedFrequencyParameter.h"
#include "core/framework/TessamBipolarParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeindex>

using TessamParameterTable::Kind;

namespace
{
// Names the exact class expected for a row's kind. The comparison is by typeid, so a subclass of
// the expected class would not match. The switch has no default, which lets a compiler warn about
// an unhandled kind; the void type after it equals no parameter's class, so such a row fails the
// test.
std::type_index classOf (Kind kind)
{
    switch (kind)
    {
        case Kind::floating:
            return typeid (kv::FloatParameter);
        case Kind::percent:
            return typeid (kv::PercentParameter);
        case Kind::gain:
            return typeid (kv::GainParameter);
        case Kind::frequency:
            return typeid (kv::FrequencyParameter);
        case Kind::syncedFrequency:
            return typeid (kv::SyncedFrequencyParameter);
        case Kind::onOff:
            return typeid (kv::OnOffParameter);
        case Kind::integer:
            return typeid (kv::IntegerParameter);
        case Kind::bipolar:
            return typeid (TessamBipolarParameter);
    }
    return typeid (void);
}

struct TessamParametersTest : ::testing::Test
{
    RecordingProcessor processor;
};
} // namespace

TEST_F (TessamParametersTest, EveryParameterMatchesItsRow)
{
    // Must hold before the loop, which uses one index for both the table and the processor.
    ASSERT_EQ (processor.getParameters().size(), TessamParameterTable::numParameters);

    for (int i = 0; i < TessamParameterTable::numParameters; ++i)
    {
        const auto& row = TessamParameterTable::rows[i];
        SCOPED_TRACE (juce::String (i) + " " + row.name);
        auto* parameter = processor.getTaggedParameter (i);
        ASSERT_NE (parameter, nullptr);

        // Dereferencing the pointer makes typeid report the object's dynamic class, not the
        // declared type of the pointer.
        EXPECT_EQ (std::type_index (typeid (*parameter)), classOf (row.kind));
        EXPECT_EQ (parameter->getName (100), row.name);
        // The ID is the index in decimal, so moving a parameter changes its ID as well as its
        // position.
        EXPECT_EQ (parameter->getParameterID(), juce::String (i));
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_EQ (parameter->isDiscrete(), TessamParameterTable::isStepped (i));
        EXPECT_EQ (parameter->isBoolean(), row.kind == Kind::onOff);
        // A stepped parameter has as many steps as it has texts; the others keep the framework's
        // default count.
        EXPECT_EQ (parameter->getNumSteps(), TessamParameterTable::isStepped (i)
                                                 ? (int) TessamParameterTable::stepTexts (i).size()
                                                 : juce::AudioProcessor::getDefaultNumParameterSteps());
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_EQ (parameter->getRangeStart(), row.rangeStart);
        EXPECT_EQ (parameter->getRangeEnd(), row.rangeEnd);
        EXPECT_EQ (parameter->getPlainValue(), row.defaultPlain);
        // The default is held in two scales: plain, in the parameter's own range, and normalised
        // to 0 to 1. The plain value must match exactly, while the normalised one gets a small
        // tolerance for rounding in the conversion.
        EXPECT_NEAR (parameter->getDefaultValue(), row.defaultNormalised, 1e-5f);
        EXPECT_NEAR (parameter->getValue(), row.defaultNormalised, 1e-5f);
        EXPECT_EQ (parameter->getCurrentValueAsText(), row.defaultText);
    }
}

// A host that shows a stepped parameter sends i / (N - 1) for step i.
TEST_F (TessamParametersTest, EveryStepOfASwitchOrChoiceReadsBackAsItself)
{
    for (int i = 0; i < TessamParameterTable::numParameters; ++i)
    {
        const auto texts = TessamParameterTable::stepTexts (i);
        auto* parameter = processor.getTaggedParameter (i);

        for (size_t step = 0; step < texts.size(); ++step)
        {
            // Three texts give 0, 0.5 and 1. A list needs at least two texts, since a single one
            // would make this 0 / 0; an empty list skips the loop.
            const float normalised = (float) step / (float) (texts.size() - 1);
            // getText converts the value passed in, so this check does not depend on what the
            // parameter holds; the checks after setValue cover the stored value.
            EXPECT_EQ (parameter->getText (normalised, 0), juce::String (texts[step])) << i << " step " << step;

            parameter->setValue (normalised);
            EXPECT_EQ (parameter->getCurrentValueAsText(), juce::String (texts[step])) << i << " step " << step;
            // Plain values count up by one from the start of the range: in a range starting at 1,
            // step 2 is 3. Rounding both sides absorbs floating-point error.
            EXPECT_EQ (std::lrint (parameter->getPlainValue()), std::lrint (parameter->getRangeStart()) + (long) step)
                << i << " step " << step;
        }
    }
}

TEST_F (TessamParametersTest, OnlyTheThreeSyncSwitchesAreMeta)
{
    using namespace TessamParameters;

    for (int i = 0; i < count; ++i)
    {
        // A meta parameter tells the host that changing it may change other parameters too.
        const bool meta = i == lfo1Sync || i == lfo2Sync || i == shSync;
        EXPECT_EQ (processor.getTaggedParameter (i)->isMetaParameter(), meta) << i;
    }
}

TEST_F (TessamParametersTest, HostTextsReadBackAsTheSameText)
{
    for (int i = 0; i < TessamParameterTable::numParameters; ++i)
    {
        auto* parameter = processor.getTaggedParameter (i);

        for (const auto normalised : {0.0f, 0.13f, parameter->getDefaultValue(), 0.5f, 0.87f, 1.0f})
        {
            const auto text = parameter->getText (normalised, 0);
            // Compares texts, not values, because a text may be rounded: the value read back can
            // differ slightly from 0.13 but must still print the same.
            EXPECT_EQ (parameter->getText (parameter->getValueForText (text), 0), text)
                << i << " " << parameter->getName (100) << " at " << normalised;
        }
    }
}

TEST_F (TessamParametersTest, TextsOfSelectedValues)
{
    using namespace TessamParameters;

    struct Case
    {
        int index;
        float plain;
        const char* text;
    };
    // Plain values are in the parameter's own unit, or the number of a choice: 440 reads as
    // "440Hz", and 4 on filter1Type as "Notch".
    const Case cases[] = {
        {grainDirection, 3.0f, "3"},  {numVoices, 15.0f, "15"},        {grainEnvelope, 1.0f, "Triangular"},
        {shSource, 6.0f, "FEG 4"},    {filter1Type, 4.0f, "Notch"},    {filterRouting, 1.0f, "Parallel"},
        {eg1Mode, 2.0f, "Ping-Pong"}, {filter2Poles, 1.0f, "4 Poles"}, {filter1Freq, 440.0f, "440Hz"},
        {output, -6.0f, "-6.0dB"},    {width, 80.0f, "80%"},           {oscPulseWidth, 95.0f, "95.00"},
    };

    for (const auto& c : cases)
    {
        processor.setParameterPlainValue (c.index, c.plain);
        EXPECT_EQ (processor.getParameterText (c.index, 0), c.text) << c.index;
    }
}
