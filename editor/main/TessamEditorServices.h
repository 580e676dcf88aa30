#pragma once

class TessamAudioProcessor;

// What the window's widgets ask of the editor that owns them. The editor implements it; a
// widget holds a reference handed in at construction.
class TessamEditorServices
{
public:
    virtual ~TessamEditorServices() = default;

    virtual TessamAudioProcessor& getProcessor() = 0;

    // The routing table highlights and selects the row of a modulation destination (0..35).
    virtual void highlightMatrixDestination (int destination) = 0;

    // Repaints the whole window, for example after a preset load changed the name it shows.
    virtual void repaintEditor() = 0;
};
