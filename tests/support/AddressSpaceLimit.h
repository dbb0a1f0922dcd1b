#pragma once

// Runs a piece of work in a forked child whose address space may grow by only
// a given number of bytes, to measure what a read really takes: an allocation
// beyond the budget fails there and the child dies instead of the test.
//
// AddressSanitizer reserves terabytes of address space up front, so under it
// the limit means nothing and the check is not available.

#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define DORNVALE_ADDRESS_SPACE_LIMIT 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DORNVALE_ADDRESS_SPACE_LIMIT 0
#endif
#endif
#ifndef DORNVALE_ADDRESS_SPACE_LIMIT
#ifdef __linux__
#define DORNVALE_ADDRESS_SPACE_LIMIT 1
#else
#define DORNVALE_ADDRESS_SPACE_LIMIT 0
#endif
#endif

#if DORNVALE_ADDRESS_SPACE_LIMIT
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The bytes of address space the process has mapped now.
inline std::size_t mappedBytes()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// True when work returns in a child allowed budget bytes of address space
// beyond what this process has mapped; false when it fails to allocate,
// throws or crashes there.
inline bool finishesWithinAddressSpace(std::size_t budget, const std::function<void()> &work)
{
    const std::size_t limit = mappedBytes() + budget;
    const pid_t child = fork();
    if (child == 0) {
        const rlimit cap{limit, limit};
        if (setrlimit(RLIMIT_AS, &cap) != 0)
            _exit(2);
        try {
            work();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    if (child < 0)
        return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif
