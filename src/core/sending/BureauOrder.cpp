#include "core/sending/BureauOrder.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <vector>

// Every card's place is written once as bytes that compare in the order
// wanted: the rank of its key, whether it is a listener's, the home call and
// the routing call. A comparison then reads two integers and, rarely, a few
// more bytes, rather than five strings scattered over the heap.

namespace {

struct PlaceKey
{
    quint64 head; // the place's first 16 bytes, big-endian, zero-padded
    quint64 next;
    size_t offset; // where all its bytes start in the shared buffer
    size_t length;
    qsizetype index; // into the destinations
};

constexpr size_t kHeadBytes = 16;
constexpr quint32 kNoKeyRank = 0xFFFFFFFF; // cards without a key come last

// The most bytes writePlace() writes for a destination.
size_t placeBound(const CardDestination &destination)
{
    return 6 + 3 * size_t(destination.homeCall.size() + destination.routingCall.size());
}

// Writes text so that the bytes compare as the text's UTF-16 code units do,
// with 0 free to end a text: a unit below 0xFE as one byte (unit + 1), any
// other as 0xFF and its two bytes.
unsigned char *writeOrderedText(unsigned char *out, const QString &text)
{
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0xFE) {
            *out++ = static_cast<unsigned char>(unit + 1);
        } else {
            *out++ = 0xFF;
            *out++ = static_cast<unsigned char>(unit >> 8);
            *out++ = static_cast<unsigned char>(unit & 0xFF);
        }
    }
    return out;
}

unsigned char *writePlace(unsigned char *out, quint32 rank, const CardDestination &destination)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        *out++ = static_cast<unsigned char>(rank >> shift);
    *out++ = destination.swl ? 1 : 0;
    out = writeOrderedText(out, destination.homeCall);
    *out++ = 0;
    return writeOrderedText(out, destination.routingCall);
}

quint64 bigEndian(const unsigned char *bytes, size_t length, size_t from)
{
    quint64 value = 0;
    for (size_t k = from; k < from + 8; ++k)
        value = (value << 8) | (k < length ? bytes[k] : 0);
    return value;
}

// The ranks of the keys in the order of their characters.
QHash<QString, quint32> keyRanks(const QList<CardDestination> &destinations)
{
    QHash<QString, quint32> rankOf;
    QList<QString> keys;
    for (const CardDestination &destination : destinations) {
        if (!destination.bureauKey.isEmpty() && !rankOf.contains(destination.bureauKey)) {
            rankOf.insert(destination.bureauKey, 0);
            keys.append(destination.bureauKey);
        }
    }
    std::sort(keys.begin(), keys.end());
    for (qsizetype i = 0; i < keys.size(); ++i)
        rankOf[keys[i]] = quint32(i);
    return rankOf;
}

} // namespace

QList<qsizetype> bureauOrder(const QList<CardDestination> &destinations)
{
    const QHash<QString, quint32> rankOf = keyRanks(destinations);
    size_t bound = 0;
    for (const CardDestination &destination : destinations)
        bound += placeBound(destination);
    std::vector<unsigned char> arena(bound);
    std::vector<PlaceKey> places;
    places.reserve(size_t(destinations.size()));
    unsigned char *out = arena.data();
    for (qsizetype i = 0; i < destinations.size(); ++i) {
        const CardDestination &destination = destinations[i];
        const quint32 rank = destination.bureauKey.isEmpty() ? kNoKeyRank : rankOf.value(destination.bureauKey);
        unsigned char *start = out;
        out = writePlace(out, rank, destination);
        const size_t length = size_t(out - start);
        places.push_back(PlaceKey{bigEndian(start, length, 0), bigEndian(start, length, 8),
                                  size_t(start - arena.data()), length, i});
    }

    const unsigned char *bytes = arena.data();
    std::sort(places.begin(), places.end(), [bytes](const PlaceKey &a, const PlaceKey &b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.next != b.next)
            return a.next < b.next;
        const size_t shorter = std::min(a.length, b.length);
        if (shorter > kHeadBytes) {
            const int c =
                std::memcmp(bytes + a.offset + kHeadBytes, bytes + b.offset + kHeadBytes, shorter - kHeadBytes);
            if (c != 0)
                return c < 0;
        }
        if (a.length != b.length)
            return a.length < b.length;
        return a.index < b.index; // equal places keep the order given
    });

    QList<qsizetype> order;
    order.reserve(destinations.size());
    for (const PlaceKey &place : places)
        order.append(place.index);
    return order;
}
