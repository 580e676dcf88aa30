#pragma once

#include "editor/main/TessamKnob.h"

#include <array>
#include <utility>

// The main page's 23 knobs: what each one edits, which routing destination it highlights while
// dragged, how it draws and where it sits, in layout units u.
namespace MainPageKnobTable
{
struct TableKnob
{
    const char* caption;
    int parameter;
    int destination;
    TessamKnob::Mode mode;
    float x, y;
    bool small; // 3.5 u square instead of 4.5 u
};

inline constexpr std::array<TableKnob, 20> tableKnobs{{
    {"TUNE", 0, 4, TessamKnob::bipolar, 1.5f, 45.5f, false},
    {"FINE", 1, 5, TessamKnob::bipolar, 1.5f, 53.5f, false},
    {"PULSE WIDTH", 4, 7, TessamKnob::bipolar, 7.0f, 45.5f, false},
    {"LEVEL", 5, 8, TessamKnob::unipolar, 7.0f, 53.5f, false},
    {"COLOR", 40, 9, TessamKnob::unipolar, 14.5f, 45.5f, false},
    {"LEVEL", 41, 10, TessamKnob::unipolar, 14.5f, 53.5f, false},
    {"# GRAINS", 6, 11, TessamKnob::unipolar, 27.0f, 37.5f, false},
    {"RAND", 11, 16, TessamKnob::small, 22.0f, 38.0f, true},
    {"LENGTH", 10, 15, TessamKnob::unipolar, 43.5f, 37.5f, false},
    {"RAND", 14, 19, TessamKnob::small, 49.5f, 38.0f, true},
    {"TUNE", 8, 13, TessamKnob::bipolar, 27.0f, 45.5f, false},
    {"RAND", 13, 18, TessamKnob::small, 22.0f, 46.0f, true},
    {"POSITION", 7, 12, TessamKnob::unipolar, 43.5f, 45.5f, false},
    {"RAND", 12, 17, TessamKnob::small, 49.5f, 46.0f, true},
    {"OSC IN", 15, 20, TessamKnob::small, 33.5f, 53.5f, true},
    {"NOISE IN", 16, 21, TessamKnob::small, 38.5f, 53.5f, true},
    {"LEVEL", 17, 22, TessamKnob::unipolar, 43.5f, 53.5f, false},
    {"RAND", 18, 23, TessamKnob::small, 49.5f, 54.0f, true},
    {"WIDTH", 59, 24, TessamKnob::width, 21.5f, 53.5f, false},
    {"FINE", 9, 14, TessamKnob::bipolar, 27.0f, 53.5f, false},
}};

// Table numbers of each main knob and the "RAND" knob joined to it by a connector line.
inline constexpr std::array<std::pair<int, int>, 5> randomConnections{{{6, 7}, {8, 9}, {10, 11}, {12, 13}, {16, 17}}};

struct DisplayKnob
{
    int parameter;
    int destination; // -1: none
    TessamKnob::Mode mode;
    float x, y, width, height;
};

inline constexpr DisplayKnob shapeKnob{3, 6, TessamKnob::shapePreview, 1.5f, 36.0f, 10.0f, 8.0f};
inline constexpr DisplayKnob grainEnvelopeKnob{19, -1, TessamKnob::windowPreview, 32.5f, 36.0f, 10.0f, 8.0f};
inline constexpr DisplayKnob outputKnob{60, 25, TessamKnob::outputMeter, 86.5f, 36.0f, 10.0f, 8.0f};
} // namespace MainPageKnobTable
