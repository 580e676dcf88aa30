/*
 * Loads a VST2 library, obtains an effect from its VSTPluginMain and drives it through the struct
 * that comes back. Requests go out as opcodes through dispatch, while parameter values and audio
 * use function pointers of their own. Apart from closeEditor, the calls below use effect without a
 * null check, so isOpen() must be true first. prepare comes before renderBlock, which takes its
 * block size from it, and MIDI is sent before the block it belongs to.
 */
#include "tests/formats/support/Vst2TestHost.h"

#include <pluginterfaces/fst/fst.h>

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
using EntryPoint = AEffect* (*) (audioMasterCallback);

// The host side of the effect's callbacks: says which interface version it speaks and
// declines everything else.
t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void* const, float)
{
    // The effect may ask for the version from inside the entry point, before the constructor has
    // stored it, so the answer depends on the opcode alone.
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

constexpr int textBufferSize = 256;
} // namespace

Vst2TestHost::Vst2TestHost (const juce::String& libraryPath)
{
    library = dlopen (libraryPath.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        error = dlerror();
        return;
    }

    auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));

    if (entry == nullptr)
    {
        error = "no VSTPluginMain in " + libraryPath;
        return;
    }

    auto* created = entry (hostCallback);

    // effect stays null until the magic number matches, so for a rejected struct the destructor
    // sends no opcodes and only unloads the library.
    if (created == nullptr || created->magic != kEffectMagic)
    {
        error = "VSTPluginMain returned no effect";
        return;
    }

    effect = created;
    dispatch (effOpen);
}

Vst2TestHost::~Vst2TestHost()
{
    // The editor closes first, processing stops next if prepare started it, and effClose comes
    // last because it ends the effect. The library is unloaded after that, since the effect's code
    // lives in it.
    if (effect != nullptr)
    {
        closeEditor();

        if (processing)
            dispatch (effMainsChanged, 0, 0);

        dispatch (effClose);
    }

    if (library != nullptr)
        dlclose (library);
}

long Vst2TestHost::dispatch (int opcode, int index, long value, void* ptr, float opt) const
{
    return effect->dispatcher (effect, opcode, index, value, ptr, opt);
}

juce::String Vst2TestHost::dispatchForText (int opcode, int index) const
{
    // Zeroed, so an effect that writes nothing yields an empty text. The terminator set after the
    // call ends the text within the buffer even when all 256 bytes were filled.
    char text[textBufferSize] = {};
    dispatch (opcode, index, 0, text);
    text[textBufferSize - 1] = 0;
    return juce::String::fromUTF8 (text);
}

int Vst2TestHost::getNumParameters() const
{
    return effect->numParams;
}

int Vst2TestHost::getNumInputs() const
{
    return effect->numInputs;
}

int Vst2TestHost::getNumOutputs() const
{
    return effect->numOutputs;
}

int Vst2TestHost::getNumPrograms() const
{
    return effect->numPrograms;
}

int Vst2TestHost::getUniqueID() const
{
    return effect->uniqueID;
}

bool Vst2TestHost::isSynth() const
{
    return (effect->flags & effFlagsIsSynth) != 0;
}

bool Vst2TestHost::canProcessReplacing() const
{
    return (effect->flags & effFlagsCanReplacing) != 0 && effect->processReplacing != nullptr;
}

juce::String Vst2TestHost::getEffectName() const
{
    return dispatchForText (effGetEffectName, 0);
}

juce::String Vst2TestHost::getVendorString() const
{
    return dispatchForText (effGetVendorString, 0);
}

juce::String Vst2TestHost::getProductString() const
{
    return dispatchForText (effGetProductString, 0);
}

juce::String Vst2TestHost::getProgramName() const
{
    return dispatchForText (effGetProgramName, 0);
}

int Vst2TestHost::getOutputPinFlags (int index) const
{
    VstPinProperties properties{};
    return dispatch (effGetOutputProperties, index, 0, &properties) != 0 ? properties.flags : -1;
}

juce::String Vst2TestHost::getParameterName (int index) const
{
    return dispatchForText (effGetParamName, index);
}

juce::String Vst2TestHost::getParameterDisplay (int index) const
{
    return dispatchForText (effGetParamDisplay, index);
}

float Vst2TestHost::getParameter (int index) const
{
    return effect->getParameter (effect, index);
}

void Vst2TestHost::setParameter (int index, float normalisedValue)
{
    effect->setParameter (effect, index, normalisedValue);
}

int Vst2TestHost::canDo (const char* feature) const
{
    return (int) dispatch (effCanDo, 0, 0, const_cast<char*> (feature));
}

