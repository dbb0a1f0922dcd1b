/*
 * Turns prefix-table blocks into one 36-bit mask per character position. Matching ANDs each
 * position's mask with the bit of the call's character at that place. parse() also stores the
 * breadth, the product of the class sizes, so blocks of one length can be ranked. callOf() reads a
 * call once into bits, so testing it against many blocks costs one AND per position.
 */
#include "core/sending/PrefixPattern.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PrefixPattern", text);
}

} // namespace

int PrefixPattern::indexOf(QChar c)
{
    // Digits take bits 0-9 and upper-case letters bits 10-35. Anything else, lower case included,
    // gives -1: parse() rejects it and callOf() sets no bit for it.
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'Z')
        return 10 + c.unicode() - u'A';
    return -1;
}

bool PrefixPattern::parse(QStringView text, PrefixPattern &pattern, QString &error)
{
    PrefixPattern result;
    qsizetype at = 0;
    if (text.startsWith(u'=')) {
        result.m_wholeCall = true;
        at = 1;
    }
    while (at < text.size()) {
        // The limit is checked before each position, so a 13th position fails.
        if (result.m_positions.size() == kMaxPositions) {
            error = tr("a block of more than %1 characters").arg(kMaxPositions);
            return false;
        }
        quint64 mask = 0;
        if (text[at] != u'[') {
            const int index = indexOf(text[at]);
            if (index < 0) {
                error = tr("“%1” is not a letter, a digit or a class in brackets").arg(text[at]);
                return false;
            }
            mask = quint64(1) << index;
            ++at;
        } else {
            ++at;
            while (at < text.size() && text[at] != u']') {
                const int from = indexOf(text[at]);
                int to = from;
                // A '-' makes a range only when a character follows it. "[A-R]" sets bits 10
                // through 27.
                if (at + 2 < text.size() && text[at + 1] == u'-') {
                    to = indexOf(text[at + 2]);
                    at += 2;
                }
                // A reversed range such as "[R-A]" fails here as well.
                if (from < 0 || to < 0 || to < from) {
                    error = tr("a class in brackets holds “%1”, not a letter, a digit or a range such as A-R")
                                .arg(text[at]);
                    return false;
                }
                for (int i = from; i <= to; ++i)
                    mask |= quint64(1) << i;
                ++at;
            }
            // Running off the end of the text without meeting ']' means the class was never
            // closed.
            if (at == text.size()) {
                error = tr("an unclosed “[”");
                return false;
            }
            if (mask == 0) {
                error = tr("an empty class “[]”");
                return false;
            }
            ++at; // the ']'
        }
        result.m_positions.append(mask);
    }
    if (result.m_positions.isEmpty()) {
        error = tr("an empty block");
        return false;
    }
    // At most 36^12 (about 4.7e18): a 64-bit count holds it.
    result.m_breadth = 1;
    // For example, "D[A-R]" gives 1 × 18 = 18.
    for (quint64 mask : result.m_positions)
        result.m_breadth *= quint64(std::popcount(mask));
    pattern = result;
    return true;
}

PrefixPattern::Call PrefixPattern::callOf(QStringView call)
{
    Call read;
    read.length = call.size();
    for (qsizetype i = 0; i < std::min(call.size(), kMaxPositions); ++i) {
        const int index = indexOf(call[i]);
        read.bits[static_cast<size_t>(i)] = index < 0 ? 0 : quint64(1) << index;
    }
    return read;
}

bool PrefixPattern::matches(const Call &call) const
{
    // A call shorter than the block never matches, and a whole-call block needs exactly its
    // length.
    if (call.length < m_positions.size() || (m_wholeCall && call.length != m_positions.size()))
        return false;
    for (qsizetype i = 0; i < m_positions.size(); ++i) {
        if (!(m_positions[i] & call.bits[static_cast<size_t>(i)]))
            return false;
    }
    return true;
}
