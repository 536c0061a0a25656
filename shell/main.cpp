// Vantrel网页精品特效: start it from the folder that holds the data folder by. It reads no
// command-line arguments, environment or settings.

#include "desktop/qt_desktop_services.h"
#include "picker/qt_screen_sampler.h"
#include "shell/effects_app.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vantrel网页精品特效"));
    // The windows close only through the exit label, which ends the program itself.
    app.setQuitOnLastWindowClosed(false);

    vantrel::QtDesktopServices desktop;
    vantrel::QtScreenSampler sampler;
    vantrel::EffectsApp effects(desktop, sampler);
    effects.start();
    return app.exec();
}
