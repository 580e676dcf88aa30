#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The preset library read into a value tree: the folders and ".kvpreset" files below the data
// folder, with every preset numbered in browse order. Every node carries "name", "path" and
// "index", in that order; folders and the root carry index -1.
namespace PresetTree
{
enum Kind
{
    rootKind,
    folderKind,
    presetKind
};

// The node types by kind: "Root", "Folder", "Preset".
extern const juce::StringArray presetTreeNodeTypes;

inline const juce::Identifier nameProperty{"name"};
inline const juce::Identifier pathProperty{"path"};
inline const juce::Identifier indexProperty{"index"};

// The folder levels a rebuild reads below the data folder's own entries.
constexpr int scanDepth = 2;

juce::ValueTree createTreeNode (const juce::String& name, const juce::String& path, int kind, int index);

// The root "Presets" with the data folder's contents, three levels deep; presetCount receives
// the number of presets found.
juce::ValueTree scanLibrary (const juce::File& dataFolder, int& presetCount);

// Appends the folder's children (hidden ones left out) under parent, sorted by path ignoring
// case, descending depth more folder levels. Presets take the numbers presetCount, presetCount
// + 1, ... in that walk.
void scanFolder (const juce::File& folder, juce::ValueTree& parent, int depth, int& presetCount);

// The path of the first node below tree, depth first, whose index equals index; false and path
// untouched when there is none.
bool findPresetPath (const juce::ValueTree& tree, int index, juce::String& path);

bool isFolder (const juce::ValueTree& node);
} // namespace PresetTree
