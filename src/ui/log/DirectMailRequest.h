#pragma once

#include "render/DirectMail.h"

#include <QString>

// What Log ▸ Address Labels and Envelopes is asked to print: for which cards,
// labels or envelopes, from which address book, into a PDF or onto the
// printer.
struct DirectMailRequest
{
    enum class Scope { Shown, Selected };
    enum class Target { Pdf, Printer };

    Scope scope = Scope::Shown;
    DirectMailLayout::Kind kind = DirectMailLayout::Kind::Labels;
    QString envelope = QStringLiteral("DL");
    QString addressBook; // a CSV of calls and address lines; empty for none
    Target target = Target::Pdf;
    QString pdfPath;
};
