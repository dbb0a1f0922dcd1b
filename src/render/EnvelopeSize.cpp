#include "render/EnvelopeSize.h"

#include <algorithm>

namespace {

constexpr double kMmPerInch = 25.4;

// The address zone of an ISO envelope as European posts ask for it
// (Deutsche Post, "Automationsfähige Briefsendungen"; UPU S42): at least
// 15 mm clear of the right and bottom edges, below the 40 mm stamp and
// franking zone at the top, in the right part of the envelope. The sender
// stands top left, 10 mm in.
EnvelopeSize iso(const char *name, double width, double height)
{
    const double clear = 15.0;
    const double left = width * 0.45;
    const double top = std::max(40.0, height * 0.42);
    return EnvelopeSize{QString::fromLatin1(name), QSizeF(width, height),
                        QRectF(left, top, width - clear - left, height - clear - top),
                        QRectF(10.0, 10.0, width * 0.4, 30.0)};
}

} // namespace

const QList<EnvelopeSize> &EnvelopeSize::all()
{
    static const QList<EnvelopeSize> envelopes = [] {
        QList<EnvelopeSize> list = {
            iso("DL", 220.0, 110.0), // ISO 269
            iso("C6", 162.0, 114.0),
            iso("C5", 229.0, 162.0),
        };
        // US #10, 9 1/2 × 4 1/8 in. USPS Publication 25: the address in the
        // OCR read area, at least 1/2 in from the sides and 5/8 in from the
        // bottom, below the top 2 3/4 in of the read area; here from 4 in
        // across, the sender 1/4 in in from the top left corner.
        const double width = 9.5 * kMmPerInch;
        const double height = 4.125 * kMmPerInch;
        const double left = 4.0 * kMmPerInch;
        const double top = height - 2.75 * kMmPerInch + 0.5 * kMmPerInch;
        const double bottom = height - 0.625 * kMmPerInch;
        list.append(EnvelopeSize{QStringLiteral("US10"), QSizeF(width, height),
                                 QRectF(left, top, width - 0.5 * kMmPerInch - left, bottom - top),
                                 QRectF(0.25 * kMmPerInch, 0.25 * kMmPerInch, 3.5 * kMmPerInch, 1.25 * kMmPerInch)});
        return list;
    }();
    return envelopes;
}

const EnvelopeSize *EnvelopeSize::find(const QString &name)
{
    QString wanted = name.trimmed().toUpper();
    wanted.remove(u'#').remove(u' ');
    for (const EnvelopeSize &envelope : all()) {
        if (envelope.name == wanted)
            return &envelope;
    }
    return nullptr;
}
