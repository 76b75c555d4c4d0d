#pragma once

#include <QApplication>

// The one Qt application object of an interface test binary, made on first
// use (tests run with QT_QPA_PLATFORM=offscreen). It is never destroyed: Qt's
// default input devices outlive the statics a destroyed application needs,
// which crashes at exit.
inline QApplication& EnsureQtApp()
{
    static int argc = 1;
    static char name[] = "vylanthor-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
