// Starts every panel test with the application object on a platform without a screen, as the
// program itself would start, so widgets, timers and the error box are the real ones.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/window/application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray(QUORVANE_TEST_PLATFORM));
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
