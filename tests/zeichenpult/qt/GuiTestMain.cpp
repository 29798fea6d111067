// Runs the window tests inside one application on the platform the environment names.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no application, and no platform to run one on.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QApplication anwendung(argc, argv);
    return RUN_ALL_TESTS();
}
