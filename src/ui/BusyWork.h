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
