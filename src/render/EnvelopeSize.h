#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// An envelope as the address is printed on it, lying on its long side.
// Lengths in millimetres from the top left corner.
struct EnvelopeSize
{
    QString name; // "DL"
    QSizeF sizeMm; // across, down
    // Where the post's machines read the address: the lower right part, clear
    // of the stamp in the top right corner and of the edges.
    QRectF addressMm;
    QRectF returnAddressMm; // the sender, in the top left corner

    // DL, C6, C5 and US #10 ("US10").
    static const QList<EnvelopeSize> &all();
    // The one of that name, without regard to letter case ("#10" as well);
    // nullptr when there is none.
    static const EnvelopeSize *find(const QString &name);
};
