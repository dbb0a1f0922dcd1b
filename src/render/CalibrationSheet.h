#pragma once

#include "core/Result.h"
#include "render/PageSetup.h"

#include <QPointF>

class PageSink;

// A sheet for lining a printer up with a label sheet: every label's outline
// and number where the cards would go, and a cross at a known distance from
// the sheet's top left corner. Printed on plain paper and held against a
// sheet of labels, it shows how far the printer is off; the cross, measured
// with a ruler, says by how much.
class CalibrationSheet
{
public:
    // The centre of the cross, in millimetres from the sheet's top left
    // corner, before the printer offset.
    static constexpr QPointF kMarkMm{20.0, 20.0};

    explicit CalibrationSheet(const PageSetup &setup);

    // Draws the sheet into sink (a PDF file or a printer) and finishes it.
    // Fails, saying so, when the sheet is no label sheet that can be printed.
    Result write(PageSink &sink) const;

private:
    PageSetup m_setup;
};
