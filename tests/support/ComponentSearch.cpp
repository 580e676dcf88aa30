/*
 * Searches each child's whole subtree before its next sibling; the parent's own ID is not
 * compared.
 */
#include "tests/support/ComponentSearch.h"

juce::Component* findById (juce::Component& parent, const juce::String& id)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getComponentID() == id)
            return child;
        if (auto* found = findById (*child, id))
            return found;
    }
    return nullptr;
}
