// The yardstick of the start-up timing: a Qt Widgets program with an empty main window that
// ends with the first event after the window was shown, as "kamdex --quit-when-shown" does.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, &app, [] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QApplication::exit(0);
    });
    return QApplication::exec();
}
