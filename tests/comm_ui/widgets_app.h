#pragma once
#include <QApplication>

namespace kamdex::test {

// The one application object the device windows need, made on first use.
inline QApplication& WidgetsApp()
{
    static int argc = 1;
    static char name[] = "test_comm_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    return app ? *app : *static_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace kamdex::test
