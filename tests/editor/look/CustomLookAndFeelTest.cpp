#include "editor/look/CustomLookAndFeel.h"
#include "editor/look/Palette.h"
#include "tests/support/ComponentPixels.h"

#include <gtest/gtest.h>

namespace
{
// A backdrop in Palette::panel with one child under the look-and-feel, so that painted pixels
// can be told from untouched ones.
class Backdrop : public juce::Component
{
public:
    Backdrop (juce::Component& child, int width, int height)
    {
        setSize (width, height);
        addAndMakeVisible (child);
        child.setBounds (getLocalBounds());
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::panel); }
};

juce::Colour over (juce::Colour base, juce::Colour paint, juce::uint8 alpha)
{
    return base.overlaidWith (paint.withAlpha (alpha));
}

class CustomLookAndFeelTest : public ::testing::Test
{
protected:
    CustomLookAndFeel lookAndFeel;
};

// A rotary slider's size and whether its radius leaves room for the arcs.
struct RotaryCase
{
    int width, height;
    bool arcsDrawn;
};

class RotarySliderTest : public CustomLookAndFeelTest, public ::testing::WithParamInterface<RotaryCase>
{
};
} // namespace

TEST_P (RotarySliderTest, FaceAndPointerAlwaysArcsOnlyWithPositiveRadius)
{
    const auto [width, height, arcsDrawn] = GetParam();
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.0, juce::dontSendNotification);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, Palette::coral);
    Backdrop backdrop (slider, width, height);
    const ComponentPixels pixels (backdrop);

    const auto w = static_cast<float> (width);
    const auto cx = 0.5f * w;
    const auto cy = 0.5f * static_cast<float> (height);
    const auto thickness = 0.08f * w;
    const auto radius = static_cast<float> (std::min (width / 2, height / 2)) - thickness;
    ASSERT_EQ (radius > 0.0f, arcsDrawn);

    // The pointer sits 0.55 r from the centre at the start angle (v = 0).
    const auto start = juce::MathConstants<float>::pi * 1.2f - juce::MathConstants<float>::halfPi;
    const auto pointer =
        juce::Point<float> (cx + 0.55f * radius * std::cos (start), cy + 0.55f * radius * std::sin (start));
    EXPECT_TRUE (ComponentPixels::close (pixels.at (juce::roundToInt (pointer.x), juce::roundToInt (pointer.y)),
                                         Palette::accent))
        << "pointer";

    // Inside the face, at nine o'clock between the centre and the track, away from the pointer.
    const auto faceColour = over (Palette::panel, Palette::window, 0x80);
    const auto faceProbe = juce::Point<float> (cx - 0.3f * w * 0.7f * 0.5f, cy);
    EXPECT_TRUE (
        ComponentPixels::close (pixels.at (juce::roundToInt (faceProbe.x), juce::roundToInt (faceProbe.y)), faceColour))
        << "face";

    // Where the track would pass at nine o'clock, clear of the pointer: tinted only when arcs are drawn.
    const auto trackProbe = juce::Point<float> (cx - (std::abs (radius) + 0.5f * thickness - 1.5f), cy);
    ASSERT_GT (trackProbe.getDistanceFrom (pointer), 0.05f * w + 1.0f);
    const auto atTrack = pixels.at (juce::roundToInt (trackProbe.x), juce::roundToInt (trackProbe.y));
    EXPECT_TRUE (
        ComponentPixels::close (atTrack, arcsDrawn ? over (Palette::panel, Palette::accent, 0x33) : faceColour));

    // The value arc's colour (the slider's own) appears nowhere when arcs are left out.
    if (arcsDrawn)
        return;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_FALSE (ComponentPixels::close (pixels.at (x, y), Palette::coral, 40)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P (Sizes, RotarySliderTest,
                          ::testing::Values (RotaryCase{200, 200, true}, RotaryCase{40, 150, true},
                                             RotaryCase{200, 20, false}, RotaryCase{200, 24, false}));

TEST_F (CustomLookAndFeelTest, RotaryValueArcUsesTheSlidersOwnColourElseTheLooks)
{
    lookAndFeel.setColour (juce::Slider::rotarySliderOutlineColourId, Palette::gold);
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5, juce::dontSendNotification);
    Backdrop backdrop (slider, 200, 200);
    backdrop.setColour (juce::Slider::rotarySliderOutlineColourId, Palette::coral);

    // Half way the value arc passes nine o'clock (radius 100 - 16).
    EXPECT_TRUE (ComponentPixels::close (ComponentPixels (backdrop).at (16, 100), Palette::gold));

    slider.setColour (juce::Slider::rotarySliderOutlineColourId, Palette::coral);
    EXPECT_TRUE (ComponentPixels::close (ComponentPixels (backdrop).at (16, 100), Palette::coral));
}

