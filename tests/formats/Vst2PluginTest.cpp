#include "tests/formats/support/PluginBinaries.h"
#include "tests/formats/support/Vst2TestHost.h"
#include "tests/support/TessamParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int blockSize = 480;

constexpr int fourCharCode (const char (&code)[5])
{
    return (code[0] << 24) | (code[1] << 16) | (code[2] << 8) | code[3];
}

struct Vst2PluginTest : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE (host.isOpen()) << host.getError(); }

    Vst2TestHost host{PluginBinaries::vst2Library};
};
} // namespace

TEST (Vst2Binary, LoadsWithEverySymbolResolved)
{
    EXPECT_EQ (PluginBinaries::findLoadError (PluginBinaries::vst2Library), "");
}

TEST_F (Vst2PluginTest, PresentsItsIdentity)
{
    EXPECT_EQ (host.getEffectName(), "Tessam");
    EXPECT_EQ (host.getVendorString(), "Kelvorn");
    EXPECT_EQ (host.getUniqueID(), fourCharCode ("Tsam"));
    EXPECT_TRUE (host.isSynth());
    EXPECT_TRUE (host.canProcessReplacing());
    EXPECT_EQ (host.getNumInputs(), 0);
    EXPECT_EQ (host.getNumOutputs(), 2);
    EXPECT_EQ (host.getNumPrograms(), 1);
    EXPECT_EQ (host.canDo ("receiveVstMidiEvent"), 1);
    EXPECT_NE (host.canDo ("sendVstMidiEvent"), 1);
}

TEST_F (Vst2PluginTest, ListsTheParametersWithNamesAndTexts)
{
    ASSERT_EQ (host.getNumParameters(), TessamParameterTable::numParameters);

    for (int i = 0; i < TessamParameterTable::numParameters; ++i)
    {
        EXPECT_EQ (host.getParameterName (i), TessamParameterTable::rows[i].name) << i;
        EXPECT_EQ (host.getParameterDisplay (i), TessamParameterTable::rows[i].defaultText) << i;
        EXPECT_NEAR (host.getParameter (i), TessamParameterTable::rows[i].defaultNormalised, 1e-5f) << i;
    }
}

TEST_F (Vst2PluginTest, AutomationChangesTheParameterText)
{
    host.setParameter (60, 0.0f);
    EXPECT_EQ (host.getParameterDisplay (60), "-60.0dB");
    host.setParameter (19, 1.0f);
    EXPECT_EQ (host.getParameterDisplay (19), "Ramp Down");
}

TEST_F (Vst2PluginTest, RendersFiniteSilence)
{
    host.prepare (48000.0f, blockSize);

    for (int block = 0; block < 4; ++block)
    {
        const auto output = host.renderBlock();
        ASSERT_EQ (output.getNumChannels(), 2);

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = output.getSample (channel, i);
                ASSERT_TRUE (std::isfinite (sample));
                ASSERT_EQ (sample, 0.0f) << "channel " << channel << " sample " << i;
            }
    }
}
