#include "editor/look/CustomLookAndFeel.h"

#include "editor/look/Palette.h"

#include <TessamResources.h>

CustomLookAndFeel::CustomLookAndFeel() : embeddedTypeface (createEmbeddedTypeface())
{
    setColour (juce::PopupMenu::backgroundColourId, Palette::panel);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::accent);
    setColour (juce::AlertWindow::backgroundColourId, Palette::panel);
    setColour (juce::AlertWindow::textColourId, Palette::text);
    setColour (juce::PropertyComponent::labelTextColourId, Palette::accent.withAlpha (static_cast<juce::uint8> (0x80)));
    setColour (juce::ScrollBar::thumbColourId, Palette::accent);
    setColour (juce::ResizableWindow::backgroundColourId, Palette::panel);
    setColour (juce::TextEditor::backgroundColourId, Palette::window);
    setColour (juce::ListBox::backgroundColourId, Palette::window);
    setColour (juce::TextButton::buttonColourId, Palette::window);
}

juce::Typeface::Ptr CustomLookAndFeel::createEmbeddedTypeface()
{
    return juce::Typeface::createSystemTypefaceFor (TessamResources::DejaVuSansLatin1_ttf,
                                                    static_cast<size_t> (TessamResources::DejaVuSansLatin1_ttfSize));
}

juce::Typeface::Ptr CustomLookAndFeel::getTypefaceForFont (const juce::Font&)
{
    return embeddedTypeface;
}

juce::Font CustomLookAndFeel::getPopupMenuFont()
{
    return juce::Font (16.0f);
}

int CustomLookAndFeel::getPropertyPanelSectionHeaderHeight (const juce::String& sectionTitle)
{
    return sectionTitle.isEmpty() ? 0 : sectionHeaderHeight;
}
