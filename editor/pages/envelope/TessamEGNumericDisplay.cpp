/*
 * Draws a breakpoint's index, time and level on one line, each value after its caption, in columns
 * placed at multiples of the layout unit. setBreakpoint turns the distance from the top into a
 * level, and getLevelText formats that level when paint asks for it.
 */
#include "editor/pages/envelope/TessamEGNumericDisplay.h"

#include "editor/look/Palette.h"
#include "editor/pages/envelope/RoundHalfEven.h"

#include <iterator>

TessamEGNumericDisplay::TessamEGNumericDisplay()
{
    setAlpha (0.0f);
}

void TessamEGNumericDisplay::setBreakpoint (int index, const juce::String& newTimeText, float yFraction)
{
    breakpointIndex = index;
    timeText = newTimeText;
    levelValue = 1.0f - yFraction;
}

juce::String TessamEGNumericDisplay::getLevelText() const
{
    return juce::String::formatted ("%03d%%", roundHalfEven (100.0f * levelValue));
}

void TessamEGNumericDisplay::paint (juce::Graphics& g)
{
    const juce::Font font = juce::Font (getLookAndFeel().getTypefaceForFont (juce::Font())).withHeight (1.25f * scale);

    struct Box
    {
        juce::String text;
        bool caption;
        float left;
    };
    // Captions and values must alternate, because the loop below pairs entry i with entry i + 1.
    const Box boxes[] = {{"BREAKPOINT", true, 0.0f}, {juce::String (breakpointIndex), false, 6.5f},
                         {"TIME", true, 9.0f},       {timeText, false, 11.5f},
                         {"LEVEL", true, 18.0f},     {getLevelText(), false, 21.0f}};

    // The captions are narrowed alike until each ends a little before its value.
    float squeeze = 1.0f;
    for (size_t i = 0; i < std::size (boxes); i += 2)
    {
        // TIME has 11.5 - 9 - 0.4 = 2.1 units, or 18.9 pixels at scale 9; a caption 27 pixels wide
        // would need a squeeze of 0.7.
        const float room = (boxes[i + 1].left - boxes[i].left - 0.4f) * scale;
        squeeze = juce::jmin (squeeze, room / juce::jmax (1.0f, font.getStringWidthFloat (boxes[i].text)));
    }
    const juce::Font captionFont = font.withHorizontalScale (squeeze);

    for (const auto& box : boxes)
    {
        g.setFont (box.caption ? captionFont : font);
        g.setColour (box.caption ? Palette::accent : Palette::text);
        g.drawText (box.text,
                    juce::Rectangle<float> (box.left * scale, 0.0f, 8.0f * scale, static_cast<float> (getHeight())),
                    juce::Justification::centredLeft, true);
    }
}
