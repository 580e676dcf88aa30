#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

struct _fstEffect;

// A minimal VST2 host written against the fst header: loads the library with every symbol bound,
// creates the effect through its entry point and opens it; closing and unloading happen on
// destruction.
class Vst2TestHost
{
public:
    explicit Vst2TestHost (const juce::String& libraryPath);
    ~Vst2TestHost();

    // False when the library, its entry point or the effect failed; getError() then says why.
    bool isOpen() const noexcept { return effect != nullptr; }
    const juce::String& getError() const noexcept { return error; }

    int getNumParameters() const;
    int getNumInputs() const;
    int getNumOutputs() const;
    int getNumPrograms() const;
    int getUniqueID() const;
    bool isSynth() const;
    bool canProcessReplacing() const;

    juce::String getEffectName() const;
    juce::String getVendorString() const;
    juce::String getProductString() const;
    juce::String getProgramName() const;

    // The property flags of an output pin, as effGetOutputProperties reports them; -1 when it
    // reports nothing for the pin.
    int getOutputPinFlags (int index) const;

    juce::String getParameterName (int index) const;
    juce::String getParameterDisplay (int index) const;
    float getParameter (int index) const;
    void setParameter (int index, float normalisedValue);
    // 1 yes, -1 no, 0 don't know.
    int canDo (const char* feature) const;

    // Sets the rate and block size and switches processing on.
    void prepare (float sampleRate, int blockSize);

    // Hands the MIDI events of the next block to the effect, as a host does before processing.
    void sendMidi (const juce::MidiBuffer& midi);

    // One block of every output through processReplacing, from outputs prefilled with 1.
    juce::AudioBuffer<float> renderBlock();

    // Note events for the next block, at its first frame.
    void sendNote (int channel, int note, bool on);

    // The whole state as the host saves it with a project (a bank chunk), and back.
    juce::MemoryBlock getChunk() const;
    void setChunk (const juce::MemoryBlock& chunk);

    // The editor: its size as the effect reports it (empty without one), opened into a native
    // window of the host, idled as a host's event loop does, and closed (also on destruction).
    juce::Rectangle<int> getEditorBounds() const;
    bool openEditor (void* parentWindow);
    void idleEditor();
    void closeEditor();

private:
    long dispatch (int opcode, int index = 0, long value = 0, void* ptr = nullptr, float opt = 0.0f) const;
    juce::String dispatchForText (int opcode, int index) const;

    void* library = nullptr;
    _fstEffect* effect = nullptr;
    juce::String error;
    int preparedBlockSize = 0;
    bool processing = false;
    bool editorOpen = false;
};
