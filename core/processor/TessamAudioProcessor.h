#pragma once

#include "core/framework/PluginProcessor.h"
#include "core/presets/PresetDocument.h"
#include "core/processor/TessamEnvelopeEditorTarget.h"
#include "core/processor/TessamModRoutingListener.h"
#include "core/sample/MemorySampleReader.h"
#include "core/sample/SampleDecoder.h"
#include "core/settings/GlobalSettingsXml.h"
#include "core/settings/TessamGlobalSettings.h"
#include "engine/tuning/CSingleScale.h"
#include "engine/voice/TessamMPESynthesizer.h"
#include "engine/voice/TessamSynthVoice.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

// The root object of one plug-in instance: it owns the parameters, the synthesizer with its
// fifteen voices, the sample the granulators play and the tuning scale, renders the host's
// blocks and carries every parameter and routing change into all voices.
//
// Threads: processBlock runs on the host's audio thread, parameter changes on whichever thread
// makes them (host automation often on the audio thread), routing edits, loads and the editor on
// the message thread. Values the audio thread shares with other threads are atomics.
class TessamAudioProcessor : public kv::PluginProcessor, public TessamModRoutingComponentListener
{
public:
    static constexpr int numVoices = 15;

    // The per-user application data folder + "Kelvorn/Tessam".
    static juce::File getDefaultDataFolder();

    // The data folder is created when missing; tests pass a temporary one.
    explicit TessamAudioProcessor (const juce::File& dataFolderToUse = getDefaultDataFolder());
    ~TessamAudioProcessor() override;

    const juce::String getName() const override { return "Tessam"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    // The one program is the current preset; hosts and validators expect it to have a name.
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}

    // A new TessamAudioProcessorEditor; defined with the editor, which the core does not include.
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // The editor page shown (0 SAMPLE, 1 FEG, 2 FLFO, 3 MATRIX), kept here so that it survives
    // closing the window. Message thread.
    int getPageIndex() const noexcept { return pageIndex; }
    void setPageIndex (int index) noexcept { pageIndex = index; }

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using kv::PluginProcessor::processBlock;

    //==============================================================================
    // Presets and the host state (message thread, or the host's state thread). Every restore
    // suspends processing and stops the voices for its whole duration, so the sample, the
    // routing and the envelopes change while no block runs and no voice plays.

    static constexpr const char* defaultPresetPath = "User/Default.kvpreset";
    static constexpr const char* initialPresetName = "-empty-";
    static constexpr const char* failedLoadPresetName = "Error Loading Preset";

    // Applies a preset document as the user's edit: one gesture per parameter. A document with
    // another root tag changes nothing.
    void restoreFromPresetXml (const juce::XmlElement& preset);
    std::unique_ptr<juce::XmlElement> createPresetXml() const;

    // A file that cannot be read or holds no preset names the preset "Error Loading Preset" and
    // changes nothing else; the file becomes the current one either way.
    void loadPreset (const juce::File& file);

    // Only a save that wrote the file renames the preset after it and makes it the current one.
    bool savePreset (const juce::File& file);

    // Saves as savePreset does the sound of a preset document imported from outside (already
    // applied), under that document's own sample reference: the copy names the sample, or embeds
    // the data, that the document held, also when that sample could not be loaded here.
    bool saveImportedPreset (const juce::File& file, const juce::XmlElement& imported);

    // The clipboard form: the document on one line, without the XML declaration. A text that
    // does not parse changes nothing.
    juce::String getPresetAsText() const;
    void loadPresetFromText (const juce::String& text);

    // The preset plus "Reload" (the editor size and the global settings) in the framework's XML
    // block. A restore sets and announces the parameters without gestures: the host is putting
    // back its own state, not recording an edit.
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    juce::String getPresetName() const;
    const juce::File& getCurrentPresetFile() const noexcept { return currentPresetFile; }

    // The preset browser's place in its numbering of the library (message thread only).
    int getCurrentPresetIndex() const noexcept { return currentPresetIndex; }
    void setCurrentPresetIndex (int index) noexcept { currentPresetIndex = index; }

    //==============================================================================
    // Parameters

    static bool isVoiceParameter (int index) noexcept;

    void parameterChanged (int tag) override;
    float getParameterProcessedValue (int index) const override;

    // Every voice parameter's processed value, in index order.
    void pushParametersToVoice (TessamSynthVoice& voice);

    //==============================================================================
    // Routing table and envelope editor (message thread)

    void modRoutingAmountChanged (int source, int destination, float amount) override;
    void modRoutingCleared (int source, int destination) override;

    // Envelope n (0..3) of every voice back to the default shape, and its mode to "Loop"
    // through the host.
    void resetEnvelope (int n);

