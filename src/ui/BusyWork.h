#pragma once

#include "core/Result.h"

#include <QString>

#include <functional>

class QWidget;

// Runs work on a worker thread while the event loop goes on, so that windows
// keep painting during a long export of a large card. Short work (the usual
// case) finishes within a moment and shows nothing. Longer work shows an
// application-modal "please wait" dialog that keeps every window from taking
// input until the work is done, so nothing can change or close the design
// under it. Returns the work's result.
//
// The work must not touch widgets or the design: give it copies (pictures are
// implicitly shared, so a copy costs nothing).
Result runBusyWork(QWidget *parent, const QString &text, const std::function<Result()> &work);

// Runs work on a worker thread and returns when it is done. Meanwhile the
// event loop goes on without user input: windows paint, timers and queued
// signals run, and the mouse, the keys and requests to close a window wait
// until the work is done, as they would behind a busy GUI thread. For work
// that is usually over within a moment, so that it shows nothing.
//
// The same care as above: the work must not touch widgets or the design.
void runWithoutUserInput(const std::function<void()> &work);
