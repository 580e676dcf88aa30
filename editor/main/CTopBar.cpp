/*
 * Fills the top band with the panel colour, beneath its child buttons.
 */
#include "editor/main/CTopBar.h"

#include "editor/look/Palette.h"

void CTopBar::paint (juce::Graphics& g)
{
    g.fillAll (Palette::panel);
}
