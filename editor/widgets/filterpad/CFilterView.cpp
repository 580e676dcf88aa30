#include "editor/widgets/filterpad/CFilterView.h"

CFilterView::CFilterView (TessamEditorServices&) {}

void CFilterView::setParameterValue (int, float) {}