void Vst2TestHost::prepare (float sampleRate, int blockSize)
{
    // The rate travels in the float argument, the block size in the integer one. Both go out
    // before effMainsChanged switches processing on, so the effect knows them when it starts.
    dispatch (effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
    preparedBlockSize = blockSize;
    processing = true;
}

void Vst2TestHost::sendMidi (const juce::MidiBuffer& midi)
{
    std::vector<VstMidiEvent> midiEvents;

    for (const auto metadata : midi)
    {
        // midiData holds four bytes, so longer messages, such as most system exclusive ones, are
        // skipped rather than copied past its end.
        if (metadata.numBytes > 4)
            continue;

        VstMidiEvent event{};
        event.type = kVstMidiType;
        event.byteSize = (int) sizeof (VstMidiEvent);
        event.deltaFrames = metadata.samplePosition;
        std::memcpy (event.midiData, metadata.data, (size_t) metadata.numBytes);
        midiEvents.push_back (event);
    }

    // The event list ends in an array of pointers sized by its count.
    const auto storage = std::make_unique<char[]> (sizeof (VstEvents) + midiEvents.size() * sizeof (VstEvent*));
    auto* events = reinterpret_cast<VstEvents*> (storage.get());
    events->numEvents = (int) midiEvents.size();

    // Pointers are taken only once midiEvents is complete, since push_back may move its elements.
    for (size_t i = 0; i < midiEvents.size(); ++i)
        events->events[i] = reinterpret_cast<VstEvent*> (&midiEvents[i]);

    dispatch (effProcessEvents, 0, 0, events);
}

juce::AudioBuffer<float> Vst2TestHost::renderBlock()
{
    juce::AudioBuffer<float> outputs (effect->numOutputs, preparedBlockSize);
    // At least one channel, so an effect without inputs still gets a valid pointer to silence.
    juce::AudioBuffer<float> inputs (juce::jmax (1, (int) effect->numInputs), preparedBlockSize);
    inputs.clear();

    std::vector<float*> outputChannels, inputChannels;

    for (int channel = 0; channel < outputs.getNumChannels(); ++channel)
    {
        // A sample the effect does not overwrite stays at 1 and cannot pass for silence.
        juce::FloatVectorOperations::fill (outputs.getWritePointer (channel), 1.0f, preparedBlockSize);
        outputChannels.push_back (outputs.getWritePointer (channel));
    }

    for (int channel = 0; channel < inputs.getNumChannels(); ++channel)
        inputChannels.push_back (inputs.getWritePointer (channel));

    effect->processReplacing (effect, inputChannels.data(), outputChannels.data(), preparedBlockSize);
    return outputs;
}

void Vst2TestHost::sendNote (int channel, int note, bool on)
{
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = (int) sizeof (event);
    // The channel counts from 1 and fills the low four bits: channel 2 on gives 0x90 | 1 = 0x91,
    // channel 16 off gives 0x80 | 15 = 0x8f.
    event.midiData[0] = (unsigned char) ((on ? 0x90 : 0x80) | ((channel - 1) & 0x0f));
    event.midiData[1] = (unsigned char) note;
    event.midiData[2] = (unsigned char) (on ? 100 : 0);

    // The event list ends in an array of pointers whose length the host chooses.
    struct
    {
        int numEvents;
        VstIntPtr reserved;
        VstEvent* events[1];
    } list{1, 0, {reinterpret_cast<VstEvent*> (&event)}};

    dispatch (effProcessEvents, 0, 0, &list);
}

juce::MemoryBlock Vst2TestHost::getChunk() const
{
    void* data = nullptr;
    // The effect points data at memory of its own and returns the size. The bytes are copied into
    // the MemoryBlock; a null pointer or a size of 0 or less gives an empty one.
    const auto size = dispatch (effGetChunk, 0, 0, &data);
    return data != nullptr && size > 0 ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
}

void Vst2TestHost::setChunk (const juce::MemoryBlock& chunk)
{
    dispatch (effSetChunk, 0, (long) chunk.getSize(), const_cast<void*> (chunk.getData()));
}

juce::Rectangle<int> Vst2TestHost::getEditorBounds() const
{
    ERect* rect = nullptr;
    dispatch (effEditGetRect, 0, 0, &rect);

    if (rect == nullptr)
        return {};

    // ERect holds edges, not a size: left 10 and right 410 give a width of 400.
    return juce::Rectangle<int>::leftTopRightBottom (rect->left, rect->top, rect->right, rect->bottom);
}

bool Vst2TestHost::openEditor (void* parentWindow)
{
    // Only a nonzero answer counts as open, so after a refusal closeEditor sends no effEditClose.
    editorOpen = dispatch (effEditOpen, 0, 0, parentWindow) != 0;
    return editorOpen;
}

void Vst2TestHost::idleEditor()
{
    dispatch (effEditIdle);
}

void Vst2TestHost::closeEditor()
{
    // The flag makes a repeated call, such as the destructor's after an explicit close, do
    // nothing.
    if (editorOpen)
        dispatch (effEditClose);

    editorOpen = false;
}
