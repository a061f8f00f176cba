#pragma once
#include <QTest>
#include <gtest/gtest.h>

// Runs the event loop until the condition holds, for at most `ms`; the test fails (and the
// calling function returns) when it never does. Qt's own QTRY_ and QVERIFY macros report to
// QTest's log, which GoogleTest never reads: a test using them passes whatever happens.
#define KAMDEX_WAIT_UNTIL(condition, ms) \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, ms)) << "never held: " #condition