namespace
{
struct LinearCase
{
    juce::Slider::SliderStyle style;
    bool drawn;
};

class LinearSliderTest : public CustomLookAndFeelTest, public ::testing::WithParamInterface<LinearCase>
{
};
} // namespace

TEST_P (LinearSliderTest, OnlyPlainLinearStylesDraw)
{
    const auto [style, drawn] = GetParam();
    juce::Slider slider (style, juce::Slider::NoTextBox);
    slider.setSize (120, 120);
    juce::Image image (juce::Image::ARGB, 120, 120, true);
    juce::Graphics g (image);
    lookAndFeel.drawLinearSlider (g, 10, 10, 100, 100, 60.0f, 30.0f, 90.0f, style, slider);

    int painted = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            painted += image.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;

    if (drawn)
        EXPECT_GT (painted, 0);
    else
        EXPECT_EQ (painted, 0);
}

INSTANTIATE_TEST_SUITE_P (Styles, LinearSliderTest,
                          ::testing::Values (LinearCase{juce::Slider::LinearHorizontal, true},
                                             LinearCase{juce::Slider::LinearVertical, true},
                                             LinearCase{juce::Slider::LinearBar, false},
                                             LinearCase{juce::Slider::LinearBarVertical, false},
                                             LinearCase{juce::Slider::TwoValueHorizontal, false},
                                             LinearCase{juce::Slider::TwoValueVertical, false},
                                             LinearCase{juce::Slider::ThreeValueHorizontal, false}));

TEST_F (CustomLookAndFeelTest, VerticalSliderThumbSitsOnTheSliderPosition)
{
    juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5, juce::dontSendNotification);
    Backdrop backdrop (slider, 100, 300);
    const ComponentPixels pixels (backdrop);

    // The thumb line (text colour) crosses the middle; well above and below lies only the backdrop.
    EXPECT_TRUE (ComponentPixels::close (pixels.at (50, 150), Palette::text, 24));
    EXPECT_TRUE (ComponentPixels::close (pixels.at (50, 40), Palette::panel));
    EXPECT_TRUE (ComponentPixels::close (pixels.at (50, 260), Palette::panel));
    EXPECT_TRUE (ComponentPixels::close (pixels.at (20, 150), over (Palette::panel, Palette::inactive, 0x40)));
}

namespace
{
// Paints one line of text with the given font into an image.
juce::Image textImage (const juce::Font& font)
{
    juce::Image image (juce::Image::ARGB, 320, 48, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText ("Tessam Qg 0123", image.getBounds(), juce::Justification::centredLeft, false);
    return image;
}

bool sameImages (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Fonts reach the look through the framework's default; the guard restores the previous one.
// The framework caches the typeface found for each face and style, also those that earlier tests
// drew with another look, so the cache is emptied on the way in and out.
struct DefaultLookAndFeel
{
    explicit DefaultLookAndFeel (juce::LookAndFeel& lookAndFeel)
        : previous (juce::LookAndFeel::getDefaultLookAndFeel())
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        juce::Typeface::clearTypefaceCache();
    }
    ~DefaultLookAndFeel()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&previous);
        juce::Typeface::clearTypefaceCache();
    }

    juce::LookAndFeel& previous;
};
} // namespace

TEST_F (CustomLookAndFeelTest, EveryFontIsSetInTheEmbeddedFace)
{
    const DefaultLookAndFeel asDefault (lookAndFeel);
    const auto embedded = textImage (juce::Font (CustomLookAndFeel::createEmbeddedTypeface()).withHeight (30.0f));
    ASSERT_FALSE (sameImages (embedded, juce::Image (juce::Image::ARGB, 320, 48, true)));

    for (const auto& font :
         {juce::Font (30.0f), juce::Font (30.0f, juce::Font::bold), juce::Font (30.0f, juce::Font::italic),
          juce::Font ("DejaVu Serif", 30.0f, juce::Font::bold | juce::Font::italic),
          juce::Font ("No Such Face", 30.0f, juce::Font::plain)})
        EXPECT_TRUE (sameImages (textImage (font), embedded)) << font.getTypefaceName() << " " << font.getStyleFlags();
}

