#include "tests/support/ProcessorOnTemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// An envelope editor as the processor sees it: it keeps its listeners like the real one and
// records the commands and loads, and passes each command on to its listeners.
class FakeEnvelopeEditor : public TessamEnvelopeEditorTarget
{
public:
    void addListener (TessamEGComponentListener* listener) override
    {
        if (listener != nullptr && std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back (listener);
    }

    void removeListener (TessamEGComponentListener* listener) override
    {
        if (auto found = std::find (listeners.begin(), listeners.end(), listener); found != listeners.end())
            listeners.erase (found);
    }

    void sendEnvelopeCommand (int command, int value) override
    {
        commands.push_back ({command, value});
        for (auto* listener : listeners)
            listener->envelopeCommand (nullptr, command, value);
    }

    void loadFromEnvelope (kvdsp_flexible_EG* envelope) override { loaded.push_back (envelope); }

    std::vector<TessamEGComponentListener*> listeners;
    std::vector<std::pair<int, int>> commands;
    std::vector<kvdsp_flexible_EG*> loaded;
};
} // namespace

TEST (ProcessorEnvelopeEditor, EveryVoiceListensOnceAndLeavesAgain)
{
    ProcessorOnTemporaryFolder p;
    FakeEnvelopeEditor editor;

    p->addVoicesToEnvelopeEditor (editor);
    p->addVoicesToEnvelopeEditor (editor);
    ASSERT_EQ (editor.listeners.size(), static_cast<size_t> (TessamAudioProcessor::numVoices));
    for (int i = 0; i < TessamAudioProcessor::numVoices; ++i)
        EXPECT_EQ (editor.listeners[static_cast<size_t> (i)], p->getSynth().getSynthVoice (i));

    p->removeVoicesFromEnvelopeEditor (editor);
    EXPECT_TRUE (editor.listeners.empty());
}

TEST (ProcessorEnvelopeEditor, LoadingSelectsTheEnvelopeInEveryVoiceThenShowsVoiceZerosBlock)
{
    ProcessorOnTemporaryFolder p;
    FakeEnvelopeEditor editor;
    p->addVoicesToEnvelopeEditor (editor);

    p->loadEnvelopeIntoEditor (editor, 2);
    EXPECT_EQ (editor.commands, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ (editor.loaded, (std::vector<kvdsp_flexible_EG*>{&p->getFirstVoice()->getEnvelope (2)}));

    // The selection reached every voice: an edit now changes their third envelope.
    p->forEachVoice ([] (TessamSynthVoice& voice) { voice.envelopeCommand (nullptr, 2, 1); });
    p->forEachVoice (
        [] (TessamSynthVoice& voice)
        {
            EXPECT_EQ (voice.getEnvelope (2).getNumBreakpoints(), 4);
            EXPECT_EQ (voice.getEnvelope (0).getNumBreakpoints(), 5);
        });

    // An envelope that does not exist is sent (the voices ignore it) but not loaded.
    p->loadEnvelopeIntoEditor (editor, 4);
    EXPECT_EQ (editor.commands.back(), std::make_pair (0, 4));
    EXPECT_EQ (editor.loaded.size(), 1u);
}
