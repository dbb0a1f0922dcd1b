#pragma once

#include "core/Result.h"
#include "render/EnvelopeSize.h"
#include "render/PageSetup.h"

#include <QList>
#include <QStringList>

class PageSink;

// Addresses for direct mail, one for each card and in the cards' order: on
// the labels of a label sheet (so that each card and its label stay
// together), or each on an envelope of its own, with the sender's address.
// An empty address leaves its label or envelope blank but for nothing, so
// the order holds.
namespace AddressPages {

// The addresses on labels laid out as setup says (a label sheet, from its
// first free label), into sink.
Result writeLabels(PageSink &sink, const PageSetup &setup, const QList<QStringList> &addresses);

// An envelope page per address, into sink.
Result writeEnvelopes(PageSink &sink, const EnvelopeSize &envelope, const QStringList &returnAddress,
                      const QList<QStringList> &addresses);

} // namespace AddressPages