TEST_F (CustomLookAndFeelTest, PopupMenuFontIsTheEmbeddedFaceAt16)
{
    const auto font = lookAndFeel.getPopupMenuFont();
    EXPECT_FLOAT_EQ (font.getHeight(), 16.0f);
    EXPECT_EQ (font.getStyleFlags(), juce::Font::plain);
    EXPECT_TRUE (sameImages (textImage (font.withHeight (30.0f)),
                             textImage (juce::Font (CustomLookAndFeel::createEmbeddedTypeface()).withHeight (30.0f))));
}

namespace
{
class FixedProperty : public juce::PropertyComponent
{
public:
    FixedProperty()
        : juce::PropertyComponent ("property", 30)
    {
    }
    void refresh() override {}
};

struct SectionCase
{
    const char* title;
    int headerHeight; // -1 keeps the look's initial value
    int expectedHeader;
};

class SectionHeaderTest : public CustomLookAndFeelTest, public ::testing::WithParamInterface<SectionCase>
{
};
} // namespace

TEST_P (SectionHeaderTest, HeaderHeightFollowsTitleAndSetting)
{
    const auto [title, headerHeight, expectedHeader] = GetParam();
    if (headerHeight >= 0)
        lookAndFeel.sectionHeaderHeight = headerHeight;

    juce::PropertyPanel panel;
    panel.setLookAndFeel (&lookAndFeel);
    panel.addSection (title, {new FixedProperty()});
    // A section asks its look for the header height when the look changes, and it is built
    // before it joins the panel; the layout then follows the panel's size.
    panel.sendLookAndFeelChange();
    panel.setSize (300, 200);

    EXPECT_EQ (panel.getTotalContentHeight(), expectedHeader + 30);
}

INSTANTIATE_TEST_SUITE_P (Titles, SectionHeaderTest,
                          ::testing::Values (SectionCase{"", -1, 0}, SectionCase{"", 22, 0},
                                             SectionCase{"TUNING", -1, 18}, SectionCase{"TUNING", 22, 22},
                                             SectionCase{"TUNING", 45, 45}));

TEST_F (CustomLookAndFeelTest, SectionHeaderTrianglePointsDownWhenOpenAndRightWhenClosed)
{
    // A 40 pixel header: button square (5, 5, 30, 30), triangle fitted into (7, 12.5, 26, 15).
    for (const bool open : {true, false})
    {
        juce::Image image (juce::Image::ARGB, 300, 40, true);
        juce::Graphics g (image);
        lookAndFeel.drawPropertyPanelSectionHeader (g, "TUNING", open, 300, 40);

        // The triangle fills (12.5, 12.5, 15, 15).
        const auto nearTopRight = image.getPixelAt (24, 14);
        const auto leftMiddle = image.getPixelAt (15, 20);
        EXPECT_EQ (ComponentPixels::close (nearTopRight, Palette::accent), open) << "open " << open;
        EXPECT_EQ (ComponentPixels::close (leftMiddle, Palette::accent), !open) << "open " << open;

        // The title's glyphs, in the label colour, start right of the button.
        bool titleInk = false;
        for (int x = 37; x < 120 && !titleInk; ++x)
            for (int y = 8; y < 32 && !titleInk; ++y)
                titleInk = image.getPixelAt (x, y).getAlpha() > 0x40;
        EXPECT_TRUE (titleInk);
    }
}

TEST_F (CustomLookAndFeelTest, PropertyBackgroundsAndLabelsAreLeftToTheBackdrop)
{
    FixedProperty property;
    property.setLookAndFeel (&lookAndFeel);
    juce::Image image (juce::Image::ARGB, 300, 30, true);
    juce::Graphics g (image);
    lookAndFeel.drawPropertyComponentBackground (g, 300, 30, property);
    lookAndFeel.drawPropertyComponentLabel (g, 300, 30, property);

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}
