#include "editor/browser/PresetTree.h"

#include <algorithm>

namespace PresetTree
{
const juce::StringArray presetTreeNodeTypes{"Root", "Folder", "Preset"};

juce::ValueTree createTreeNode (const juce::String& name, const juce::String& path, int kind, int index)
{
    juce::ValueTree node (presetTreeNodeTypes[kind]);
    node.setProperty (nameProperty, name, nullptr);
    node.setProperty (pathProperty, path, nullptr);
    node.setProperty (indexProperty, index, nullptr);
    return node;
}

juce::ValueTree scanLibrary (const juce::File& dataFolder, int& presetCount)
{
    presetCount = 0;
    auto root = createTreeNode ("Presets", {}, rootKind, -1);
    scanFolder (dataFolder, root, scanDepth, presetCount);
    return root;
}

void scanFolder (const juce::File& folder, juce::ValueTree& parent, int depth, int& presetCount)
{
    auto children =
        folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*");

    // Upper-case forms compared by code point; a prefix sorts first.
    std::sort (children.begin(), children.end(),
               [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().toUpperCase().compare (b.getFullPathName().toUpperCase()) < 0; });

    for (const auto& child : children)
    {
        if (child.isDirectory())
        {
            auto node = createTreeNode (child.getFileName(), child.getFullPathName(), folderKind, -1);
            if (depth > 0)
                scanFolder (child, node, depth - 1, presetCount);
            parent.appendChild (node, nullptr);
        }
        else if (child.getFileName().endsWithIgnoreCase (".kvpreset"))
        {
            parent.appendChild (
                createTreeNode (child.getFileNameWithoutExtension(), child.getFullPathName(), presetKind, presetCount),
                nullptr);
            ++presetCount;
        }
    }
}

bool findPresetPath (const juce::ValueTree& tree, int index, juce::String& path)
{
    for (const auto& child : tree)
    {
        if ((int) child[indexProperty] == index)
        {
            path = child[pathProperty].toString();
            return true;
        }

        if (findPresetPath (child, index, path))
            return true;
    }

    return false;
}

bool isFolder (const juce::ValueTree& node)
{
    return node.hasType (presetTreeNodeTypes[folderKind]);
}
} // namespace PresetTree
