/*
 * Wraps the xxHash XXH3 128-bit hash, streamed through addData or computed in one call by of, and
 * returns it as the digest's canonical bytes.
 */
#include "core/log/LogContentHash.h"

#include <xxhash.h>

#include <new>

namespace {

QByteArray bytesOf(XXH128_hash_t hash)
{
    // The canonical form has a fixed byte order, so results compare equal as byte arrays on any
    // processor.
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    return QByteArray(reinterpret_cast<const char *>(canonical.digest), sizeof(canonical.digest));
}

} // namespace

void LogContentHash::FreeState::operator()(XXH3_state_s *state) const
{
    XXH3_freeState(state);
}

LogContentHash::LogContentHash()
    : m_state(XXH3_createState())
{
    // A null state cannot be reset or updated, so a failed creation is reported as an allocation
    // failure.
    if (!m_state)
        throw std::bad_alloc();
    XXH3_128bits_reset(m_state.get());
}

LogContentHash::~LogContentHash() = default;

void LogContentHash::addData(QByteArrayView bytes)
{
    XXH3_128bits_update(m_state.get(), bytes.data(), static_cast<size_t>(bytes.size()));
}

QByteArray LogContentHash::result() const
{
    return bytesOf(XXH3_128bits_digest(m_state.get()));
}

QByteArray LogContentHash::of(QByteArrayView bytes)
{
    return bytesOf(XXH3_128bits(bytes.data(), static_cast<size_t>(bytes.size())));
}
