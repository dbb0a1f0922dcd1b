#include "InterruptCancels.h"

#include "render/CardOutput.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<CardOutput *> runningOutput = nullptr;

// Only what is safe in a signal handler: CardOutput::cancel() sets flags.
extern "C" void onInterrupt(int)
{
    if (CardOutput *output = runningOutput.load())
        output->cancel();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

} // namespace

InterruptCancels::InterruptCancels(CardOutput &output)
{
    runningOutput.store(&output);
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
}

InterruptCancels::~InterruptCancels()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    runningOutput.store(nullptr);
}
