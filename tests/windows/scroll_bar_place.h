#pragma once

class QAbstractScrollArea;

// The area's vertical scroll bar is shown at the inner right edge of its
// frame, at the style's width, with the viewport reaching up to it: no strip
// of its own beside it.
void VerifyVerticalBarAtTheFrame(const QAbstractScrollArea* area);
