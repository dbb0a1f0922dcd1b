#pragma once

class CardOutput;

// While it lives, Ctrl+C (or a TERM) cancels the running output: the card
// being written is finished, no file is left half-written, and what was
// written can still be marked. A second Ctrl+C ends the program at once.
class InterruptCancels
{
public:
    explicit InterruptCancels(CardOutput &output);
    ~InterruptCancels();
    InterruptCancels(const InterruptCancels &) = delete;
    InterruptCancels &operator=(const InterruptCancels &) = delete;
};