    // Every voice selects envelope n for the editor's edits (command 0), then the editor shows
    // voice 0's envelope n; an n outside 0..3 loads nothing.
    void loadEnvelopeIntoEditor (TessamEnvelopeEditorTarget& editor, int n);

    // Each voice listens to the editor once; the editor's page adds them when it builds the
    // editor and removes them before it destroys it.
    void addVoicesToEnvelopeEditor (TessamEnvelopeEditorTarget& editor);
    void removeVoicesFromEnvelopeEditor (TessamEnvelopeEditorTarget& editor);

    // Voice 0 stands for all voices in the editor's displays; it exists from construction on.
    TessamSynthVoice* getFirstVoice() const;
    TessamLFO& getFirstVoiceLfo1() const;
    TessamLFO& getFirstVoiceLfo2() const;
    TessamModRouter& getFirstVoiceModRouter() const;

    //==============================================================================
    // Loads and swaps

    // Keeps the host from calling processBlock while it lives (the host outputs silence).
    // Suspensions nest: processing resumes when the outermost one ends. Waits for a running
    // block to finish; never use it on the audio thread.
    class ScopedSuspension
    {
    public:
        explicit ScopedSuspension (TessamAudioProcessor& processorToSuspend);
        ~ScopedSuspension();

    private:
        TessamAudioProcessor& processor;

        JUCE_DECLARE_NON_COPYABLE (ScopedSuspension)
    };

    // Calls function (TessamSynthVoice&) for voice 0..14 in order, each fetched under the
    // synthesizer's voice-list lock and used without it.
    template <typename Function> void forEachVoice (Function&& function) const
    {
        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (auto* voice = synth.getSynthVoice (i))
                function (*voice);
    }

    // Stops every voice and, with processing suspended, makes newSample the buffer all voices
    // play (one channel feeds both granulators, two feed left and right, an empty buffer is
    // silence).
    void swapInSample (juce::AudioBuffer<float>&& newSample);

    // Plays the loaded sample in place of the synthesizer's output until its end, or stops it.
    void setSamplePreviewActive (bool shouldBeActive);
    bool isSamplePreviewActive() const noexcept { return previewActive.load (std::memory_order_acquire); }

    //==============================================================================
    // Sample loading (message thread, or the thread of a preset or state restore, or of
    // prepareToPlay). A sample is read whole, resampled to the engine's rate and normalised
    // before the voices stop for the swap; a file that cannot be read, or that fails the checks
    // of SampleDecoder, changes nothing and returns false.

    // Sets the sample's path and file name.
    bool loadSampleFile (const juce::File& file);

    // For a sample that comes from no file (one embedded in a preset): the caller keeps the
    // reader. A copy of what it delivers is kept, to decode it again when the rate changes; the
    // path becomes "bundle" and the file name empty, for the caller to set.
    bool loadSampleFromReader (juce::AudioFormatReader* reader);

    void clearSample();

    // sampleNumChannels > 0 means a sample is loaded, possibly an empty one.
    bool hasSample() const noexcept { return sampleNumChannels > 0; }
    const juce::AudioBuffer<float>& getSampleBuffer() const noexcept { return sampleBuffer; }

    // The rate of the buffer's frames: the engine's, or the file's when it was loaded before
    // the engine had a rate (or lies within 0.01 % of it). Never 0 while a sample is loaded, so
    // that is the rate to write the buffer at.
    double getSampleBufferRate() const noexcept { return sampleBufferRate; }

    const juce::String& getSamplePath() const noexcept { return samplePath; }
    const juce::String& getSampleFileName() const noexcept { return sampleFileName; }
    void setSampleFileName (const juce::String& name) { sampleFileName = name; }
    int getSampleNumChannels() const noexcept { return sampleNumChannels; }
    int getSampleFileRate() const noexcept { return sampleFileRate; }
    int getSampleBitsPerSample() const noexcept { return sampleBitsPerSample; }

    // Raised by every load; the editor lowers it once it has drawn the new sample.
    bool hasNewSample() const noexcept { return newSampleFlag.load (std::memory_order_relaxed); }
    void clearNewSampleFlag() noexcept { newSampleFlag.store (false, std::memory_order_relaxed); }

    //==============================================================================
    // Global settings (message thread, or the host's state thread)

    // Read by the settings overlay without a lock.
    const TessamGlobalSettings& getGlobalSettings() const noexcept { return globalSettings; }

    // The editor stores its size here whenever it is resized.
    void setEditorSize (float width, float height) noexcept;

    // index: TessamGlobalSettings::Index. The index's action, then pushGlobalSettingsToVoices
    // (index), for any index. A value that is not finite changes nothing.
    void setGlobalSetting (int index, float value);

    // Every voice receives the settings it applies, with the index that changed.
    void pushGlobalSettingsToVoices (int index);

    // The overlay names a chosen file here and then asks for setGlobalSetting (7).
    void setTuningTablePath (const juce::File& file) { globalSettings.tuningTablePath = file; }

