// Vantrel网页精品特效: start it from the folder that holds the data folder by.

#include "desktop/qt_desktop_services.h"
#include "shell/main_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vantrel网页精品特效"));
    app.setQuitOnLastWindowClosed(false);

    vantrel::QtDesktopServices desktop;
    vantrel::MainWindow window(desktop);
    QObject::connect(&window, &vantrel::MainWindow::exitRequested, &app, &QApplication::quit);
    window.showMainWindow();
    return app.exec();
}
