/*
 * Draws direct-mail addresses through PaperPainter::drawPages, one address per label of a label
 * sheet or one per envelope page, each fitted into its area by drawLinesToFit. The constants are
 * millimetres: the labels' inner padding and the line heights of label, envelope and return
 * address text.
 */
#include "render/AddressPages.h"

#include "render/PaperPainter.h"

#include <QPainter>

namespace {

constexpr double kLabelPaddingMm = 3.0;
constexpr double kLabelLineMm = 5.0;
constexpr double kEnvelopeLineMm = 6.0;
constexpr double kReturnLineMm = 3.5;

QFont addressFont()
{
    return QFont(QStringLiteral("DejaVu Sans"));
}

} // namespace

Result AddressPages::writeLabels(PageSink &sink, const PageSetup &setup, const QList<QStringList> &addresses)
{
    // A copy of setup is forced to a label sheet, so the pages are laid out as labels whatever
    // sheet the caller set; the label size comes from its label sheet.
    PageSetup labels = setup;
    labels.sheet = PageSetup::Sheet::Labels;
    return PaperPainter::drawPages(
        sink, labels, labels.labels.labelMm, static_cast<int>(addresses.size()),
        [&addresses](QPainter &painter, int index, const QRectF &label) {
            // The text area is the label shrunk by 3 mm on each side, so a 70 × 37 mm label leaves
            // 64 × 31 mm.
            const QRectF inside = label.adjusted(kLabelPaddingMm, kLabelPaddingMm, -kLabelPaddingMm, -kLabelPaddingMm);
            PaperPainter::drawLinesToFit(painter, inside, addresses.at(index), addressFont(), kLabelLineMm);
        });
}

Result AddressPages::writeEnvelopes(PageSink &sink, const EnvelopeSize &envelope, const QStringList &returnAddress,
                                    const QList<QStringList> &addresses)
{
    // A default page set to a single card: each page is envelope.sizeMm, and the rectangle
    // drawPages passes is ignored, since both areas come from envelope.
    PageSetup page;
    page.sheet = PageSetup::Sheet::Card;
    return PaperPainter::drawPages(sink, page, envelope.sizeMm, static_cast<int>(addresses.size()),
                                   [&](QPainter &painter, int index, const QRectF &) {
                                       // The return address is drawn only when it has lines.
                                       if (!returnAddress.isEmpty())
                                           PaperPainter::drawLinesToFit(painter, envelope.returnAddressMm,
                                                                        returnAddress, addressFont(), kReturnLineMm);
                                       PaperPainter::drawLinesToFit(painter, envelope.addressMm, addresses.at(index),
                                                                    addressFont(), kEnvelopeLineMm);
                                   });
}
