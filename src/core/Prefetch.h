#pragma once

#include <QtGlobal>

// Asks the processor to fetch the memory at address, to be read soon: a loop
// over data too large for the processor's cache waits on memory more than it
// works, unless it asks for what comes a few steps ahead.
// How many items ahead a loop over many (records, cards, groups) asks for.
constexpr qsizetype kPrefetchAhead = 8;

inline void prefetchMemory(const void *address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address);
#endif
}