    // Brings the tuning in line with tuningTablePath: no path is equal temperament at a4Freq;
    // a table that loads sets the name and A4 from the table; a file without tuning data resets
    // the tuning; a file that cannot be read (or is not an absolute path to a regular file)
    // puts the path back to the table in use. Path, name and table always agree afterwards.
    void reloadTuningTable();

    // Settings read from "globals.cont" or the host state's "Reload": the editor size,
    // setGlobalSetting 0..6, then the tuning table path and its reload.
    void applyStoredGlobalSettings (const GlobalSettingsXml::StoredSettings& stored);

    const TUN::CSingleScale& getTuningScale() const noexcept { return tuningScale; }

    const juce::File& getDataFolder() const noexcept { return dataFolder; }
    juce::MidiKeyboardState& getKeyboardState() noexcept { return keyboardState; }
    TessamMPESynthesizer& getSynth() noexcept { return synth; }

    // Peak magnitude of each output channel in the last non-empty block.
    float getPeakLeft() const noexcept { return peakLeft.load (std::memory_order_relaxed); }
    float getPeakRight() const noexcept { return peakRight.load (std::memory_order_relaxed); }

    // Runs refresh on the message thread with the open editor, if there is one by then. Safe to
    // call from any thread but the audio thread (it allocates); the processor may be gone by
    // the time the message arrives.
    void refreshEditor (std::function<void (juce::AudioProcessorEditor&)> refresh);

private:
    void beginSuspension();
    void endSuspension();
    bool isRenderThread() const noexcept;

    enum class Gestures
    {
        perParameter,
        none
    };

    void applyPreset (const juce::XmlElement& preset, Gestures gestures);
    void applySampleChange (PresetSampleChange&& change);
    void setParameterWithoutGesture (int index, float normalisedValue);
    std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& name) const;
    std::optional<PresetDocument::SampleReference> describeSample() const;
    bool writePresetFile (const juce::File& file, const juce::XmlElement* sampleReferenceSource);
    void setPresetName (const juce::String& newName);

    void pushToVoices (int tag);
    void switchSyncedRate (int switchTag);
    void changeActiveVoiceCount();

    void setA4Freq (float frequency);
    void resetTuning();
    void readGlobalSettingsFile();

    void installSample (DecodedSample&& decoded, std::unique_ptr<MemorySampleReader> source);
    void reloadSampleForRate (double sampleRate);

    void updateTransport (int numSamples);
    void playPreview (juce::AudioBuffer<float>& buffer);
    void applyOutputLevel (juce::AudioBuffer<float>& buffer);

    juce::MidiKeyboardState keyboardState;

    // The editor reads the name while the host may restore its state on a thread of its own.
    juce::String presetName{initialPresetName};
    juce::CriticalSection presetNameLock;
    juce::File currentPresetFile;
    int currentPresetIndex = 0;

    int pageIndex = 0;

    // Replaced only while processing is suspended and the voices are stopped (swapInSample).
    juce::AudioBuffer<float> sampleBuffer;
    juce::String samplePath; // "bundle" for a sample from no file
    juce::String sampleFileName;
    int sampleNumChannels = 0;
    int sampleFileRate = 0;
    int sampleBitsPerSample = 0;
    double sampleBufferRate = 0.0;

    // A sample from no file, as it came, to be decoded again at another rate.
    std::unique_ptr<MemorySampleReader> embeddedSample;

    // Loads, clears and reloads may come from several threads; the audio thread never takes it.
    juce::CriticalSection sampleLock;

    TessamMPESynthesizer synth;

    // Owned by the audio thread (and prepareToPlay); other threads hand it outputLevelTarget,
    // which each block applies at its start.
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> outputGain;
    std::atomic<float> outputLevelTarget{0.0f};

    TessamGlobalSettings globalSettings;
    juce::File tuningTableInUse; // the file of the scale's table; empty in equal temperament

    juce::File dataFolder;
    juce::AudioFormatManager formatManager;

    std::atomic<float> peakLeft{0.0f};
    std::atomic<float> peakRight{0.0f};

    std::atomic<bool> newSampleFlag{false};
    std::atomic<bool> previewActive{false};
    std::atomic<int> previewPosition{0};

    double songPosition = 0.0;
    double bpm = 120.0;
    double beatsPerSample = 2.0 / 44100.0;

    TUN::CSingleScale tuningScale;

    // Guarded by the callback lock.
    int suspensionDepth = 0;

    // The thread of the latest block: no block can run while it changes the voice count, so
    // it does so without suspending (and without the callback lock).
    std::atomic<juce::Thread::ThreadID> renderThread{nullptr};

    JUCE_DECLARE_WEAK_REFERENCEABLE (TessamAudioProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamAudioProcessor)
};
