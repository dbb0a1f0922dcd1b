#include "app/ProcessActivity.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Without a system bus (the test's main points it at a socket that does not
// exist) there is no activity, and that is no error.
TEST(ProcessActivityNoBus, NoActivityAndNoError)
{
    ProcessActivity activity(QStringLiteral("Sync running"));
    QSignalSpy settled(&activity, &ProcessActivity::settled);
    ASSERT_TRUE(settled.wait(10000));
    EXPECT_FALSE(settled.first().first().toBool());
    EXPECT_FALSE(activity.isHeld());
}
