#pragma once
#include <QApplication>

namespace kamdex::test {

// The one application object widget tests need, made on first use; without a platform named
// in the environment it draws offscreen, since tests need no screen.
inline QApplication& WidgetsApp()
{
    static int argc = 1;
    static char name[] = "kamdex_widget_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    return app ? *app : *static_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace kamdex::test
