/*
 * Test entry for widget tests: C.UTF-8, offscreen Qt unless a platform is given, then a
 * QApplication and the font substitutions.
 */
#include "platform/qt/fonts.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("LC_ALL", "C.UTF-8", 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C.UTF-8");
    varokin::InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
